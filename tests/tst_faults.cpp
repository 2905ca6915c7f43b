// The event store when its database fails under it: the folder missing, the
// file read-only, the file not a database, the table dropped under a running
// manager, the database locked by another connection. Every operation must
// log and return its failure value (or, read-only or locked by a writer,
// answer reads as usual),
// nothing may crash, and once the fault is gone every stored event must
// still be there, unchanged. Rows are seeded and compared through sqlite3
// directly, not through the library.
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "EventLists.h"
#include "LogCapture.h"
#include "RawRows.h"
#include "TestData.h"

#include <sqlite3.h>
#include <sys/fsuid.h>
#include <unistd.h>

#include <functional>
#include <memory>

namespace {

// A new value needs a case in both inject() and remove(), and a row in everyOperation_data().
// FolderMissing, ReadOnly and NotADatabase are in place before the manager opens, while
// TableDropped and Locked strike one that is already open and has its alert list filled.
enum class Fault { FolderMissing, ReadOnly, NotADatabase, TableDropped, Locked };

// Set in initTestCase() and dropped in cleanupTestCase(); the tests and anyFailureLine()
// dereference it without a check, so they may run only between the two.
std::unique_ptr<LogCapture> g_capture; // keeps the library's debug lines

// Runs statements on a connection of the test's own.
bool execRaw(sqlite3 *db, const char *sql)
{
    // sqlite3_exec() allocates this text on failure and the caller owns it. It stays null on
    // success, and sqlite3_free() accepts null, so one call below serves both paths.
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    if (rc != SQLITE_OK)
        qWarning("sqlite3: %s: %s", sql, error ? error : "?");
    sqlite3_free(error);
    return rc == SQLITE_OK;
}

// Every row of the table, every cell, in id order; empty when unreadable.
QStringList snapshot(const QString &path)
{
    // The fixed order lets two snapshots be compared as plain lists: a row added, lost or altered
    // in between makes them differ.
    return rawJoinedRows(path, QStringLiteral("select * from evtListTable order by id;"));
}

const QDate kToday(2024, 3, 15);

// The id is set and the content is "changed", so an edit that slipped through a fault would show
// up in the final snapshot. isEvtExistInDB() must find this event on a readable file, so the seed
// has to keep a row that matches it. The reminder at 10:30 is the 11:00 start less the 30 minutes.
std::unique_ptr<CEvent> dentist()
{
    std::unique_ptr<CEvent> e(new CEvent);
    e->setIndexOfEvtInDB(1);
    e->setEvtTitle(QStringLiteral("Dentist"));
    e->setEvtContent(QStringLiteral("changed"));
    e->setStartDateTime(QDateTime(kToday, QTime(11, 0)));
    e->setEndDateTime(QDateTime(kToday, QTime(12, 0)));
    e->setRemindDateTime(QDateTime(kToday, QTime(10, 30)));
    e->setRemindAgainDateTime(QDateTime(kToday, QTime(10, 30)));
    e->setAlartMinsBeforeEvt(30);
    return e;
}

// Differs from dentist() in title and in id 0 instead of 1. Callers pass get() of the returned
// temporary, which lives until the end of the full expression and so outlasts the call.
std::unique_ptr<CEvent> newcomer()
{
    std::unique_ptr<CEvent> e = dentist();
    e->setIndexOfEvtInDB(0);
    e->setEvtTitle(QStringLiteral("New"));
    return e;
}

// One database in a folder of a temporary directory, seeded, with a manager
// opened on it once the fault is in place (or before, for the faults that
// strike a running manager).
struct Scene {
    // Declared first and so destroyed last: the folder is deleted only after the destructor body
    // has closed the connections and restored the permissions.
    QTemporaryDir dir;
    QString folder;
    QString path;
    std::unique_ptr<CEvtManage> manager;
    sqlite3 *other = nullptr;  // the second connection of the drop and the lock
    sqlite3 *backup = nullptr; // the dropped table's database, to put back
    // The exact bytes written in place of the database; remove() compares the file with them to
    // prove that nothing wrote to it.
    QByteArray garbage;
    // True only when fillAlertList() found its two entries. everyOperation() reads it to decide
    // whether an alert action had anything to write, and so anything to log.
    bool alertListFilled = false;
    // True while this thread runs with the changed file system identity. It must be undone by
    // remove() or the destructor, or the next scene would start without root's file access.
    bool fsuidChanged = false;
    QStringList before;

