// Power cuts after returned commits. A writer process inserts events through
// the library and says which insertions returned true; a file layer under
// SQLite logs every write, truncation and sync of the database's files. The
// writer is killed at some moment; the disk a power cut would leave is then
// rebuilt from the log: everything before each file's last sync, and only a
// chosen part of what came after it (an unsynced write may or may not have
// reached the flash). Every returned insertion must be in that disk, and the
// one file copied after the library closed it must hold them all alone.
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <sqlite3.h>

#include <csignal>
#include <memory>
#include <cstring>
#include <fcntl.h>
#include <sys/fsuid.h>
#include <unistd.h>

namespace {

const QDateTime kNow(QDate(2024, 5, 20), QTime(8, 0));

// ---- the logging file layer (writer side) ----

enum Op : char { OpCreate = 'C', OpWrite = 'W', OpTruncate = 'T', OpSync = 'S', OpDelete = 'D' };

QByteArray g_logDir;
sqlite3_vfs *g_real = nullptr;

struct LoggedFile {
    sqlite3_file base;
    int log; // -1: a file the log leaves alone (the shared-memory index)
    sqlite3_file *real() { return reinterpret_cast<sqlite3_file *>(this + 1); }
};

QByteArray logPathOf(const char *name)
{
    QByteArray base(name);
    base = base.mid(base.lastIndexOf('/') + 1);
    return g_logDir + '/' + base + ".log";
}

bool logged(const char *name)
{
    return name && !QByteArray(name).endsWith("-shm");
}

void logOp(int fd, char op, qint64 a, const void *data, int n)
{
    QByteArray rec;
    rec.append(op);
    rec.append(reinterpret_cast<const char *>(&a), sizeof a);
    const qint32 len = n;
    rec.append(reinterpret_cast<const char *>(&len), sizeof len);
    if (n > 0)
        rec.append(static_cast<const char *>(data), n);
    if (::write(fd, rec.constData(), rec.size()) != rec.size())
        ::abort();
}

int xClose(sqlite3_file *f)
{
    auto *lf = reinterpret_cast<LoggedFile *>(f);
    const int rc = lf->real()->pMethods ? lf->real()->pMethods->xClose(lf->real()) : SQLITE_OK;
    if (lf->log >= 0)
        ::close(lf->log);
    return rc;
}
int xRead(sqlite3_file *f, void *b, int n, sqlite3_int64 o)
{
    auto *r = reinterpret_cast<LoggedFile *>(f)->real();
    return r->pMethods->xRead(r, b, n, o);
}
int xWrite(sqlite3_file *f, const void *b, int n, sqlite3_int64 o)
{
    auto *lf = reinterpret_cast<LoggedFile *>(f);
    if (lf->log >= 0)
        logOp(lf->log, OpWrite, o, b, n);
    return lf->real()->pMethods->xWrite(lf->real(), b, n, o);
}
int xTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    auto *lf = reinterpret_cast<LoggedFile *>(f);
    if (lf->log >= 0)
        logOp(lf->log, OpTruncate, size, nullptr, 0);
    return lf->real()->pMethods->xTruncate(lf->real(), size);
}
int xSync(sqlite3_file *f, int flags)
{
    auto *lf = reinterpret_cast<LoggedFile *>(f);
    const int rc = lf->real()->pMethods->xSync(lf->real(), flags);
    // Only a sync that returned makes what came before it durable.
    if (rc == SQLITE_OK && lf->log >= 0)
        logOp(lf->log, OpSync, 0, nullptr, 0);
    return rc;
}
#define FORWARD(name, sig, args)                                 \
    int name sig                                                 \
    {                                                            \
        auto *r = reinterpret_cast<LoggedFile *>(f)->real();     \
        return r->pMethods->name args;                           \
    }
