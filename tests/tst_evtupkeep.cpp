/*
 * Stores events at exact distances from a given day, runs the manager's overdue marking and two
 * clean-ups, and reads the table back to see what was flagged or removed. The three rules measure
 * age differently: marking uses a full day to the second, delEvtInDBDaysAgo uses blocks of 30
 * days, and DelSettingsOverDueEvent uses calendar months. They touch only one-time events, kind 0,
 * and do not emit evtDBChanged. Failures are provoked by refusing writes, renaming columns or
 * locking the file from a second connection, and the table must then be unchanged. A clean-up that
 * failed on a lock is repeated by ReminderCtrl when a date arrives.
 */
#include "CClock.h"
#include "CEvent.h"
#include "CEvtAlertTimer.h"
#include "CEvtManage.h"
#include "CEvtStore.h"
#include "ReminderCtrl.h"
#include "StatementTrace.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

#include <sqlite3.h>

// Overdue marking and the clean-ups of old one-time events. Boundaries are
// counted on the calendar by hand.
class TestEvtUpkeep : public QObject
{
    Q_OBJECT

    static QString flagOf(const TestDb &db, int id)
    {
        // value(0) turns a missing row into a null string, which matches neither "1" nor "0", so a
        // deleted event cannot pass as unmarked.
        return db.firstCells(QStringLiteral("select isOverdue from evtListTable where id = %1;").arg(id)).value(0);
    }

    static QStringList titles(const TestDb &db)
    {
        // Ordered by id so that the lists compared below follow the order of insertion.
        return db.firstCells(QStringLiteral("select title from evtListTable order by id;"));
    }

private slots:
    // Runs after failed rows too, so a clock set by one test does not reach the next.
    void cleanup() { CClock::reset(); }