    // Builds the healthy state that each fault starts from: folder, table, seeded rows, then the
    // reference snapshot. The creating manager lives in its own scope, so it is destroyed before
    // the rows are seeded through sqlite3.
    Scene()
    {
        // A folder below the temporary directory can be renamed or made read-only while the
        // directory itself stays in place.
        folder = dir.filePath(QStringLiteral("data"));
        path = folder + QStringLiteral("/reminder.db");
        QDir().mkpath(folder);
        // The managers get the path through this variable alone, so it must be set before the
        // first one is constructed.
        qputenv("REMINDER_DB_PATH", path.toUtf8());
        {
            CEvtManage creator;
            if (!creator.creatEvtTableIfNoHave())
                qFatal("cannot create the database");
        }
        QString error;
        if (!rawExec(path, testData(QStringLiteral("faults-seed.sql")), &error))
            qFatal("cannot seed the database: %s", qPrintable(error));
        before = snapshot(path);
    }

    // Runs also when a failed QVERIFY leaves the test before remove(), so it has to cope with a
    // fault still in place. The identity comes back before the permissions are changed, because
    // only the owner or root may change them.
    ~Scene()
    {
        manager.reset();
        if (fsuidChanged) {
            setfsuid(0);
            setfsgid(0);
        }
        if (backup)
            sqlite3_close(backup);
        if (other)
            sqlite3_close(other);
        // Files can be deleted only from a writable folder, so without this the temporary
        // directory could not be cleared after the read-only fault. If the folder is still renamed
        // away, the call merely fails.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qunsetenv("REMINDER_DB_PATH");
    }

    // The result of opening is ignored here because some faults make it fail by design; opening()
    // is the test that checks it.
    void openManager()
    {
        manager.reset(new CEvtManage);
        manager->creatEvtTableIfNoHave();
    }

    // The alert list as the pages see it at 10:31, so that the alert
    // actions have entries to write.
    bool fillAlertList()
    {
        // The seeded reminders start at 07:55 and 10:30, so two of the three events are due at
        // 10:31 and the third is not yet. A seed that changes this count makes inject() fail for
        // the faults that fill the list.
        const int n = manager->getEvtListShowingInListAlertFromDBWhenAlert(kToday, QTime(10, 31)).size();
        alertListFilled = n == 2;
        return alertListFilled;
    }