FORWARD(xFileSize, (sqlite3_file * f, sqlite3_int64 *s), (r, s))
FORWARD(xLock, (sqlite3_file * f, int l), (r, l))
FORWARD(xUnlock, (sqlite3_file * f, int l), (r, l))
FORWARD(xCheckReservedLock, (sqlite3_file * f, int *o), (r, o))
FORWARD(xFileControl, (sqlite3_file * f, int op, void *a), (r, op, a))
FORWARD(xSectorSize, (sqlite3_file * f), (r))
FORWARD(xDeviceCharacteristics, (sqlite3_file * f), (r))
FORWARD(xShmMap, (sqlite3_file * f, int i, int sz, int e, void volatile **p), (r, i, sz, e, p))
FORWARD(xShmLock, (sqlite3_file * f, int o, int n, int fl), (r, o, n, fl))
FORWARD(xShmUnmap, (sqlite3_file * f, int d), (r, d))
FORWARD(xFetch, (sqlite3_file * f, sqlite3_int64 o, int n, void **p), (r, o, n, p))
FORWARD(xUnfetch, (sqlite3_file * f, sqlite3_int64 o, void *p), (r, o, p))
void xShmBarrier(sqlite3_file *f)
{
    auto *r = reinterpret_cast<LoggedFile *>(f)->real();
    r->pMethods->xShmBarrier(r);
}