    void overdueMarking_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("startTime");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("overdue");
        // curDate is 15 March 2024 throughout.
        const QDateTime ten(QDate(2024, 3, 15), QTime(10, 0, 0));
        // Seen from 15 March 10:00:00 the limit is 14 March 10:00:00, and an event must start
        // strictly before it. 09:59:59 is marked; 10:00:00 and 10:00:01 are not.
        QTest::newRow("a day and a second") << ten << "20240314" << "095959" << 0 << true;
        QTest::newRow("exactly a day") << ten << "20240314" << "100000" << 0 << false;
        QTest::newRow("a second less than a day") << ten << "20240314" << "100001" << 0 << false;
        QTest::newRow("long ago") << ten << "20230101" << "000000" << 0 << true;
        QTest::newRow("later today") << ten << "20240315" << "180000" << 0 << false;
        QTest::newRow("future") << ten << "20240320" << "090000" << 0 << false;
        // The text does not fit the yyyyMMdd form, so there is no start to compare and the row
        // stays unmarked instead of counting as very old.
        QTest::newRow("unparsable start") << ten << "2024-3-1" << "090000" << 0 << false;
        // Repeating events are not marked however old their start is, since later occurrences may
        // still be due.
        QTest::newRow("weekly a year ago") << ten << "20230315" << "090000" << 2 << false;
        QTest::newRow("daily a year ago") << ten << "20230315" << "090000" << 1 << false;
        QTest::newRow("yearly a year ago") << ten << "20230315" << "090000" << 4 << false;
        // The day is curDate, only the time of day comes from the clock.
        QTest::newRow("clock on another day")
            << QDateTime(QDate(2024, 6, 1), QTime(10, 0, 0)) << "20240314" << "100000" << 0 << false;
        // One second moves the limit to 14 March 10:00:01, so a start at 10:00:00 has now passed.
        // In the row before, a clock in June still measures from 15 March 10:00:00 and marks
        // nothing.
        QTest::newRow("clock later in the day")
            << QDateTime(QDate(2024, 3, 15), QTime(10, 0, 1)) << "20240314" << "100000" << 0 << true;
    }

    void overdueMarking()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, startDate);
        QFETCH(QString, startTime);
        QFETCH(int, kind);
        QFETCH(bool, overdue);
        CClock::setNow(now);
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("e"), kind, startDate, startTime);
        // A row flagged beforehand must keep its flag whatever happens to the row under test.
        const int already = db.insertEvent(QStringLiteral("already"), 0, QStringLiteral("20200101"),
                                           QStringLiteral("090000"), true);
        // Marking stays silent, so anything that shows the flags has to be refreshed by whoever
        // called it.
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        // True means that no step failed, not that something was marked; rows that expect no mark
        // return true as well.
        QVERIFY(db.manager->checkEvtInDBAndSetOverdue(QDate(2024, 3, 15)));
        QCOMPARE(flagOf(db, id), overdue ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(flagOf(db, already), QStringLiteral("1"));
        QCOMPARE(changed.count(), 0);
    }

    void overdueMarkingStopsAtTheFirstFailure()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
        TestDb db;
        const int first = db.insertEvent(QStringLiteral("first"), 0, QStringLiteral("20240101"));
        const int second = db.insertEvent(QStringLiteral("second"), 0, QStringLiteral("20240102"));
        const int third = db.insertEvent(QStringLiteral("third"), 0, QStringLiteral("20240103"));
        // Only the update of the second row is refused. The first has already been updated by
        // then, which is what makes the rollback observable.
        QVERIFY(db.refuse(QStringLiteral("update"), QStringLiteral("abort"), QStringLiteral("when old.title = 'second'")));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::checkEvtInDBAndSetOverdue()-->>edit evt in db false");
        QVERIFY(!db.manager->checkEvtInDBAndSetOverdue(QDate(2024, 3, 15)));
        // The marks stand or fall together: the first one goes back too.
        QCOMPARE(flagOf(db, first), QStringLiteral("0"));
        QCOMPARE(flagOf(db, second), QStringLiteral("0"));
        QCOMPARE(flagOf(db, third), QStringLiteral("0"));

        // The search for one-time events filters on repeatSet, so without that column the read
        // fails before any update is tried.
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column repeatSet to gone;")));
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::checkEvtInDBAndSetOverdue()-->>read evt where repeat = EVERY_NEVER from db false");
        QVERIFY(!db.manager->checkEvtInDBAndSetOverdue(QDate(2024, 3, 15)));
    }

    // However many rows pass at once (a week off), they land in one commit;
    // a refused update leaves every row as it was.
    void overdueMarkingCommitsOnce_data()
    {
        // Number of one-time events that are already more than a day old when marking runs.
        QTest::addColumn<int>("passed");
        QTest::addColumn<int>("refusedAt"); // 0: none refused
        QTest::addColumn<int>("commits");
        // With nothing to mark, no transaction is committed, so a routine check does not write to
        // the file.
        QTest::newRow("nothing passed") << 0 << 0 << 0;
        QTest::newRow("one") << 1 << 0 << 1;
        QTest::newRow("53 after a week off") << 53 << 0 << 1;
        QTest::newRow("the 20th of 53 refused") << 53 << 20 << 0;
    }

    void overdueMarkingCommitsOnce()
    {
        QFETCH(int, passed);
        QFETCH(int, refusedAt);
        QFETCH(int, commits);
        CClock::setNow(QDateTime(QDate(2024, 3, 15), QTime(10, 0, 0)));
        // Constructed ahead of the database and therefore destroyed after it, so it covers the
        // connection's whole life.
        StatementTrace trace;
        TestDb db;
        // The 53rd start is 20 January plus 52 days, 12 March, which is still two days before the
        // limit.
        QVector<int> ids;
        // Daily starts from 20 January on: all before 14 March 10:00.
        for (int i = 0; i < passed; ++i)
            ids << db.insertEvent(QStringLiteral("p%1").arg(i + 1), 0,
                                  QDate(2024, 1, 20).addDays(i).toString(QStringLiteral("yyyyMMdd")));
        // A control row in the future, which must stay unmarked even in a batch that succeeds.
        const int later = db.insertEvent(QStringLiteral("later"), 0, QStringLiteral("20240316"));
        if (refusedAt > 0)
            QVERIFY(db.refuse(QStringLiteral("update"), QStringLiteral("abort"),
                              QStringLiteral("when old.title = 'p%1'").arg(refusedAt)));
        // Empties the trace, so commits and updates made while filling the table are not counted.
        trace.take();
        if (refusedAt > 0)
            QTest::ignoreMessage(QtDebugMsg, "CEvtManage::checkEvtInDBAndSetOverdue()-->>edit evt in db false");
        QCOMPARE(db.manager->checkEvtInDBAndSetOverdue(QDate(2024, 3, 15)), refusedAt == 0);
        const QStringList ran = trace.take();
        // Anchored at the start of the statement, so the word inside some other text does not
        // count.
        QCOMPARE(int(ran.filter(QRegularExpression(QStringLiteral("^COMMIT"))).size()), commits);
        // The refused update appears in the trace too: with the 20th refused, 20 updates are seen,
        // and the other 33 are not attempted.
        QCOMPARE(int(ran.filter(QStringLiteral("update evtListTable set isOverdue='1'")).size()),
                 refusedAt > 0 ? refusedAt : passed);
        // After a refusal the 19 rows updated before it must read 0 again, as the rollback covers
        // the whole batch.
        for (int i = 0; i < passed; ++i)
            QCOMPARE(flagOf(db, ids.at(i)), refusedAt == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(flagOf(db, later), QStringLiteral("0"));
    }

    // A month counts as 30 days here, and the age must exceed months times 30. The overdue flag
    // plays no part.
    void daysAgo_data()
    {
        QTest::addColumn<int>("months");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<bool>("overdue");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("deleted");
        // curDate 15 March 2024; February has 29 days.
        QTest::newRow("31 days, one month") << 1 << "20240213" << false << 0 << true;
        // From 13 February there are 16 days to the 29th and 15 more to 15 March, 31 in all. That
        // is over 30, so the row goes, flagged or not.
        QTest::newRow("31 days, overdue") << 1 << "20240213" << true << 0 << true;
        QTest::newRow("30 days kept") << 1 << "20240214" << false << 0 << false;
        // 17 days left in January, 29 in February and 15 in March make 61, one more than two
        // months of 30. A day later the age is exactly 60 and the row is kept.
        QTest::newRow("61 days, two months") << 2 << "20240114" << false << 0 << true;
        QTest::newRow("60 days kept") << 2 << "20240115" << true << 0 << false;
        // With zero months the limit is 0 days: yesterday has age 1 and goes, today has age 0 and
        // stays.
        QTest::newRow("zero months, yesterday") << 0 << "20240314" << false << 0 << true;
        QTest::newRow("zero months, today") << 0 << "20240315" << false << 0 << false;
        QTest::newRow("future") << 0 << "20240401" << false << 0 << false;
        // A start that cannot be parsed has no age, so the row is kept rather than deleted.
        QTest::newRow("unparsable start") << 0 << "2024-1-1" << false << 0 << false;
        QTest::newRow("weekly a year ago") << 1 << "20230315" << true << 2 << false;
        QTest::newRow("monthly a year ago") << 1 << "20230315" << false << 3 << false;
    }

    void daysAgo()
    {
        QFETCH(int, months);
        QFETCH(QString, startDate);
        QFETCH(bool, overdue);
        QFETCH(int, kind);
        QFETCH(bool, deleted);
        CClock::setNow(QDateTime(QDate(2030, 1, 1), QTime(12, 0))); // curDate rules, not the clock
        TestDb db;
        db.insertEvent(QStringLiteral("e"), kind, startDate, QStringLiteral("090000"), overdue);
        // Age 0 is not above any limit used here, so this row must survive each run.
        db.insertEvent(QStringLiteral("today"), 0, QStringLiteral("20240315"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        QVERIFY(db.manager->delEvtInDBDaysAgo(QDate(2024, 3, 15), months));
        QCOMPARE(titles(db), deleted ? QStringList{"today"} : (QStringList{"e", "today"}));
        QCOMPARE(changed.count(), 0);
    }

    // The stored 2020 event is old enough to be deleted, so a count that stays at 2 shows that the
    // failure prevented it.
    void daysAgoFailures()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("old"), 0, QStringLiteral("20200101"));
        db.insertEvent(QStringLiteral("today"), 0, QStringLiteral("20240315"));

        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::delEvtInDBDaysAgo()-->>month count out of range");
        // A negative count would move the limit past curDate and take in today's events, so it is
        // rejected before anything is deleted.
        QVERIFY(!db.manager->delEvtInDBDaysAgo(QDate(2024, 3, 15), -1));
        QCOMPARE(db.count(), 2);

        QVERIFY(db.refuse(QStringLiteral("delete")));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::delEvtInDBDaysAgo()-->>delete evt from db false");
        QVERIFY(!db.manager->delEvtInDBDaysAgo(QDate(2024, 3, 15), 1));
        QCOMPARE(db.count(), 2);

        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column repeatSet to gone;")));
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::delEvtInDBDaysAgo()-->>read evt where repeat = EVERY_NEVER from db false");
        QVERIFY(!db.manager->delEvtInDBDaysAgo(QDate(2024, 3, 15), 1));
    }

    // Here months are real calendar months. When the target month is too short for the day, its
    // last day is used, and the cut-off day itself is kept.
    void settingsCutOff_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("cutOff");
        QTest::newRow("3 from 20 May") << QDate(2024, 5, 20) << 3 << QDate(2024, 2, 20);
        QTest::newRow("5 from 10 March") << QDate(2024, 3, 10) << 5 << QDate(2023, 10, 10);
        QTest::newRow("3 from 10 March") << QDate(2024, 3, 10) << 3 << QDate(2023, 12, 10);
        QTest::newRow("2 from 10 March") << QDate(2024, 3, 10) << 2 << QDate(2024, 1, 10);
        QTest::newRow("12 from 10 March") << QDate(2024, 3, 10) << 12 << QDate(2023, 3, 10);
        QTest::newRow("0 is today") << QDate(2024, 3, 10) << 0 << QDate(2024, 3, 10);
        // There is no 31 February, so the cut-off becomes the 29th in 2024 and the 28th in 2023.
        QTest::newRow("1 from 31 March, leap year") << QDate(2024, 3, 31) << 1 << QDate(2024, 2, 29);
        QTest::newRow("1 from 31 March, common year") << QDate(2023, 3, 31) << 1 << QDate(2023, 2, 28);
        QTest::newRow("1 from 31 May") << QDate(2024, 5, 31) << 1 << QDate(2024, 4, 30);
        QTest::newRow("2 from 31 December") << QDate(2024, 12, 31) << 2 << QDate(2024, 10, 31);
        // Ten months back from January crosses into 2023; March has 31 days, so the day stays as
        // it is.
        QTest::newRow("10 from 31 January") << QDate(2024, 1, 31) << 10 << QDate(2023, 3, 31);
        QTest::newRow("12 from 29 February") << QDate(2024, 2, 29) << 12 << QDate(2023, 2, 28);
    }

    void settingsCutOff()
    {
        QFETCH(QDate, today);
        QFETCH(int, months);
        QFETCH(QDate, cutOff);
        // Unlike the other two operations this one is given no date, so today has to come from the
        // clock.
        CClock::setNow(QDateTime(today, QTime(12, 0)));
        TestDb db;
        // The two flagged rows sit on either side of midnight: 23:59:59 on the day before the
        // cut-off goes, 00:00:00 on the cut-off day stays. For 3 months from 20 May these are 19
        // and 20 February.
        const QString before = cutOff.addDays(-1).toString(QStringLiteral("yyyyMMdd"));
        const QString on = cutOff.toString(QStringLiteral("yyyyMMdd"));
        db.insertEvent(QStringLiteral("before"), 0, before, QStringLiteral("235959"), true);
        db.insertEvent(QStringLiteral("on"), 0, on, QStringLiteral("000000"), true);
        // As old as the deleted row but not flagged: age alone is not enough for this clean-up.
        db.insertEvent(QStringLiteral("before, not overdue"), 0, before, QStringLiteral("090000"), false);
        // Flagged and very old, yet repeating, so the kind protects it.
        db.insertEvent(QStringLiteral("weekly, flagged"), 2, QStringLiteral("20000105"), QStringLiteral("090000"), true);
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        // Returns nothing to check, so success is judged by the rows that remain.
        db.manager->DelSettingsOverDueEvent(months);
        QCOMPARE(titles(db), (QStringList{"on", "before, not overdue", "weekly, flagged"}));
        QCOMPARE(changed.count(), 0);
    }

    // Counts from 0 to 12 are accepted, so 13 and -1 are the nearest values outside; the huge one
    // must be refused in the same way.
    void settingsRefusesOtherCounts_data()
    {
        QTest::addColumn<int>("months");
        QTest::newRow("13") << 13;
        QTest::newRow("-1") << -1;
        QTest::newRow("huge") << 1000000;
    }

    void settingsRefusesOtherCounts()
    {
        QFETCH(int, months);
        CClock::setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        TestDb db;
        // Flagged and old enough for any accepted count, so its survival shows that the request
        // was refused and not clamped to 12.
        db.insertEvent(QStringLiteral("ancient"), 0, QStringLiteral("20000101"), QStringLiteral("090000"), true);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::DelSettingsOverDueEvent()-->>month count out of range");
        db.manager->DelSettingsOverDueEvent(months);
        QCOMPARE(db.count(), 1);
    }

    void settingsReadFailure()
    {
        CClock::setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        TestDb db;
        // Overdue for years: a clean-up that could read would take it.
        db.insertEvent(QStringLiteral("ancient"), 0, QStringLiteral("20000101"), QStringLiteral("090000"), true);
        // The clean-up selects by isOverdue, so it can no longer tell which rows qualify and must
        // delete none.
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column isOverdue to gone;")));
        QTest::ignoreMessage(QtDebugMsg,
                             "CEvtManage::DelSettingsOverDueEvent()-->>read evt where repeat = EVERY_NEVER from db false");
        db.manager->DelSettingsOverDueEvent(1);
        QCOMPARE(db.firstCells(QStringLiteral("select title from evtListTable;")), QStringList{"ancient"});
    }

    // A clean-up that met a lock held past the busy timeout is owed: the
    // controller runs it at the next date report or new day. Nothing the
    // clean-up must keep goes, either way, and nothing runs twice.
    void settingsCleanUpAfterALock_data()
    {
        QTest::addColumn<bool>("dayChange"); // else a date report of the same day
        QTest::newRow("next date report") << false;
        QTest::newRow("next day") << true;
    }

    void settingsCleanUpAfterALock()
    {
        QFETCH(bool, dayChange);
        CClock::setNow(QDateTime(QDate(2024, 3, 10), QTime(12, 0)));
        // The timeout is a static setting shared by later tests, so the old value is kept and put
        // back at the end. 50 ms keeps the waits on the lock short.
        const int busyTimeout = CEvtStore::busyTimeoutMs();
        CEvtStore::setBusyTimeoutMs(50);
        TestDb db;
        db.insertEvent(QStringLiteral("ancient, overdue"), 0, QStringLiteral("20000101"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("recent, overdue"), 0, QStringLiteral("20240301"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("ancient, not overdue"), 0, QStringLiteral("20000102"), QStringLiteral("090000"), false);
        db.insertEvent(QStringLiteral("weekly, flagged"), 2, QStringLiteral("20000105"), QStringLiteral("090000"), true);
        const QStringList all = titles(db);
        // One month before 10 March is 10 February, so the event of 1 March is too recent; on 11
        // March the limit moves by just one day and the result is the same.
        const QStringList kept{"recent, overdue", "ancient, not overdue", "weekly, flagged"};
        ReminderCtrl ctrl;
        // Gives the controller its date before the lock is taken, so that the later report of the
        // same day is a repeat and not a first one.
        ctrl.SetDateAndTime(2024, 3, 10);

        // A second connection to the same file plays the part of another program holding the
        // database.
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path).constData(), &other), SQLITE_OK);
        // The exclusive transaction keeps the manager from even reading, so its clean-up fails at
        // the first step.
        QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr), SQLITE_OK);
        const char failure[] = "CEvtManage::DelSettingsOverDueEvent()-->>read evt where repeat = EVERY_NEVER from db false";
        QTest::ignoreMessage(QtDebugMsg, failure);
        ctrl.DelSettingsOverDueEvent(1);
        // Still locked at the next chance: owed again, nothing touched.
        QTest::ignoreMessage(QtDebugMsg, failure);
        // A date report triggers the owed clean-up even though the day has not changed. It fails
        // on the lock again and has to stay owed.
        ctrl.SetDateAndTime(2024, 3, 10);
        // Ends the transaction and frees the lock; nothing was written in it, so the rows are
        // unchanged.
        QCOMPARE(sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        QCOMPARE(titles(db), all);

        if (dayChange) {
            // The clock moves first because the argument below is read from it.
            CClock::setNow(QDateTime(QDate(2024, 3, 11), QTime(0, 0, 1)));
            // Calls curDateChanged by name on the controller's timer, so the test does not have to
            // wait for midnight.
            QVERIFY(QMetaObject::invokeMethod(ctrl.alertTimer(), "curDateChanged", Q_ARG(QDate, CClock::today())));
        } else {
            ctrl.SetDateAndTime(2024, 3, 10);
        }
        QCOMPARE(titles(db), kept);

        // Done once: a row that becomes old enough later waits for the next request.
        db.insertEvent(QStringLiteral("another, overdue"), 0, QStringLiteral("20000103"), QStringLiteral("090000"), true);
        // The new row already qualifies and the date is later, yet it stays: the success above
        // cleared what was owed, and a date report alone starts no clean-up.
        ctrl.SetDateAndTime(2024, 3, 12);
        QCOMPARE(titles(db), kept + QStringList{"another, overdue"});
        CEvtStore::setBusyTimeoutMs(busyTimeout);
    }

    void printEvtList()
    {
        TestDb db;
        // Has the manager as parent, so it is deleted together with it and needs no cleanup here.
        auto *e = new CEvent(db.manager.get());
        e->setIndexOfEvtInDB(42);
        // The %1 belongs to the title and must be printed as it is; passing the title through a
        // later arg() call would replace it.
        e->setEvtTitle(QStringLiteral("看牙医 %1"));
        e->setEvtContent(QStringLiteral("bring the card"));
        e->setRemindDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 30, 5)));
        e->setStartDateTime(QDateTime(QDate(2024, 3, 15), QTime(9, 30, 5)));
        e->setIsOverdue(true);
        e->setAlartMinsBeforeEvt(1440);
        e->setRepeatSet(3);
        e->setTriggeredDateOfRepeatEvt(QDate(2024, 3, 13));
        e->setRemindAgainDateTime(QDateTime(QDate(2024, 3, 14), QTime(9, 40, 0)));
        e->setStartDateOfRepeatEvtBy(QDate(2024, 4, 15));
        // The null entry sits at index 0, so the printed index must be 1: skipping an entry does
        // not renumber those after it.
        QList<QObject *> list{nullptr, e};

        // Title and content come on lines of their own, without the prefix. IsTriggered was not
        // set above and prints its default, 0.
        const char *lines[] = {
            "CEvtManage::printEvtListForTest()-->>list.at(1):-->>",
            "CEvtManage::printEvtListForTest()-->>evt.IndexOfEvtInDB:42-->>",
            "CEvtManage::printEvtListForTest()-->>evt.title:",
            "看牙医 %1",
            "CEvtManage::printEvtListForTest()-->>evt.content:",
            "bring the card",
            "CEvtManage::printEvtListForTest()-->>evt.remindDateTime:2024-03-14 09:30:05-->>",
            "CEvtManage::printEvtListForTest()-->>evt.startDateTime:2024-03-15 09:30:05-->>",
            "CEvtManage::printEvtListForTest()-->>evt.IsOverdue:1-->>",
            "CEvtManage::printEvtListForTest()-->>evt.IsTriggered:0-->>",
            "CEvtManage::printEvtListForTest()-->>evt.AlartMinsBeforeEvt:1440-->>",
            "CEvtManage::printEvtListForTest()-->>evt.RepeatSet:3-->>",
            "CEvtManage::printEvtListForTest()-->>evt.TriggeredDate:2024-03-13-->>",
            "CEvtManage::printEvtListForTest()-->>evt.AgainRemindDate:2024-03-14-->>",
            "CEvtManage::printEvtListForTest()-->>evt.AgainRemindTime:09:40:00-->>",
            "CEvtManage::printEvtListForTest()-->>evt.StartDateOfEveryXEvt:2024-04-15-->>",
        };
        for (const char *line : lines)
            QTest::ignoreMessage(QtDebugMsg, line);
        db.manager->printEvtListForTest(&list); // the null entry is skipped
        // A null list is accepted and ends the call without touching any entry.
        db.manager->printEvtListForTest(nullptr);
    }
};

// No window system is required; a QCoreApplication is enough for the signals used here.
QTEST_GUILESS_MAIN(TestEvtUpkeep)
#include "tst_evtupkeep.moc"
