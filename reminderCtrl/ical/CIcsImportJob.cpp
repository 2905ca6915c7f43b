/*
 * Runs one import at a time: start makes a State and a Worker, the worker reads and plans the
 * file, and done, posted back to the job's thread, joins the worker and writes the plan. The
 * worker does not use the database; it reports by queued calls, so progress and finished are
 * emitted on the job's thread. start, cancel and done belong on that thread, since mThread and
 * mState carry no lock.
 */
#include "CIcsImportJob.h"

#include "CIcsImportWriter.h"
#include "CIcsImporter.h"
#include "CIcsReport.h"
#include "ReminderLog.h"

#include <QThread>

#include <atomic>
#include <functional>

struct CIcsImportJob::State {
    QString path;
    std::atomic<bool> cancel{false};
    // Written by the worker before it posts done(), read after.
    QString why;
    CIcsImporter::Plan plan;
};

namespace {

// Progress is posted every few events: a file of thousands posts no flood.
constexpr int kProgressEvery = 10;

// QThread::create would bring std::future's exports into the plug-in.
class Worker : public QThread
{
public:
    explicit Worker(std::function<void()> work) : mWork(std::move(work)) {}
    void run() override { mWork(); }

private:
    std::function<void()> mWork;
};

} // namespace

CIcsImportJob::CIcsImportJob(CDbConnection &db, QObject *parent)
    : QObject(parent)
    , mDb(db)
{
}

CIcsImportJob::~CIcsImportJob()
{
    // The worker holds a bare pointer to the State and posts to this object, so it has to end
    // before either goes away. Calls still queued are dropped by Qt with their receiver.
    if (mThread) {
        mState->cancel = true;
        mThread->wait();
        delete mThread;
    }
}

int CIcsImportJob::eventsIn(const QByteArray &text)
{
    int n = 0;
    int from = 0;
    while (from < text.size()) {
        int to = text.indexOf('\n', from);
        if (to < 0)
            to = text.size();
        // 32 bytes hold the 12 of BEGIN:VEVENT with its line end and some blanks, and spare the
        // copy of long lines.
        const QByteArray line = text.mid(from, qMin(to - from, 32)).trimmed();
        if (line.size() == 12 && line.toUpper() == "BEGIN:VEVENT")
            ++n;
        from = to + 1;
    }
    return n;
}

QVariantMap CIcsImportJob::busy(const QString &path)
{
    return CIcsReport::failure(path, tr("正在导入另一个文件，请等它结束")).toVariantMap();
}

bool CIcsImportJob::start(const QString &path)
{
    if (mThread)
        return false;
    mState.reset(new State);
    State *state = mState.get();
    state->path = path;
    mThread = new Worker([this, state] {
        const QByteArray text = CIcsImporter::readFile(state->path, &state->why);
        if (state->why.isEmpty()) {
            const int total = eventsIn(text);
            QMetaObject::invokeMethod(this, [this, total] { emit progress(0, total); }, Qt::QueuedConnection);
            state->plan = CIcsImporter::plan(text, [this, state, total](int read) {
                // With 25 events and no overrides, 10, 20 and 25 are posted.
                if (read % kProgressEvery == 0 || read == total)
                    QMetaObject::invokeMethod(this, [this, read, total] { emit progress(read, total); },
                                              Qt::QueuedConnection);
                return !state->cancel;
            });
        }
        QMetaObject::invokeMethod(this, [this] { done(); }, Qt::QueuedConnection);
    });
    mThread->setObjectName(QStringLiteral("icsImport"));
    mThread->start(QThread::LowPriority);
    return true;
}

void CIcsImportJob::cancel()
{
    if (mState)
        mState->cancel = true;
}

void CIcsImportJob::done()
{
    // done may run while the worker is still leaving run(); destroying a running QThread would
    // abort the program.
    mThread->wait();
    delete mThread;
    mThread = nullptr;
    const std::unique_ptr<State> state = std::move(mState);
    CIcsReport report;
    // cancel is read again here, as it may come after the last event was read; nothing has been
    // written up to this test.
    if (state->cancel || state->plan.cancelled) {
        qCDebug(lcReminder, "%s", "CIcsImportJob::done()-->>cancelled, nothing written");
        report = CIcsReport::failure(state->path, tr("导入已取消，没有导入任何提醒"));
    } else if (!state->why.isEmpty()) {
        report = CIcsReport::failure(state->path, state->why);
    } else {
        report = CIcsImportWriter::write(state->plan, state->path, mDb);
    }
    emit finished(report.toVariantMap());
}