const sqlite3_io_methods kMethods = {3, xClose, xRead, xWrite, xTruncate, xSync, xFileSize, xLock, xUnlock,
                                     xCheckReservedLock, xFileControl, xSectorSize, xDeviceCharacteristics,
                                     xShmMap, xShmLock, xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int vOpen(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *f, int flags, int *outFlags)
{
    auto *lf = reinterpret_cast<LoggedFile *>(f);
    lf->base.pMethods = nullptr;
    lf->log = -1;
    const int rc = g_real->xOpen(g_real, name, lf->real(), flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    if (logged(name)) {
        lf->log = ::open(logPathOf(name).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        logOp(lf->log, OpCreate, 0, nullptr, 0);
    }
    lf->base.pMethods = &kMethods;
    return SQLITE_OK;
}
int vDelete(sqlite3_vfs *, const char *name, int dirSync)
{
    if (logged(name)) {
        const int fd = ::open(logPathOf(name).constData(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        logOp(fd, OpDelete, 0, nullptr, 0);
        ::close(fd);
    }
    return g_real->xDelete(g_real, name, dirSync);
}
int vAccess(sqlite3_vfs *, const char *n, int fl, int *o) { return g_real->xAccess(g_real, n, fl, o); }
int vFullPathname(sqlite3_vfs *, const char *n, int m, char *o) { return g_real->xFullPathname(g_real, n, m, o); }
void *vDlOpen(sqlite3_vfs *, const char *n) { return g_real->xDlOpen(g_real, n); }
void vDlError(sqlite3_vfs *, int n, char *m) { g_real->xDlError(g_real, n, m); }
void (*vDlSym(sqlite3_vfs *, void *h, const char *s))(void) { return g_real->xDlSym(g_real, h, s); }
void vDlClose(sqlite3_vfs *, void *h) { g_real->xDlClose(g_real, h); }
int vRandomness(sqlite3_vfs *, int n, char *o) { return g_real->xRandomness(g_real, n, o); }
int vSleep(sqlite3_vfs *, int us) { return g_real->xSleep(g_real, us); }
int vCurrentTime(sqlite3_vfs *, double *t) { return g_real->xCurrentTime(g_real, t); }
int vGetLastError(sqlite3_vfs *, int n, char *o) { return g_real->xGetLastError(g_real, n, o); }
int vCurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *t) { return g_real->xCurrentTimeInt64(g_real, t); }

sqlite3_vfs g_logged;

void installLoggedLayer(const QByteArray &logDir)
{
    g_logDir = logDir;
    g_real = sqlite3_vfs_find(nullptr);
    g_logged = sqlite3_vfs{2,       int(sizeof(LoggedFile)) + g_real->szOsFile,
                           g_real->mxPathname, nullptr, "logged", nullptr, vOpen, vDelete, vAccess,
                           vFullPathname, vDlOpen, vDlError, vDlSym, vDlClose, vRandomness, vSleep,
                           vCurrentTime, vGetLastError, vCurrentTimeInt64, nullptr, nullptr, nullptr};
    sqlite3_vfs_register(&g_logged, 1);
}

// Inserts n events "event i" through the library, one commit each, and
// prints the number of each that returned true.
// quits: the program's event loop ends with the store still open, as the
// controller, which lives as long as the program, leaves it.
int writer(const QByteArray &dbDir, const QByteArray &logDir, int n, bool quits)
{
    installLoggedLayer(logDir);
    qputenv("REMINDER_DB_PATH", dbDir + "/reminder.db");
    CClock::setNow(kNow);
    // Held by a static, as the controller holds it: not a leak.
    static CEvtManage *kept = nullptr;
    kept = quits ? new CEvtManage : nullptr;
    std::unique_ptr<CEvtManage> owned(quits ? nullptr : new CEvtManage);
    CEvtManage &manager = quits ? *kept : *owned;
    if (!manager.creatEvtTableIfNoHave())
        return 2;
    for (int i = 0; i < n; ++i) {
        CEvent e;
        const QDateTime start(QDate(2024, 6, 1).addDays(i % 300), QTime(9, 0));
        e.setEvtTitle(QStringLiteral("event %1").arg(i));
        e.setEvtContent(QString(200 + i % 50, QLatin1Char('x')));
        e.setStartDateTime(start);
        e.setEndDateTime(start.addSecs(3600));
        e.setRemindDateTime(start.addSecs(-300));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        e.setAlartMinsBeforeEvt(5);
        if (!manager.addEvtInToDB(&e))
            return 1;
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    if (quits) {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return QCoreApplication::exec();
    }
    return 0; // the manager closes the file on the way out
}

// Every row of every table as another connection sees it, one line.
QByteArray rowsSeen(const QByteArray &path)
{
    QByteArray out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return out;
    }
    QList<QByteArray> tables;
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "select name from sqlite_master where type='table' order by name;", -1, &st, nullptr)
        == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            tables << reinterpret_cast<const char *>(sqlite3_column_text(st, 0));
    }
    sqlite3_finalize(st);
    for (const QByteArray &t : tables) {
        out += t + ':';
        if (sqlite3_prepare_v2(db, ("select * from " + t + " order by 1;").constData(), -1, &st, nullptr) == SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    out += QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c))).toHex() + '|';
                out += ';';
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

// Stores alerts owed at the clock's moment, prints the rows, catches up,
// prints the rows again and waits, the store open, to be killed.
int catchUpWriter(const QByteArray &dbDir, const QByteArray &logDir)
{
    installLoggedLayer(logDir);
    const QByteArray path = dbDir + "/reminder.db";
    qputenv("REMINDER_DB_PATH", path);
    CClock::setNow(kNow);
    auto *manager = new CEvtManage; // left open, as the controller leaves it
    if (!manager->creatEvtTableIfNoHave())
        return 2;
    for (int i = 0; i < 4; ++i) {
        CEvent e;
        // From in five minutes to a day and a half ago: owed and missed.
        const QDateTime start = kNow.addSecs(300 - 3600 * 12 * i);
        e.setEvtTitle(QStringLiteral("owed %1").arg(i));
        e.setStartDateTime(start);
        e.setEndDateTime(start.addSecs(3600));
        e.setRemindDateTime(start.addSecs(-300));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        e.setAlartMinsBeforeEvt(5);
        e.setRepeatSet(i % 2 ? CEvent::EVERY_DAY : CEvent::EVERY_NEVER);
        if (!manager->addEvtInToDB(&e))
            return 1;
    }
    std::printf("before %s\n", rowsSeen(path).constData());
    std::printf("delivered %d\n", manager->catchUpMissedReminders());
    std::printf("after %s\n", rowsSeen(path).constData());
    std::fflush(stdout);
    std::getchar();
    return 0;
}

// ---- the disk a power cut leaves (test side) ----

struct Record {
    char op;
    qint64 a;
    QByteArray data;
};

QList<Record> readLog(const QString &path)
{
    QFile f(path);
    QList<Record> out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    const QByteArray all = f.readAll();
    int p = 0;
    const int head = 1 + 8 + 4;
    while (p + head <= all.size()) {
        Record r;
        r.op = all[p];
        std::memcpy(&r.a, all.constData() + p + 1, 8);
        qint32 len = 0;
        std::memcpy(&len, all.constData() + p + 9, 4);
        if (p + head + len > all.size())
            break; // the writer died in the middle of logging it: never issued
        r.data = all.mid(p + head, len);
        out << r;
        p += head + len;
    }
    return out;
}

void apply(QByteArray &file, const Record &r)
{
    if (r.op == OpWrite) {
        if (file.size() < r.a + r.data.size())
            file.resize(int(r.a + r.data.size()));
        std::memcpy(file.data() + r.a, r.data.constData(), size_t(r.data.size()));
    } else if (r.op == OpTruncate) {
        file.resize(int(r.a));
    }
}

// Writes into outDir the file a power cut leaves of one logged file: every
// change up to its last sync, then each later one kept or lost by the draw.
// Creating and deleting count as done at once (directory entries).
void rebuild(const QString &logPath, const QString &outPath, QRandomGenerator &draw, double keepUnsynced)
{
    const QList<Record> log = readLog(logPath);
    int lastSync = -1;
    for (int i = 0; i < log.size(); ++i) {
        if (log[i].op == OpSync)
            lastSync = i;
    }
    bool exists = false;
    QByteArray file;
    for (int i = 0; i < log.size(); ++i) {
        const Record &r = log[i];
        if (r.op == OpDelete) {
            exists = false;
            file.clear();
        } else if (r.op == OpCreate) {
            exists = true;
        } else if (i < lastSync || draw.generateDouble() < keepUnsynced) {
            apply(file, r);
        }
    }
    if (exists) {
        QFile out(outPath);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file);
    }
}

QStringList titlesIn(const QString &path, QString *check)
{
    QStringList titles;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        *check = QStringLiteral("does not open");
        sqlite3_close(db);
        return titles;
    }
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check;", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        *check = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (sqlite3_prepare_v2(db, "select title from evtListTable;", -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW)
            titles << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return titles;
}