    // Puts the fault in place and leaves a manager behind for the operation to run on. Returns
    // false when the fault could not be produced, so that a test does not pass against a healthy
    // database.
    bool inject(Fault fault)
    {
        switch (fault) {
        case Fault::FolderMissing:
            // Renamed, not deleted, so remove() can bring the same files back for the comparison.
            if (!QDir().rename(folder, folder + QStringLiteral(".away")))
                return false;
            openManager();
            return true;
        case Fault::ReadOnly:
            // QTemporaryDir makes its directory accessible to the owner only. Another identity
            // needs read and execute here to reach the folder inside.
            QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                  | QFile::ReadOther | QFile::ExeOther);
            // With the folder closed to writing as well, SQLite cannot create its side files next
            // to the database.
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadOther);
            if (geteuid() == 0) {
                // Root writes through every permission bit; a file system
                // identity of "nobody" on this thread makes the bits count.
                setfsgid(65534);
                // Moving this identity away from 0 makes the kernel drop the capabilities that
                // override file permissions. An ordinary user skips the whole block, since the
                // bits already apply there.
                setfsuid(65534);
                // Set before the check below, so that the destructor restores the identity even
                // when the check fails.
                fsuidChanged = true;
                // These calls report no error; they return the previous id. Passing -1 is invalid
                // and changes nothing, so it reads the current value: 65534 if the switch worked,
                // 0 if root was kept.
                if (setfsuid(-1) != 65534 || setfsgid(-1) != 65534)
                    return false;
                if (!fsuidChanged)
                    return false;
            }
            openManager();
            if (!fillAlertList())
                return false;
            return true;
        case Fault::NotADatabase: {
            if (!QFile::rename(path, path + QStringLiteral(".good")))
                return false;
            // Gives the same bytes on every run, in the range 1 to 255 and never zero: i = 0 gives
            // 1, i = 1 gives 1 + 7919 % 255 = 15, i = 2 gives 29. The file therefore does not
            // begin with SQLite's header text. The largest product, 8191 * 7919, is about 65
            // million and fits an int.
            for (int i = 0; i < 8192; ++i)
                garbage += char(1 + (i * 7919) % 255);
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(garbage) != garbage.size())
                return false;
            // Closing flushes the buffered bytes, so the manager opens the complete file.
            f.close();
            openManager();
            return true;
        }
        case Fault::TableDropped:
            openManager();
            if (!fillAlertList())
                return false;
            sqlite3_open(QFile::encodeName(path).constData(), &other);
            sqlite3_open(":memory:", &backup);
            // The copy must be complete before the table is dropped, as it is the only source
            // remove() has for putting the rows back.
            if (!copyDatabase(other, backup))
                return false;
            return execRaw(other, "drop table evtListTable;");
        case Fault::Locked:
            openManager();
            if (!fillAlertList())
                return false;
            sqlite3_open(QFile::encodeName(path).constData(), &other);
            // In write-ahead log mode this takes only the write lock, and readers carry on. With a
            // rollback journal it would shut readers out too, and the healthy() checks under this
            // fault would fail.
            return execRaw(other, "BEGIN EXCLUSIVE;");
        }
        return false;
    }

    // Undoes the fault; fails when the fault left a trace it should not have.
    QString remove(Fault fault)
    {
        switch (fault) {
        case Fault::FolderMissing:
            // Checked before the rename, since a folder created by the library would stand in the
            // way of the real one.
            if (QFileInfo::exists(folder))
                return QStringLiteral("the missing folder was created");
            if (!QDir().rename(folder + QStringLiteral(".away"), folder))
                return QStringLiteral("cannot bring the folder back");
            break;
        case Fault::ReadOnly:
            // The identity must be restored first; the changed one does not own the files and
            // could not give them back their write permission.
            if (fsuidChanged) {
                setfsuid(0);
                setfsgid(0);
                fsuidChanged = false;
            }
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
            break;
        case Fault::NotADatabase: {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly) || f.readAll() != garbage)
                return QStringLiteral("the file that is not a database was written to");
            f.close();
            // QFile::rename() refuses to overwrite an existing file, so the garbage has to go
            // before the good file can return.
            QFile::remove(path);
            QFile::rename(path + QStringLiteral(".good"), path);
            break;
        }
        case Fault::TableDropped:
            // The same two connections with the direction reversed: the whole in-memory copy
            // replaces the content of the file.
            if (!copyDatabase(backup, other))
                return QStringLiteral("cannot put the dropped table back");
            break;
        case Fault::Locked:
            // The transaction changed nothing; committing it just releases the lock.
            execRaw(other, "COMMIT;");
            break;
        }
        return QString();
    }

    // Copies the whole main database. SQLite takes the destination first, the reverse of this
    // function's parameters. A step of -1 copies every page in one go and gives SQLITE_DONE only
    // when complete; a busy or failed copy returns false. The finish call is needed in both cases
    // to release the backup object.
    static bool copyDatabase(sqlite3 *from, sqlite3 *to)
    {
        sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
        if (!b)
            return false;
        const int rc = sqlite3_backup_step(b, -1);
        sqlite3_backup_finish(b);
        return rc == SQLITE_DONE;
    }
};

// One operation of the manager. Both checks return what is wrong, or an
// empty text. failed() judges the result in a fault; healthy() the result
// of a read on the read-only file, which must still answer.
struct Operation {
    // Not just a label: everyOperation() recognises the alert actions and delAllEvtInDB by this
    // text, so renaming an entry can change which checks apply to it.
    const char *name;
    // Compared with whole log lines, so odd spacing and punctuation in these texts must match the
    // library's output exactly.
    const char *logLine; // a line the failure must log; null: none
    bool writes;         // fails on a read-only file too
    std::function<QString(Scene &)> failed;
    // Left null for the writing operations. Calling an empty std::function throws, so
    // everyOperation() selects this one only when writes is false.
    std::function<QString(Scene &)> healthy;
};

// The text names the wrong outcome, not the wanted one: expect(!added, "returned true") reports
// "returned true" when the row was added after all.
QString expect(bool ok, const char *what)
{
    return ok ? QString() : QString::fromLatin1(what);
}

QString expectTime(const QTime &got, const QTime &want)
{
    return got == want ? QString()
                       : QStringLiteral("got %1, expected %2").arg(got.toString(), want.toString());
}

