/*
 * Tests when a reminder is due. The first tests put single events to CDueReminder::dueOn, which
 * answers for one event and one day whether an alert is due, at what moment, and which occurrence
 * it stands for. The later ones store rows through TestDb and ask CEvtManage for the alerts of a
 * day, so the SQL statements, the sort order and the events handed out are held against that same
 * rule. Tests that depend on the present time pin it with CClock, and cleanup releases the pin
 * after them.
 */
#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtRecord.h"
#include "EventLists.h"
#include "LunarRepeatOracle.h"
#include "RowBuilders.h"
#include "TestDates.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

#include <limits>
#include <memory>

// QtTest runs the private slots in the order they are declared, and a slot ending in _data fills
// the table for the slot of the same name. The helper above the slots is not run as a test.
class TestDueReminder : public QObject
{
    Q_OBJECT

    // A row due on 4 March 2024 at the given again-remind time.
    static QStringList oneTimeRowAt(const QString &title, const QString &againTime)
    {
        QStringList row = freshRow(title, CEvent::EVERY_NEVER, at(2024, 3, 4, 12, 0), 5);
        // CEvtRecord numbers the table's columns with id as 0. A row to insert has no id, so each
        // text sits one place below its column number.
        row[CEvtRecord::AgainRemindTime - 1] = againTime;
        return row;
    }

private slots:
    // Runs after each test and each data row, also when a check failed and the test returned
    // early, so a pinned time does not reach the next test.
    void cleanup() { CClock::reset(); }