QStringList expectedTitles(const QList<int> &returned)
{
    QStringList out;
    for (int i : returned)
        out << QStringLiteral("event %1").arg(i);
    return out;
}

} // namespace

class TestPowerCut : public QObject
{
    Q_OBJECT

    struct Run {
        QList<int> returned;
        bool exitedCleanly = false;
    };

    // Starts the writer on dir/db with its log in dir/log; kills it once
    // it has reported killAfter commits (-1: lets it finish).
    static Run runWriter(const QString &dir, int n, int killAfter, bool quits = false)
    {
        QDir().mkpath(dir + QStringLiteral("/db"));
        QDir().mkpath(dir + QStringLiteral("/log"));
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {quits ? QStringLiteral("--writer-quits") : QStringLiteral("--writer"), dir + QStringLiteral("/db"),
                 dir + QStringLiteral("/log"), QString::number(n)});
        Run run;
        if (!p.waitForStarted())
            return run;
        while (killAfter >= 0 && run.returned.size() < killAfter && p.state() == QProcess::Running) {
            p.waitForReadyRead(10000);
            while (p.canReadLine())
                run.returned << p.readLine().trimmed().toInt();
        }
        if (killAfter >= 0)
            ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished(120000);
        while (p.canReadLine())
            run.returned << p.readLine().trimmed().toInt();
        run.exitedCleanly = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return run;
    }

    // The disk after a cut at this moment, under the draw, in outDir.
    static void cutDisk(const QString &dir, const QString &outDir, quint32 seed, double keepUnsynced)
    {
        QDir().mkpath(outDir);
        QRandomGenerator draw(seed);
        for (const char *suffix : {"", "-wal", "-journal"}) {
            const QString name = QStringLiteral("reminder.db") + QLatin1String(suffix);
            rebuild(dir + QStringLiteral("/log/") + name + QStringLiteral(".log"), outDir + QLatin1Char('/') + name,
                    draw, keepUnsynced);
        }
    }