// Order counts as well as content, so this also checks how the manager sorts its list.
QString expectTitles(const QList<QObject *> &list, const QStringList &want)
{
    const QStringList got = titlesOf(list);
    return got == want ? QString() : QStringLiteral("got [%1]").arg(got.join(QLatin1Char(',')));
}

const char kDueDaily[] =
    "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>read evt where repeat = EVERY_DAY from db false";

// Every operation of the manager that reaches the database, and the alert
// actions that write through the alert list.
const QList<Operation> &operations()
{
    // Built once and then unchanged. The test rows carry an index into this list, not the entry
    // itself.
    static const QList<Operation> ops = {
        {"addEvtInToDB", "CEvtManage::saveEvtInToDB()-->>write to db false", true,
         [](Scene &s) { return expect(!s.manager->addEvtInToDB(newcomer().get()), "returned true"); }, nullptr},
        {"editEvtInDB", "CEvtManage::editEvtInDB()-->>edit evt in db false", true,
         [](Scene &s) { return expect(!s.manager->editEvtInDB(dentist().get()), "returned true"); }, nullptr},
        {"delEvtFromDB", "CEvtManage::delEvtFromDB()-->>delete evt from db false", true,
         [](Scene &s) { return expect(!s.manager->delEvtFromDB(dentist().get()), "returned true"); }, nullptr},
        {"delAllEvtInDB", nullptr, true,
         [](Scene &s) {
             // There is no return value to judge and no log line is demanded, so the proof is the
             // snapshot after the fault: the rows must all still be there.
             s.manager->delAllEvtInDB();
             return QString();
         },
         nullptr},
        {"checkEvtInDBAndSetOverdue", nullptr, true,
         [](Scene &s) { return expect(!s.manager->checkEvtInDBAndSetOverdue(kToday), "returned true"); }, nullptr},
        {"delEvtInDBDaysAgo", nullptr, true,
         [](Scene &s) { return expect(!s.manager->delEvtInDBDaysAgo(kToday, 1), "returned true"); }, nullptr},
        {"DelSettingsOverDueEvent", nullptr, true,
         [](Scene &s) {
             // Returns nothing either, but everyOperation() still demands a line that reports the
             // failure.
             s.manager->DelSettingsOverDueEvent(1);
             return QString();
         },
         nullptr},
        {"FindDelFarTriggeredEvtInDB",
         "CEvtManage::FindDelFarTriggeredEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false", true,
         [](Scene &s) { return expect(s.manager->FindDelFarTriggeredEvtInDB() == -1, "did not return -1"); },
         nullptr},
        {"FindFarthestEvtInDB", nullptr, true,
         [](Scene &s) { return expect(!s.manager->FindFarthestEvtInDB(), "returned true"); }, nullptr},
        {"setEvtInDBTriggered", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false", true,
         [](Scene &s) { return expect(!s.manager->setEvtInDBTriggered(dentist().get(), kToday), "returned true"); },
         nullptr},
        {"setEvtRemindAgainInDB", "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false", true,
         [](Scene &s) { return expect(!s.manager->setEvtRemindAgainInDB(dentist().get(), 5), "returned true"); },
         nullptr},
        {"setEvtTriggeredInDBByOper", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false", true,
         [](Scene &s) {
             // With -1 no entry is singled out for reminding again. The list must end up empty
             // although the write to the database failed.
             s.manager->setIndexOfRemindAgainOperInListAlert(-1);
             s.manager->setEvtTriggeredInDBByOper(kToday);
             return expect(s.manager->getCntOfEvtListShowingInListAlert() == 0, "alert list not emptied");
         },
         nullptr},
        {"setEvtRemindAgainInDBByOper", "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false", true,
         [](Scene &s) {
             // Index 0 is the first alert entry. Where the fault kept the list from being filled
             // there is no such entry, and the call must get through that without crashing.
             s.manager->setIndexOfRemindAgainOperInListAlert(0);
             s.manager->setEvtRemindAgainInDBByOper(10);
             return QString();
         },
         nullptr},
        {"setAllShowingEvtAlreadyTriggeredInDB", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false", true,
         [](Scene &s) {
             // The count is taken first because it depends on the fault: two where the list was
             // filled, none otherwise. Unlike setEvtTriggeredInDBByOper(), this action must leave
             // the list as it was.
             const int n = s.manager->getCntOfEvtListShowingInListAlert();
             s.manager->setAllShowingEvtAlreadyTriggeredInDB(kToday);
             return expect(s.manager->getCntOfEvtListShowingInListAlert() == n, "alert list changed");
         },
         nullptr},
        {"isEvtExistInDB", "CEvtManage::isEvtExistInDB()-->>read evt  from db false", false,
         [](Scene &s) { return expect(!s.manager->isEvtExistInDB(dentist().get()), "returned true"); },
         [](Scene &s) { return expect(s.manager->isEvtExistInDB(dentist().get()), "returned false"); }},
        {"isCntOfEvtInDBMoreThan500", "CEvtManage::isEvtInDBMoreThan500()-->>read from db false", false,
         [](Scene &s) { return expect(!s.manager->isCntOfEvtInDBMoreThan500(), "returned true"); },
         [](Scene &s) { return expect(!s.manager->isCntOfEvtInDBMoreThan500(), "returned true"); }},
        {"printAllEvtInDB", "CEvtManage::printAllEvtInDB()-->>read from db false", false,
         [](Scene &s) {
             s.manager->printAllEvtInDB();
             return QString();
         },
         [](Scene &s) {
             s.manager->printAllEvtInDB();
             return QString();
         }},
        {"isDateHasEvt", "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_NEVER from db false", false,
         [](Scene &s) { return expect(!s.manager->isDateHasEvt(kToday), "returned true"); },
         [](Scene &s) { return expect(s.manager->isDateHasEvt(kToday), "returned false"); }},
        // The month marks fall back to the statements, and fail as they do.
        {"datesHaveEvt", "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_NEVER from db false", false,
         [](Scene &s) { return expect(CEvtManageAccess::datesHaveEvt(*s.manager, kToday, 2) == QBitArray(2, false), "a day marked"); },
         [](Scene &s) {
             // The daily pills start on 1 March; 29 February has no event.
             return expect(CEvtManageAccess::datesHaveEvt(*s.manager, kToday, 2) == QBitArray(2, true)
                               && CEvtManageAccess::datesHaveEvt(*s.manager, QDate(2024, 3, 1), 1) == QBitArray(1, true)
                               && CEvtManageAccess::datesHaveEvt(*s.manager, QDate(2024, 2, 29), 1) == QBitArray(1, false),
                           "marks differ");
         }},
        {"GetEvtListOfSelectedDateFromDB",
         "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read evt from db false!!!", false,
         [](Scene &s) {
             // The later checks read the state that this call leaves in the manager, so the order
             // matters. Each one runs only if nothing was wrong before it, and the first mismatch
             // is the one reported.
             QString wrong = expectTitles(s.manager->GetEvtListOfSelectedDateFromDB(kToday), {});
             if (wrong.isEmpty())
                 wrong = expect(s.manager->GetCntOfEvtListOfSelectedDate() == 0, "count is not 0");
             if (wrong.isEmpty())
                 wrong = expect(s.manager->getMinIndexInEvtListOfShowingMonthCloseTo(kToday) == -1,
                                "closest index is not -1");
             return wrong;
         },
         [](Scene &s) {
             // The third title holds a quote and a "%1", which would come out damaged if it were
             // pasted raw into a statement or passed through a further arg().
             QString wrong = expectTitles(s.manager->GetEvtListOfSelectedDateFromDB(kToday),
                                          {"Pills", "Dentist", "Tom's 100%1 day"});
             if (wrong.isEmpty())
                 wrong = expect(s.manager->GetCntOfEvtListOfSelectedDate() == 3, "count is not 3");
             return wrong;
         }},
        {"getNeedRemindEvtListFromDBOfCurDate", kDueDaily, false,
         [](Scene &s) { return expectTitles(s.manager->getNeedRemindEvtListFromDBOfCurDate(kToday), {}); },
         [](Scene &s) {
             return expectTitles(s.manager->getNeedRemindEvtListFromDBOfCurDate(kToday),
                                 {"Pills", "Dentist", "Tom's 100%1 day"});
         }},
        {"isHasNeedReminderEvtToday", kDueDaily, false,
         [](Scene &s) { return expect(!s.manager->isHasNeedReminderEvtToday(kToday), "returned true"); },
         [](Scene &s) { return expect(s.manager->isHasNeedReminderEvtToday(kToday), "returned false"); }},
        {"isHasNeedReminderEvtTodayFrom", kDueDaily, false,
         [](Scene &s) {
             return expect(!s.manager->isHasNeedReminderEvtTodayFrom(kToday, QTime(0, 0)), "returned true");
         },
         [](Scene &s) {
             // By 11:00 the reminders at 07:55 and 10:30 have passed, so only the third event can
             // make this true.
             return expect(s.manager->isHasNeedReminderEvtTodayFrom(kToday, QTime(11, 0)), "returned false");
         }},
        {"getEarliestAlertTimeOfToday", kDueDaily, false,
         [](Scene &s) { return expectTime(s.manager->getEarliestAlertTimeOfToday(kToday), QTime(10, 0)); },
         [](Scene &s) { return expectTime(s.manager->getEarliestAlertTimeOfToday(kToday), QTime(7, 55)); }},
        {"getEarliestAlertTimeOfTodayFrom", kDueDaily, false,
         [](Scene &s) {
             // The failure value is 10:00, the same time init() puts on the clock, and not the
             // 08:00 passed in.
             return expectTime(s.manager->getEarliestAlertTimeOfTodayFrom(kToday, QTime(8, 0)), QTime(10, 0));
         },
         [](Scene &s) {
             // 07:55 lies before the given 08:00 and is skipped, which leaves 10:30 as the
             // earliest.
             return expectTime(s.manager->getEarliestAlertTimeOfTodayFrom(kToday, QTime(8, 0)), QTime(10, 30));
         }},
        {"getEvtListShowingInListAlertFromDBWhenAlert", kDueDaily, false,
         [](Scene &s) {
             // With the table dropped, the manager still holds the two entries from
             // fillAlertList(). The failed read must clear them, or the count below would be 2.
             QString wrong =
                 expectTitles(s.manager->getEvtListShowingInListAlertFromDBWhenAlert(kToday, QTime(12, 0)), {});
             if (wrong.isEmpty())
                 wrong = expect(s.manager->getCntOfEvtListShowingInListAlert() == 0, "count is not 0");
             if (wrong.isEmpty())
                 wrong = expect(s.manager->getSingleAlertContentFromEvtListShowingInListAlert().isEmpty(),
                                "alert text of an empty list");
             return wrong;
         },
         [](Scene &s) {
             // At 12:00 all three events are due, against two at 10:31.
             return expectTitles(s.manager->getEvtListShowingInListAlertFromDBWhenAlert(kToday, QTime(12, 0)),
                                 {"Pills", "Dentist", "Tom's 100%1 day"});
         }},
    };
    return ops;
}

