#ifndef CICSIMPORTJOB_H
#define CICSIMPORTJOB_H

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

class CDbConnection;
class QThread;

// An import as the pages run it: the file read, checked and mapped on a
// thread of its own (CIcsImporter::plan, which needs no connection), the
// count of events read reported as it goes, and the plan written in one
// transaction on the thread of the job and its connection once it is done.
// A cancel stops the reading at the next event; a cancelled import writes
// nothing, however far it had come.
class CIcsImportJob : public QObject
{
    Q_OBJECT

public:
    explicit CIcsImportJob(CDbConnection &db, QObject *parent = nullptr);
    ~CIcsImportJob() override;

    // Starts on path (a file the caller has checked); false while another runs.
    bool start(const QString &path);
    void cancel();
    bool isRunning() const { return mThread != nullptr; }

    // The report of a start refused while another import runs.
    static QVariantMap busy(const QString &path);
    // The count of the file's VEVENTs, what progress counts up to.
    static int eventsIn(const QByteArray &text);

signals:
    // read of total events; total 0 until the file is read.
    void progress(int read, int total);
    // The report {ok, message, file, added, approximated, refused}.
    void finished(const QVariantMap &report);

private:
    struct State;
    void done();

    CDbConnection &mDb;
    QThread *mThread = nullptr;
    std::unique_ptr<State> mState; // outlives the worker: both wait for it
};

#endif