private slots:
    void init() { CClock::setNow(kNow); }
    void cleanup() { CClock::reset(); }

    // Killed at a moment after the given number of returned commits; of
    // the writes after each file's last sync a share reaches the disk.
    // The next boot opens that disk through the library, and once it has
    // closed it the database file alone, copied elsewhere, holds every
    // returned insertion and passes SQLite's integrity check.
    void cutAfterReturnedCommits_data()
    {
        QTest::addColumn<int>("killAfter");
        QTest::addColumn<double>("keepUnsynced");
        QTest::addColumn<quint32>("seed");
        const QList<int> moments{1, 2, 7, 20, 41, 90};
        const QList<double> shares{0.0, 0.5, 1.0};
        quint32 seed = 1;
        for (int m : moments) {
            for (double s : shares)
                QTest::addRow("after %d commits, %.0f%% of unsynced writes land", m, s * 100) << m << s << seed++;
        }
    }

    void cutAfterReturnedCommits()
    {
        QFETCH(int, killAfter);
        QFETCH(double, keepUnsynced);
        QFETCH(quint32, seed);
        QTemporaryDir tmp;
        const Run run = runWriter(tmp.path(), 200, killAfter);
        QVERIFY(run.returned.size() >= killAfter);
        const QString cut = tmp.path() + QStringLiteral("/cut");
        cutDisk(tmp.path(), cut, seed, keepUnsynced);

        // The next boot: the library opens the disk the cut left, then closes.
        qputenv("REMINDER_DB_PATH", QFile::encodeName(cut + QStringLiteral("/reminder.db")));
        {
            CEvtManage manager;
            QVERIFY(manager.creatEvtTableIfNoHave());
        }
        qunsetenv("REMINDER_DB_PATH");
        QVERIFY(!QFileInfo::exists(cut + QStringLiteral("/reminder.db-wal"))
                || QFileInfo(cut + QStringLiteral("/reminder.db-wal")).size() == 0);

        const QString copy = tmp.path() + QStringLiteral("/copy/reminder.db");
        QDir().mkpath(tmp.path() + QStringLiteral("/copy"));
        QVERIFY(QFile::copy(cut + QStringLiteral("/reminder.db"), copy));
        QString check;
        const QStringList titles = titlesIn(copy, &check);
        QCOMPARE(check, QStringLiteral("ok"));
        for (const QString &t : expectedTitles(run.returned))
            QVERIFY2(titles.contains(t), qPrintable(t + QStringLiteral(" returned true and is gone")));
        // Nothing appears that was never written.
        for (const QString &t : titles)
            QVERIFY2(t.startsWith(QLatin1String("event ")), qPrintable(t));
    }

    // A catch-up that wrote, the store left open, then a power cut that
    // loses every unsynced write: the database file alone holds the rows as
    // the catch-up left them.
    void fileAfterACatchUpHoldsIt()
    {
        QTemporaryDir tmp;
        QDir().mkpath(tmp.path() + QStringLiteral("/db"));
        QDir().mkpath(tmp.path() + QStringLiteral("/log"));
        QProcess p;
        p.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--catch-up"), tmp.path() + QStringLiteral("/db"), tmp.path() + QStringLiteral("/log")});
        QByteArray before, after;
        int delivered = -1;
        while (after.isEmpty() && p.waitForReadyRead(30000)) {
            while (p.canReadLine()) {
                const QByteArray line = p.readLine().trimmed();
                if (line.startsWith("before "))
                    before = line.mid(7);
                else if (line.startsWith("delivered "))
                    delivered = line.mid(10).toInt();
                else if (line.startsWith("after "))
                    after = line.mid(6);
            }
        }
        ::kill(pid_t(p.processId()), SIGKILL);
        p.waitForFinished();
        QVERIFY(!after.isEmpty());
        QVERIFY(delivered > 0);
        QVERIFY(after != before); // the catch-up wrote

        const QString cut = tmp.path() + QStringLiteral("/cut");
        cutDisk(tmp.path(), cut, 11, 0.0);
        QDir().mkpath(tmp.path() + QStringLiteral("/copy"));
        QVERIFY(QFile::copy(cut + QStringLiteral("/reminder.db"), tmp.path() + QStringLiteral("/copy/reminder.db")));
        QCOMPARE(rowsSeen(QFile::encodeName(tmp.path() + QStringLiteral("/copy/reminder.db"))), after);
    }

    // A clean close (or the program's end with the store open), then a
    // power cut straight after it that loses every unsynced write: the
    // database file alone, without any log beside it, holds every
    // insertion, and so does the file as it is on disk.
    void fileCopiedAfterCloseHoldsEverything_data()
    {
        QTest::addColumn<bool>("quits");
        QTest::newRow("the store closed") << false;
        QTest::newRow("the program quit, the store open") << true;
    }

    void fileCopiedAfterCloseHoldsEverything()
    {
        QFETCH(bool, quits);
        QTemporaryDir tmp;
        const Run run = runWriter(tmp.path(), 60, -1, quits);
        QVERIFY(run.exitedCleanly);
        QCOMPARE(run.returned.size(), 60);
        QVERIFY(!QFileInfo::exists(tmp.path() + QStringLiteral("/db/reminder.db-wal"))
                || QFileInfo(tmp.path() + QStringLiteral("/db/reminder.db-wal")).size() == 0);

        const QString cut = tmp.path() + QStringLiteral("/cut");
        cutDisk(tmp.path(), cut, 7, 0.0);
        for (const QString &file : {cut + QStringLiteral("/reminder.db"), tmp.path() + QStringLiteral("/db/reminder.db")}) {
            const QString copyDir = tmp.path() + QStringLiteral("/copy%1").arg(file.startsWith(cut) ? 1 : 2);
            QDir().mkpath(copyDir);
            QVERIFY(QFile::copy(file, copyDir + QStringLiteral("/reminder.db")));
            QString check;
            QStringList titles = titlesIn(copyDir + QStringLiteral("/reminder.db"), &check);
            QCOMPARE(check, QStringLiteral("ok"));
            titles.sort();
            QStringList expected = expectedTitles(run.returned);
            expected.sort();
            QCOMPARE(titles, expected);
        }

        // The copy in a folder nobody may write, read through the library:
        // it needs no log nor index beside it.
        const QString roDir = tmp.path() + QStringLiteral("/readonly");
        QDir().mkpath(roDir);
        QVERIFY(QFile::copy(cut + QStringLiteral("/reminder.db"), roDir + QStringLiteral("/reminder.db")));
        QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                              | QFile::ExeOther);
        QFile::setPermissions(roDir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(roDir + QStringLiteral("/reminder.db"), QFile::ReadOwner | QFile::ReadOther);
        const bool asRoot = geteuid() == 0;
        if (asRoot) { // root writes through every permission bit
            setfsgid(65534);
            setfsuid(65534);
        }
        QStringList shown;
        bool opened = false;
        qputenv("REMINDER_DB_PATH", QFile::encodeName(roDir + QStringLiteral("/reminder.db")));
        {
            CEvtManage manager;
            opened = manager.creatEvtTableIfNoHave();
            for (int day = 0; day < 60; ++day) {
                for (QObject *o : manager.GetEvtListOfSelectedDateFromDB(QDate(2024, 6, 1).addDays(day)))
                    shown << qobject_cast<CEvent *>(o)->getEvtTitle();
            }
        }
        qunsetenv("REMINDER_DB_PATH");
        if (asRoot) {
            setfsuid(0);
            setfsgid(0);
        }
        QFile::setPermissions(roDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(opened);
        QCOMPARE(QDir(roDir).entryList(QDir::Files), QStringList{QStringLiteral("reminder.db")});
        shown.sort();
        QStringList expected = expectedTitles(run.returned);
        expected.sort();
        QCOMPARE(shown, expected);
    }
};

int main(int argc, char **argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--catch-up") == 0) {
        QCoreApplication app(argc, argv);
        return catchUpWriter(QByteArray(argv[2]), QByteArray(argv[3]));
    }
    if (argc == 5 && (qstrcmp(argv[1], "--writer") == 0 || qstrcmp(argv[1], "--writer-quits") == 0)) {
        QCoreApplication app(argc, argv);
        return writer(QByteArray(argv[2]), QByteArray(argv[3]), QByteArray(argv[4]).toInt(),
                      qstrcmp(argv[1], "--writer-quits") == 0);
    }
    QCoreApplication app(argc, argv);
    TestPowerCut test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_powercut.moc"