    // Each row describes one event's stored state and the day that is asked about. The kinds are 0
    // one-time, 1 daily, 2 weekly, 3 monthly, 4 yearly, 5 lunar monthly and 6 lunar yearly; the
    // expected occurrence counts only when the moment is valid.
    void dueRule_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("remind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("again");
        QTest::addColumn<QDate>("served"); // triggeredDate
        QTest::addColumn<bool>("flagged"); // isTriggered
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QDateTime>("moment"); // null: not due
        QTest::addColumn<QDate>("occurrence");

        // 4 March 2024 is a Monday. A served date of sun, the day before the first alert, means
        // that nothing has been served yet.
        const QDate mon(2024, 3, 4), tue(2024, 3, 5), sun(2024, 3, 3);
        const QDateTime r0 = at(2024, 3, 4, 9, 0), s0 = at(2024, 3, 4, 9, 5);
        QTest::newRow("one-time on its again-remind date") << 0 << r0 << s0 << r0 << sun << false << mon << r0 << mon;
        QTest::newRow("one-time acknowledged") << 0 << r0 << s0 << r0 << sun << true << mon << QDateTime() << QDate();
        // A one-time event is due on the date of its again-remind moment, not on the date it was
        // first to remind. Snoozed to 00:05 on the 5th it is silent on the 4th, and the alert on
        // the 5th still stands for the occurrence on the 4th.
        QTest::newRow("one-time snoozed past midnight, not today")
            << 0 << r0 << s0 << at(2024, 3, 5, 0, 5) << sun << false << mon << QDateTime() << QDate();
        QTest::newRow("one-time snoozed past midnight, tomorrow")
            << 0 << r0 << s0 << at(2024, 3, 5, 0, 5) << sun << false << tue << at(2024, 3, 5, 0, 5) << mon;

        QTest::newRow("daily served today") << 1 << r0 << s0 << r0 << mon << false << mon << QDateTime() << QDate();
        // For repeating kinds the served date decides, not the flag. The same flag silences the
        // one-time event above, since that has no further occurrence to alert for.
        QTest::newRow("daily, triggered flag plays no part")
            << 1 << r0 << s0 << r0 << sun << true << mon << r0 << mon;
        QTest::newRow("daily before its first alert day")
            << 1 << r0 << s0 << r0 << sun << false << sun << QDateTime() << QDate();
        // The again-remind moment still holds 4 March here, so the expected moment has to be built
        // from the day asked about and the remind time of day: 11 March at 09:00.
        QTest::newRow("daily a week on, at the remind time")
            << 1 << r0 << s0 << r0 << QDate(2024, 3, 10) << false << QDate(2024, 3, 11) << at(2024, 3, 11, 9, 0)
            << QDate(2024, 3, 11);
        // Snoozed again after "acknowledge all" kept the entry.
        QTest::newRow("pending snooze after an acknowledgement")
            << 1 << r0 << s0 << at(2024, 3, 11, 9, 10) << QDate(2024, 3, 11) << false << QDate(2024, 3, 11)
            << at(2024, 3, 11, 9, 10) << QDate(2024, 3, 11);
        // A day has one entry at most. The alert of 10 March at 23:53 was snoozed to 00:03 on the
        // 11th, so the 11th gives that moment with the 10th as its occurrence, and not its own
        // alert at 23:53.
        QTest::newRow("snooze of the day before stands in for today's alert")
            << 1 << at(2024, 3, 4, 23, 53) << at(2024, 3, 4, 23, 58) << at(2024, 3, 11, 0, 3) << QDate(2024, 3, 9)
            << false << QDate(2024, 3, 11) << at(2024, 3, 11, 0, 3) << QDate(2024, 3, 10);
        // The snooze to 00:05 on the 12th is still ahead, so the 11th stays silent although its
        // regular alert at 09:00 has not been served.
        QTest::newRow("snooze to tomorrow hides today's alert")
            << 1 << r0 << s0 << at(2024, 3, 12, 0, 5) << QDate(2024, 3, 10) << false << QDate(2024, 3, 11)
            << QDateTime() << QDate();
        // The snoozed moment on the 10th has gone by and lies before the day asked about. It no
        // longer counts, and the 11th gets its regular alert at 09:00.
        QTest::newRow("stale snooze yields to the regular alert")
            << 1 << r0 << s0 << at(2024, 3, 10, 9, 10) << QDate(2024, 3, 9) << false << QDate(2024, 3, 11)
            << at(2024, 3, 11, 9, 0) << QDate(2024, 3, 11);

        // Weekly, Tuesday start, alerted 1440 minutes ahead on Mondays.
        const QDateTime rw = at(2024, 3, 4, 9, 30), sw = at(2024, 3, 5, 9, 30);
        // The weekday that counts is the start's, shifted back by the lead. Monday 11 March plus
        // one day is Tuesday the 12th, which is the occurrence.
        QTest::newRow("weekly a day ahead, on the Monday")
            << 2 << rw << sw << rw << sun << false << QDate(2024, 3, 11) << at(2024, 3, 11, 9, 30)
            << QDate(2024, 3, 12);
        QTest::newRow("weekly a day ahead, not on the start weekday")
            << 2 << rw << sw << rw << sun << false << QDate(2024, 3, 12) << QDateTime() << QDate();
        // Here the lead is not added to the day. The alert of Monday the 11th was moved to 00:05
        // on Tuesday, and it still stands for the start on that Tuesday, the 12th, not for the
        // 13th.
        QTest::newRow("weekly snoozed from Monday into Tuesday")
            << 2 << rw << sw << at(2024, 3, 12, 0, 5) << sun << false << QDate(2024, 3, 12) << at(2024, 3, 12, 0, 5)
            << QDate(2024, 3, 12);
        // An alert setting outside the five: two days ahead.
        QTest::newRow("weekly two days ahead")
            << 2 << at(2024, 3, 4, 9, 0) << at(2024, 3, 6, 9, 0) << at(2024, 3, 4, 9, 0) << sun << false
            << QDate(2024, 3, 11) << at(2024, 3, 11, 9, 0) << QDate(2024, 3, 13);

        // 29 April plus one day is the 30th, and April has no 31st. The month is skipped; the
        // occurrence does not move to its last day.
        QTest::newRow("monthly on the 31st, a day ahead, in April")
            << 3 << at(2024, 1, 30, 9, 30) << at(2024, 1, 31, 9, 30) << at(2024, 1, 30, 9, 30) << QDate(2024, 1, 29)
            << false << QDate(2024, 4, 29) << QDateTime() << QDate();
        // The alert day's number changes from month to month: 31 January before 1 February, but 29
        // February before 1 March. The rule therefore has to find the occurrence first and cannot
        // compare the day with the remind date's number.
        QTest::newRow("monthly on the 1st, a day ahead, on 29 February")
            << 3 << at(2024, 1, 31, 9, 30) << at(2024, 2, 1, 9, 30) << at(2024, 1, 31, 9, 30) << QDate(2024, 1, 30)
            << false << QDate(2024, 2, 29) << at(2024, 2, 29, 9, 30) << QDate(2024, 3, 1);
        QTest::newRow("yearly on 29 February in a common year")
            << 4 << at(2024, 2, 29, 9, 0) << at(2024, 2, 29, 9, 5) << at(2024, 2, 29, 9, 0) << QDate(2024, 2, 28)
            << false << QDate(2025, 2, 28) << QDateTime() << QDate();
        // The years 2025 to 2027 have no 29 February, so the latest occurrence before the snoozed
        // moment is still the one of 2024, more than three years back.
        QTest::newRow("yearly snoozed long after a 29 February")
            << 4 << at(2024, 2, 29, 9, 0) << at(2024, 2, 29, 9, 5) << at(2027, 6, 1, 9, 0) << QDate(2024, 2, 29)
            << false << QDate(2027, 6, 1) << at(2027, 6, 1, 9, 0) << QDate(2024, 2, 29);

        // Lunar yearly from the first day of leap month 2 (2023-03-22), a day
        // ahead: 2024 has no leap month 2, so the regular one counts.
        const QDateTime ry = at(2023, 3, 21, 0, 2), sy = at(2023, 3, 22, 0, 2);
        QTest::newRow("lunar yearly a day ahead, in a year without the leap month")
            << 6 << ry << sy << ry << QDate(2023, 3, 20) << false << QDate(2024, 3, 9) << at(2024, 3, 9, 0, 2)
            << QDate(2024, 3, 10);
        QTest::newRow("lunar yearly a day ahead, not on the occurrence itself")
            << 6 << ry << sy << ry << QDate(2023, 3, 20) << false << QDate(2024, 3, 10) << QDateTime() << QDate();
        QTest::newRow("lunar yearly served on its alert day")
            << 6 << ry << sy << ry << QDate(2024, 3, 9) << false << QDate(2024, 3, 9) << QDateTime() << QDate();
        // Lunar monthly from day 30 (2023-01-21), 5 minutes before 00:02: the
        // alert is the evening before; month 1 of 2023 has 29 days.
        const QDateTime rm = at(2023, 1, 20, 23, 57), sm = at(2023, 1, 21, 0, 2);
        // Unlike the monthly kind, a lunar month without day 30 uses its last day. Month 1 runs
        // from 22 January to 19 February 2023, so day 29 on the 19th is the occurrence and the
        // alert comes at 23:57 on the 18th.
        QTest::newRow("lunar monthly from day 30, on the last day of a 29-day month")
            << 5 << rm << sm << rm << QDate(2023, 1, 19) << false << QDate(2023, 2, 18) << at(2023, 2, 18, 23, 57)
            << QDate(2023, 2, 19);
        QTest::newRow("lunar monthly snoozed past midnight")
            << 5 << rm << sm << at(2023, 2, 19, 0, 4) << QDate(2023, 1, 19) << false << QDate(2023, 2, 19)
            << at(2023, 2, 19, 0, 4) << QDate(2023, 2, 19);
        QTest::newRow("lunar monthly, the triggered flag plays no part")
            << 5 << rm << sm << rm << QDate(2023, 1, 19) << true << QDate(2023, 3, 20) << at(2023, 3, 20, 23, 57)
            << QDate(2023, 3, 21);

        // The last three rows hold input the rule cannot work with: a kind above 6, an event
        // without a remind moment, and a null day. All three must come back as not due.
        QTest::newRow("unknown repeat kind") << 7 << r0 << s0 << r0 << sun << false << mon << QDateTime() << QDate();
        QTest::newRow("no remind date") << 1 << QDateTime() << s0 << r0 << sun << false << mon << QDateTime()
                                        << QDate();
        QTest::newRow("invalid day") << 1 << r0 << s0 << r0 << sun << false << QDate() << QDateTime() << QDate();
    }

