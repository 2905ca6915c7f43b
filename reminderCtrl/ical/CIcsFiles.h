#ifndef CICSFILES_H
#define CICSFILES_H

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class CDbConnection;
class CIcsImportJob;

// The iCalendar files as the pages see them, published to QML as
// mIcsFiles: the folders offered for them, the .ics files of one, an export
// into a new file of a folder, an import of a file, at once or on a thread
// of its own. Each answer is the report {ok, message, file, added,
// approximated, refused}; evtDBChanged follows every import that stored.
class CIcsFiles : public QObject
{
    Q_OBJECT

signals:
    void evtDBChanged();
    // The import startIcsImport runs: read of total events so far, and its
    // end (written, refused or cancelled; getIcsImportReport says how).
    void icsImportProgress(int read, int total);
    void icsImportFinished();

public:
    explicit CIcsFiles(CDbConnection &db, QObject *parent = nullptr);
    // A running import stops first: it would write to the connection.
    ~CIcsFiles() override;

    Q_INVOKABLE QStringList getIcsFolders();
    Q_INVOKABLE QStringList getIcsFilesIn(QString folder);
    Q_INVOKABLE QVariantMap exportEvtsToIcs(QString folder);
    // The export with its lunar repeats as form says: "dates" (their days,
    // for other calendars; exportEvtsToIcs's) or "rule" (RSCALE=CHINESE, for
    // these devices and RFC 7529 readers); any other form is refused.
    Q_INVOKABLE QVariantMap exportEvtsToIcsAs(QString folder, QString form);
    Q_INVOKABLE QVariantMap importEvtsFromIcs(QString file);
    // An import of a .ics file of an offered folder that keeps the pages
    // running: the file is read and mapped on a thread of its own
    // (icsImportProgress as it goes), then written in one transaction
    // (icsImportFinished with the report). Answers {} when it has started,
    // else the report of why not (the file, another import running).
    Q_INVOKABLE QVariantMap startIcsImport(QString file);
    // Stops the running import; it writes nothing.
    Q_INVOKABLE void cancelIcsImport();
    Q_INVOKABLE bool isIcsImportRunning();
    // The report of the last import startIcsImport ran; {} before the first.
    Q_INVOKABLE QVariantMap getIcsImportReport();

private:
    CDbConnection &mDb;
    std::unique_ptr<CIcsImportJob> mImport;
    QVariantMap mImportReport;
};

#endif