// Log lines that tell of a failure, as every failure line of the store ends.
bool anyFailureLine()
{
    // Looks at the lines captured since the last clear(). The word "false" anywhere in a line
    // counts as a failure, so a harmless library line containing it would upset the checks on
    // reads that succeed.
    for (const QString &line : g_capture->libraryLines()) {
        if (line.contains(QLatin1String("false")))
            return true;
    }
    return false;
}

} // namespace

// Lets a Fault travel through QVariant, which addColumn and QFETCH rely on. The macro specialises
// a Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Without this rule the debug category may be silent, and every check for a logged failure
        // would find nothing.
        QLoggingCategory::setFilterRules(QStringLiteral("reminderCtrl.debug=true"));
        g_capture = std::make_unique<LogCapture>();
        // The lock here is held for the whole operation: a device's wait
        // for every statement would only make the run long.
        CEvtStore::setBusyTimeoutMs(250);
    }

    void cleanupTestCase() { g_capture.reset(); }

    void init()
    {
        // Runs before each data row. The fixed time lies between the reminders at 07:55 and 10:30,
        // and the results do not depend on the day the test is run.
        CClock::setNow(QDateTime(kToday, QTime(10, 0)));
        g_capture->clear();
    }

    void cleanup() { CClock::reset(); }

    void everyOperation_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<int>("op");
        const QList<QPair<const char *, Fault>> faults = {
            {"folder missing", Fault::FolderMissing}, {"read-only", Fault::ReadOnly},
            {"not a database", Fault::NotADatabase},  {"table dropped", Fault::TableDropped},
            {"locked", Fault::Locked},
        };
        for (const auto &fault : faults) {
            // Five faults times 26 operations give 130 rows, each with a scene of its own. Adding
            // an entry to operations() is enough to test it under every fault.
            for (int i = 0; i < operations().size(); ++i)
                QTest::addRow("%s: %s", fault.first, operations().at(i).name) << fault.second << i;
        }
    }

    void everyOperation()
    {
        QFETCH(Fault, fault);
        QFETCH(int, op);
        const Operation &operation = operations().at(op);

        Scene scene;
        // Guards the final comparison: if seeding or reading had produced nothing, an empty list
        // would later equal another empty list and the test would prove nothing.
        QCOMPARE(scene.before.size(), 6);
        QVERIFY(scene.inject(fault));
        // Another connection's write lock keeps writers out, not readers
        // of the write-ahead log.
        const bool answers = (fault == Fault::ReadOnly || fault == Fault::Locked) && !operation.writes;
        // Drops what inject() caused to be logged while opening the manager and filling the list,
        // so the checks below see only the lines of the operation itself.
        g_capture->clear();

        // Under Locked, for example, isDateHasEvt must answer as usual and goes to healthy(),
        // while addEvtInToDB must fail and goes to failed(). With the table dropped, both go to
        // failed().
        const QString wrong = answers ? operation.healthy(scene) : operation.failed(scene);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        if (answers) {
            QVERIFY2(!anyFailureLine(), qPrintable(g_capture->libraryLines().join(QLatin1Char('\n'))));
        } else {
            // Alert actions on a list the fault kept from being filled
            // have nothing to write, and so nothing to log.
            const bool alertAction = QByteArray(operation.name).endsWith("ByOper")
                                     || QByteArray(operation.name).startsWith("setAllShowing");
            // For setEvtTriggeredInDBByOper this is false with the folder missing, where the list
            // is empty, and true with the table dropped, where two entries wait to be written.
            const bool hasWork = !alertAction || scene.alertListFilled;
            if (operation.logLine && hasWork)
                QVERIFY2(g_capture->libraryLines().contains(QLatin1String(operation.logLine)),
                         qPrintable(QStringLiteral("no line \"%1\" in:\n%2")
                                        .arg(QLatin1String(operation.logLine), g_capture->libraryLines().join(QLatin1Char('\n')))));
            // Covers the operations without a fixed log line too: some line must report the
            // failure. Only delAllEvtInDB is exempt.
            if (hasWork && QByteArray(operation.name) != "delAllEvtInDB")
                QVERIFY2(anyFailureLine(), "the failure was not logged");
        }

        // The fault is lifted while the manager is still open; the manager goes next, and only
        // then are the rows read back and compared.
        const QString trace = scene.remove(fault);
        QVERIFY2(trace.isEmpty(), qPrintable(trace));
        scene.manager.reset();
        QCOMPARE(snapshot(scene.path), scene.before);

        // And the store works again once the fault is gone.
        scene.openManager();
        // A fresh manager on the restored file must read the events again, which shows that the
        // file is usable through the library and not only through sqlite3.
        QVERIFY(scene.manager->isDateHasEvt(kToday));
        QCOMPARE(titlesOf(scene.manager->GetEvtListOfSelectedDateFromDB(kToday)),
                 QStringList({"Pills", "Dentist", "Tom's 100%1 day"}));
    }

    // Opening fails cleanly where the file cannot serve, and works on a
    // read-only file that holds the table.
    void opening_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<bool>("opens");
        QTest::newRow("folder missing") << Fault::FolderMissing << false;
        QTest::newRow("not a database") << Fault::NotADatabase << false;
        QTest::newRow("read-only") << Fault::ReadOnly << true;
        // The other connection holds the write lock during this opening, so finding the existing
        // table must not depend on being able to write.
        QTest::newRow("locked") << Fault::Locked << true;
    }

    void opening()
    {
        QFETCH(Fault, fault);
        QFETCH(bool, opens);
        Scene scene;
        QVERIFY(scene.inject(fault));
        g_capture->clear();
        // A further manager beside the one inject() opened, created after the log was cleared so
        // that only its own lines are counted. Declared after the scene, it is destroyed before
        // the folder is deleted.
        CEvtManage second;
        QCOMPARE(second.creatEvtTableIfNoHave(), opens);
        if (!opens) {
            const QStringList lines = g_capture->libraryLines();
            // A failed opening must log exactly one line, and that line must name the database
            // path.
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.first().contains(scene.path), qPrintable(lines.first()));
        }
        QVERIFY(scene.remove(fault).isEmpty());
        scene.manager.reset();
        QCOMPARE(snapshot(scene.path), scene.before);
    }
};

// Runs on a QCoreApplication, so no display is needed. The moc include after it is required
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