    void dueRule()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, remind);
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, again);
        QFETCH(QDate, served);
        QFETCH(bool, flagged);
        QFETCH(QDate, day);
        QFETCH(QDateTime, moment);
        QFETCH(QDate, occurrence);

        CEvent e;
        e.setRepeatSet(kind);
        e.setRemindDateTime(remind);
        e.setStartDateTime(start);
        e.setRemindAgainDateTime(again);
        e.setTriggeredDateOfRepeatEvt(served);
        e.setIsTriggered(flagged);
        const CDueReminder::Entry entry = CDueReminder::dueOn(e, day);
        // A null moment in the row means not due. Moment and occurrence are compared just for due
        // entries, as nothing is asked of them otherwise.
        QCOMPARE(entry.due, moment.isValid());
        if (entry.due) {
            QCOMPARE(entry.moment, moment);
            QCOMPARE(entry.occurrence, occurrence);
        }
    }

    void lunarDueDaysOverYears_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("mins");
        // The first day of leap month 2 and of the regular month 2 before
        // it (2042 has a leap month 2 again, the years between have none),
        // and a day 30.
        for (const QDate &d : {QDate(2023, 3, 22), QDate(2023, 2, 20), QDate(2023, 1, 21)}) {
            for (int kind : {5, 6}) {
                // The two times lie on either side of midnight, so that five minutes give both
                // leads: 00:02 reminds at 23:57 the day before, 23:58 at 23:53 on the same day.
                // With 1440 minutes the alert is a day ahead for both.
                for (const QTime &t : {QTime(0, 2), QTime(23, 58)}) {
                    for (int mins : {5, 1440}) {
                        QTest::addRow("kind %d from %s %s, %d minutes", kind, qPrintable(d.toString(Qt::ISODate)),
                                      qPrintable(t.toString(QStringLiteral("hh:mm"))), mins)
                            << kind << QDateTime(d, t) << mins;
                    }
                }
            }
        }
    }

    // A lunar event is due on d, at its remind time of day, when d + lead
    // is one of its occurrences, worked out from the lunar month lengths.
    void lunarDueDaysOverYears()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(int, mins);
        CEvent e;
        e.setRepeatSet(kind);
        e.setStartDateTime(start);
        e.setRemindDateTime(start.addSecs(-60 * mins));
        e.setRemindAgainDateTime(e.getRemindDateTime());
        // Marks the day before the first alert as the last one served, so that no alert of the
        // range is held back as already given.
        e.setTriggeredDateOfRepeatEvt(e.getRemindDateTime().date().addDays(-1));
        const QDateTime remind = e.getRemindDateTime();
        // The lead is counted in calendar days between the two dates, not in minutes: five minutes
        // before 00:02 make a lead of 1.
        const int lead = int(remind.date().daysTo(start.date()));
        QCOMPARE(lead, (mins == 1440 || start.time() == QTime(0, 2)) ? 1 : 0);

        const QDate from(2022, 12, 1), to(2045, 12, 31);
        QMap<QDate, QDate> expected; // alert day -> occurrence
        // Occurrences are looked up to lead days past the end. Otherwise an occurrence on 1
        // January 2046, whose alert falls on 31 December 2045, would be missing from the expected
        // days.
        for (const QDate &o : LunarRepeatOracle::occurrences(kind, start.date(), from, to.addDays(lead)))
            expected.insert(o.addDays(-lead), o);
        // Guards against an oracle that returns too little, since the loop would then compare next
        // to nothing. The years 2023 to 2045 give 23 yearly occurrences, and more than twelve
        // lunar months fall into each year.
        QVERIFY(expected.size() >= (kind == 5 ? 280 : 23));
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const CDueReminder::Entry entry = CDueReminder::dueOn(e, d);
            QVERIFY2(entry.due == expected.contains(d), qPrintable(d.toString(Qt::ISODate)));
            if (entry.due) {
                QCOMPARE(entry.moment, QDateTime(d, remind.time()));
                QCOMPARE(entry.occurrence, expected.value(d));
            }
        }
    }

    // Equal times keep the order of the reads: daily, weekly, monthly,
    // yearly, one-time, lunar monthly, lunar yearly.
    void dueListIsOrderedByTimeThenKind()
    {
        TestDb db;
        const QDate mon(2024, 3, 4);
        // Start 08:05, alert 5 minutes: due 08:00 on Monday 4 March 2024.
        const QDateTime s(mon, QTime(8, 5));
        // The rows go in against the expected order: one-time before yearly, monthly, weekly and
        // daily, and lunar yearly before lunar monthly. A list that merely followed the ids would
        // fail.
        db.insertRow(freshRow(QStringLiteral("once 09"), 0, s.addSecs(3600), 5));
        db.insertRow(freshRow(QStringLiteral("once 08"), 0, s, 5));
        db.insertRow(freshRow(QStringLiteral("yearly 08"), 4, s.addYears(-1), 5));
        db.insertRow(freshRow(QStringLiteral("monthly 08"), 3, s.addMonths(-1), 5));
        db.insertRow(freshRow(QStringLiteral("weekly 08"), 2, s.addDays(-7), 5));
        db.insertRow(freshRow(QStringLiteral("daily 08"), 1, s.addDays(-2), 5));
        db.insertRow(freshRow(QStringLiteral("daily 07"), 1, s.addDays(-1).addSecs(-3600), 5));
        // Lunar 2024-01-24: one lunar month and one lunar year back.
        db.insertRow(freshRow(QStringLiteral("lunar yearly 08"), 6, QDateTime(QDate(2023, 2, 14), s.time()), 5));
        db.insertRow(freshRow(QStringLiteral("lunar monthly 08"), 5, QDateTime(QDate(2024, 2, 3), s.time()), 5));
        CClock::setNow(QDateTime(mon, QTime(6, 0)));

        const QList<QObject *> due = db.manager->getNeedRemindEvtListFromDBOfCurDate(mon);
        QCOMPARE(titlesOf(due), (QStringList{"daily 07", "daily 08", "weekly 08", "monthly 08", "yearly 08",
                                             "once 08", "lunar monthly 08", "lunar yearly 08", "once 09"}));
        // Each entry is due today and stands for today's occurrence.
        for (QObject *o : due) {
            auto *e = qobject_cast<CEvent *>(o);
            // Most starts lie days to a year back, so these dates cannot come straight from the
            // row. The due list writes today's moment and occurrence into the events it hands out,
            // one-time events included.
            QCOMPARE(e->getRemindAgainDateTime().date(), mon);
            QCOMPARE(e->getStartDateOfRepeatEvt(), mon);
            // The manager is the QObject parent and deletes the events with itself, so this test
            // must not delete them.
            QCOMPARE(e->parent(), db.manager.get());
        }
        QVERIFY(db.manager->isHasNeedReminderEvtToday(mon));
        // Friday 1 March has nothing due: the earlier daily event starts on the 2nd, and none of
        // the other rows falls on that day.
        QVERIFY(!db.manager->isHasNeedReminderEvtToday(mon.addDays(-3)));
    }

    void nextAlertTime_data()
    {
        QTest::addColumn<QTime>("lastServed");
        QTest::addColumn<QTime>("next");
        QTest::addColumn<bool>("hasNext");

        // Due at 08:00:00 and 08:00:01; now is 12:34:56.
        QTest::newRow("midnight") << QTime(0, 0) << QTime(8, 0, 0) << true;
        QTest::newRow("equal counts as still to come") << QTime(8, 0, 0) << QTime(8, 0, 0) << true;
        // Stored times hold whole seconds. Compared as it stands, 08:00:00.900 would lie after
        // 08:00:00 and that alert would be passed over, so the milliseconds must not count.
        QTest::newRow("equal, with milliseconds") << QTime(8, 0, 0, 900) << QTime(8, 0, 0) << true;
        QTest::newRow("one second on") << QTime(8, 0, 1) << QTime(8, 0, 1) << true;
        // With nothing left the time returned is the clock's present time, not a null time. A
        // caller has to ask isHasNeedReminderEvtTodayFrom to know whether it belongs to an alert.
        QTest::newRow("all served") << QTime(8, 0, 2) << QTime(12, 34, 56) << false;
        QTest::newRow("nothing served yet (null time)") << QTime() << QTime(8, 0, 0) << true;
    }

    void nextAlertTime()
    {
        QFETCH(QTime, lastServed);
        QFETCH(QTime, next);
        QFETCH(bool, hasNext);

        TestDb db;
        // The later time is stored first, so the earliest alert cannot be found by taking the row
        // with the lowest id.
        db.insertRow(oneTimeRowAt(QStringLiteral("b"), QStringLiteral("080001")));
        db.insertRow(oneTimeRowAt(QStringLiteral("a"), QStringLiteral("080000")));
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(12, 34, 56)));

        QCOMPARE(db.manager->getEarliestAlertTimeOfTodayFrom(mon, lastServed), next);
        QCOMPARE(db.manager->isHasNeedReminderEvtTodayFrom(mon, lastServed), hasNext);
        // The first due time, though it has passed.
        QCOMPARE(db.manager->getEarliestAlertTimeOfToday(mon), QTime(8, 0, 0));
    }

    void emptyTable()
    {
        TestDb db;
        const QDate mon(2024, 3, 4);
        CClock::setNow(QDateTime(mon, QTime(7, 8, 9)));
        QVERIFY(db.manager->getNeedRemindEvtListFromDBOfCurDate(mon).isEmpty());
        QVERIFY(!db.manager->isHasNeedReminderEvtToday(mon));
        QVERIFY(!db.manager->isHasNeedReminderEvtTodayFrom(mon, QTime(0, 0)));
        // With no alert today the earliest time falls back to the pinned time of day, with and
        // without a lower bound.
        QCOMPARE(db.manager->getEarliestAlertTimeOfToday(mon), QTime(7, 8, 9));
        QCOMPARE(db.manager->getEarliestAlertTimeOfTodayFrom(mon, QTime(0, 0)), QTime(7, 8, 9));
        QVERIFY(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(mon, QTime(7, 8, 9)).isEmpty());
        QCOMPARE(db.manager->getCntOfEvtListShowingInListAlert(), 0);
    }

    // The statements only narrow the rows the rule looks at: over a table of
    // every kind, start, alert setting and state, and every day of three
    // months, the due list holds exactly what the rule gives for all rows.
    void prefiltersLoseNoDueRow()
    {
        TestDb db;
        const QDate first(2024, 1, 27);
        const QList<QTime> startTimes{QTime(9, 30), QTime(0, 2), QTime(23, 58)};
        const QList<int> alerts{5, 1440, 2880};
        int rows = 0;
        // One transaction for all inserts; otherwise SQLite would commit each of them on its own,
        // which is far slower. The loops make 7 kinds, 14 start days, 3 times and 12 alert and
        // state pairs, 3528 rows.
        db.exec(QStringLiteral("begin;"));
        for (int kind = 0; kind <= 6; ++kind) {
            for (int offset = 0; offset < 40; offset += 3) {
                for (const QTime &t : startTimes) {
                    for (int mins : alerts) {
                        const QDateTime start(first.addDays(offset), t);
                        QStringList row = freshRow(QStringLiteral("k%1").arg(kind), kind, start, mins);
                        if (mins == 2880) // no code for two days: the writer stores -1
                            QCOMPARE(row[CEvtRecord::RemindMins - 1], QStringLiteral("-1"));
                        // The same lead with a standard code: a remind moment set by hand.
                        for (int state = 0; state < (mins == 2880 ? 6 : 3); ++state) {
                            // States 0 to 2 are fresh, served and snoozed. States 3 to 5 exist for
                            // the two-day lead and repeat these with code 0, which means five
                            // minutes, while the remind columns still say two days. A prefilter
                            // that trusted the code would lose such rows.
                            QStringList r = row;
                            if (state >= 3)
                                r[CEvtRecord::RemindMins - 1] = QStringLiteral("0");
                            // Spreads the served and snoozed dates over different distances. With
                            // offset 9 the served date is 7 + 4 = 11 days after the start and the
                            // snoozed one 14 + 4 = 18 days; state 0 leaves d unused.
                            const QDate d = start.date().addDays(7 * (state % 3) + offset % 5);
                            if (state % 3 == 1) { // served up to a later day
                                r[CEvtRecord::TriggeredDate - 1] = CEvtRecord::dateText(d);
                                r[CEvtRecord::IsTriggered - 1] = QStringLiteral("1");
                            } else if (state % 3 == 2) { // snoozed into a later day
                                r[CEvtRecord::AgainRemindDate - 1] = CEvtRecord::dateText(d);
                                r[CEvtRecord::AgainRemindTime - 1] = QStringLiteral("000300");
                            }
                            QVERIFY(db.insertRow(r) > 0);
                            ++rows;
                        }
                    }
                }
            }
        }
        db.exec(QStringLiteral("commit;"));
        QCOMPARE(db.count(), rows);

        // The events are decoded once and used for every day. They must be destroyed before the
        // manager, which is their parent, and they are, because all is declared after db.
        const std::vector<std::unique_ptr<CEvent>> all = db.decoded(QStringLiteral("select * from evtListTable;"));
        QCOMPARE(int(all.size()), rows);

        auto key = [](int id, const QDateTime &moment, const QDate &occurrence) {
            return QStringLiteral("%1 %2 %3")
                .arg(id)
                .arg(moment.toString(QStringLiteral("yyyyMMddhhmmss")), occurrence.toString(QStringLiteral("yyyyMMdd")));
        };
        int dueSeen = 0;
        // Begins three days before the first start, so that the alert two days ahead of 27
        // January, on the 25th, is inside the range.
        for (QDate day = first.addDays(-3); day <= first.addDays(90); day = day.addDays(1)) {
            QStringList expected;
            for (const auto &e : all) {
                const CDueReminder::Entry entry = CDueReminder::dueOn(*e, day);
                if (entry.due)
                    expected << key(e->getIndexOfEvtInDB(), entry.moment, entry.occurrence);
            }
            QStringList got;
            QTime previous(0, 0);
            for (QObject *o : db.manager->getNeedRemindEvtListFromDBOfCurDate(day)) {
                auto *e = qobject_cast<CEvent *>(o);
                got << key(e->getIndexOfEvtInDB(), e->getRemindAgainDateTime(), e->getStartDateOfRepeatEvt());
                // The order has to be checked here, on the list as it was handed out, because both
                // lists are sorted by key before they are compared.
                QVERIFY(e->getRemindAgainDateTime().time() >= previous);
                previous = e->getRemindAgainDateTime().time();
            }
            expected.sort();
            got.sort();
            QCOMPARE(got, expected);
            dueSeen += got.size();
        }
        // Two empty lists are equal too, so the total shows that the days compared really had
        // alerts.
        QVERIFY(dueSeen > 1000);
    }

    // The due list reads every kind with one statement. It must hand out
    // the rows the prefilters give one kind after the other, in the same
    // order: many rows share an again-remind date, and their ids run
    // against the order of the kinds and of the dates.
    void oneSelectionReadsWhatThePrefiltersRead()
    {
        TestDb db;
        const QDate first(2024, 2, 26);
        db.exec(QStringLiteral("begin;"));
        for (int i = 0; i < 420; ++i) {
            // 5 and 7 share no factor, so any seven rows in a row hold all seven kinds, in the
            // order 0, 5, 3, 1, 6, 4, 2. The starts jump about between 8 days before first and 14
            // days after it.
            const int kind = (i * 5) % 7;
            const QDateTime start(first.addDays((i * 11) % 23 - 8), QTime((i * 7) % 24, (i * 13) % 60));
            QStringList row = freshRow(QStringLiteral("r%1").arg(i), kind, start, i % 3 == 0 ? 1440 : 5);
            if (i % 4 == 1) // snoozed into one of a few days: ties in the sort
                row[CEvtRecord::AgainRemindDate - 1] = CEvtRecord::dateText(first.addDays(i % 3));
            if (i % 9 == 4)
                row[CEvtRecord::IsTriggered - 1] = QStringLiteral("1");
            if (i % 31 == 7) // unreadable dates: read by neither or by both
                row[CEvtRecord::RemindDate - 1] = QStringLiteral("2024-3-1");
            QVERIFY(db.insertRow(row) > 0);
        }
        // Adds a daily row with a NULL again-remind date and most other columns unset. In SQL a
        // comparison with NULL is not true, so both ways of reading have to treat such a row
        // alike.
        QVERIFY(db.exec(QStringLiteral("insert into evtListTable (title, repeatSet, againRemindDate, remindDate)"
                                       " values ('no dates', '1', NULL, '20240101');")));
        db.exec(QStringLiteral("commit;"));

        // Reads the ids from the first column and keeps the order of the result. The lists are
        // compared unsorted, so a wrong order fails just as a missing row does.
        auto idsOf = [&](const QString &statement) {
            QStringList ids;
            for (const QStringList &row : db.query(statement))
                ids << row.first();
            return ids;
        };
        int rows = 0;
        for (QDate day = first.addDays(-2); day <= first.addDays(12); day = day.addDays(1)) {
            QStringList expected;
            // Joins the single prefilters in the order of kSelectionOrder. Whoever changes that
            // order has to change the sorting inside selection with it.
            for (const int kind : CDueReminder::kSelectionOrder)
                expected << idsOf(CDueReminder::prefilter(kind, day));
            QCOMPARE(idsOf(CDueReminder::selection(day)), expected);
            rows += expected.size();
        }
        QVERIFY(rows > 1500);
    }

    void failedReadsAreLogged()
    {
        TestDb db;
        db.insertRow(freshRow(QStringLiteral("E"), 1, at(2024, 3, 1, 9, 30), 5));
        QVERIFY(db.exec(QStringLiteral("drop table evtListTable;")));
        // QtTest records a failure when a message announced with ignoreMessage does not arrive. A
        // failed read must therefore log one line for each of the seven kinds, worded exactly like
        // this.
        for (const char *kind : {"EVERY_DAY", "EVERY_WEEK", "EVERY_MONTH", "EVERY_YEAR", "EVERY_NEVER",
                                 "EVERY_LUNAR_MONTH", "EVERY_LUNAR_YEAR"}) {
            const QByteArray line = QByteArray("CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>read evt where repeat = ")
                                    + kind + " from db false";
            QTest::ignoreMessage(QtDebugMsg, line.constData());
        }
        QVERIFY(db.manager->getNeedRemindEvtListFromDBOfCurDate(QDate(2024, 3, 4)).isEmpty());
    }

    void invalidDateGivesNothing()
    {
        TestDb db;
        db.insertRow(freshRow(QStringLiteral("E"), 1, at(2024, 3, 1, 9, 30), 5));
        // An event stored without dates must not match an empty date text.
        QStringList blank = freshRow(QStringLiteral("blank"), 0, QDateTime(), 5);
        QVERIFY(db.insertRow(blank) > 0);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>invalid date");
        QVERIFY(db.manager->getNeedRemindEvtListFromDBOfCurDate(QDate()).isEmpty());
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>invalid date");
        QVERIFY(db.manager->getEvtListShowingInListAlertFromDBWhenAlert(QDate(), QTime(23, 0)).isEmpty());
    }

    void remindMomentInThePast_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("alertMins");
        QTest::addColumn<bool>("past");

        // Now is 4 March 2024 10:00:00.500.
        QTest::newRow("within the current second") << at(2024, 3, 4, 10, 5) << 5 << false;
        QTest::newRow("the start itself, no alert minutes") << at(2024, 3, 4, 10, 0) << 0 << false;
        QTest::newRow("a minute ago") << at(2024, 3, 4, 10, 4) << 5 << true;
        QTest::newRow("still ahead") << at(2024, 3, 4, 10, 6) << 5 << false;
        QTest::newRow("a day ahead, within the second") << at(2024, 3, 5, 10, 0) << 1440 << false;
        QTest::newRow("a day ahead, a minute ago") << at(2024, 3, 5, 9, 59) << 1440 << true;
        // 2147483647 minutes are 128849018820 seconds, far beyond an int. Multiplied as int the
        // value would overflow, and the answer could come out as not past.
        QTest::newRow("minutes beyond int seconds") << at(2024, 3, 4, 10, 30) << std::numeric_limits<int>::max()
                                                    << true;
    }

    void remindMomentInThePast()
    {
        QFETCH(QDateTime, start);
        QFETCH(int, alertMins);
        QFETCH(bool, past);

        TestDb db;
        CClock::setNow(QDateTime(QDate(2024, 3, 4), QTime(10, 0, 0, 500)));
        const QDate d = start.date();
        const QTime t = start.time();
        QCOMPARE(db.manager->isNewEvtRemindDateTimeEarlyThanNow(d.year(), d.month(), d.day(), t.hour(), t.minute(),
                                                                alertMins),
                 past);
    }

    void remindMomentOfBadInput()
    {
        TestDb db;
        CClock::setNow(at(2024, 3, 4, 10, 0));
        for (const QList<int> &in : QList<QList<int>>{{2024, 13, 1, 9, 0}, {2024, 2, 30, 9, 0}, {2024, 3, 4, 24, 0},
                                                       {2024, 3, 4, 9, 60}}) {
            // Parts that form no date or time give false, the same answer as a moment still ahead.
            // The logged line is what tells the two apart.
            QTest::ignoreMessage(QtDebugMsg, "CEvtManage::isNewEvtRemindDateTimeEarlyThanNow()-->>invalid date or time");
            QVERIFY(!db.manager->isNewEvtRemindDateTimeEarlyThanNow(in[0], in[1], in[2], in[3], in[4], 5));
        }
    }

    void setAlertTimerSignal()
    {
        TestDb db;
        QSignalSpy spy(db.manager.get(), &CEvtManage::setAlertTimerSignal);
        db.manager->sendSetAlertTimerSignal();
        QCOMPARE(spy.count(), 1);
    }
};

// A Q_OBJECT class defined in a .cpp file needs its generated moc code included at the end of that
// file. The guiless main creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN(TestDueReminder)
#include "tst_duereminder.moc"
