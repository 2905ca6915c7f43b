/*
 * Runs alert scenarios against a fake clock and compares what the alert list shows, and when the
 * timer is armed, with moments worked out by hand. A test first makes a TestDb, which sets
 * REMINDER_DB_PATH and creates the table. Most then put rows in over a raw SQLite connection and
 * start AlertPages or AlertCycleDevice on top, moving the clock forward from there. AlertPages
 * collects shown alerts as texts over whole days, while AlertCycleDevice is stepped and answered
 * by the test itself. The clock behind CClock is shared by the whole program, so it is put back
 * after each test.
 */
#include "AlertPages.h"
#include "CClock.h"
#include "CEvent.h"
#include "RowBuilders.h"
#include "StatementTrace.h"
#include "TestDates.h"
#include "TestDb.h"

#include <QtTest>

// Day after day through the pages' real alert cycle (host/pages/AlertCycle.qml)
// on the controller, the clock moved from one armed moment to the next. The
// expected alerts are read off the calendar: "E 2024-03-03 23:57 shows
// 04.03.2024" is an alert due on 3 March at 23:57 whose list entry shows the
// occurrence of 4 March.
class TestAlertCycle : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and each data row, also when a check has failed
    // and returned early. Without it the next row would start at the moment the last one left in
    // CClock.
    void cleanup() { CClock::reset(); }

    // Each repeat kind (0 one-time, 1 daily, 2 weekly, 3 monthly, 4 yearly) is crossed with start
    // times chosen for where the alert falls. With 5 minutes, 09:30 and 23:58 stay on the start
    // day, but 00:02 goes back to 23:57 of the day before. With 1440 minutes the alert is at the
    // same time on the day before.
    void alertsOverConsecutiveDays_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("alertMins");
        // Both days are run in full. The first must not be later than the day of the first alert,
        // which can be the day before the start.
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        // The complete list in the order of showing, so a missing, doubled or swapped alert fails
        // as much as a wrong moment.
        QTest::addColumn<QStringList>("expected");

        // Every day from Wednesday 28 February 2024, through the leap day.
        const QDate dFrom(2024, 2, 27), dTo(2024, 3, 1);
        QTest::newRow("daily 09:30, 5 min") << 1 << at(2024, 2, 28, 9, 30) << 5 << dFrom << dTo
            << QStringList{"E 2024-02-28 09:25 shows 28.02.2024", "E 2024-02-29 09:25 shows 29.02.2024",
                           "E 2024-03-01 09:25 shows 01.03.2024"};
        // A day ahead gives four alerts where 5 minutes gave three: the first falls on 27
        // February, before the start day, and the one of 1 March announces 2 March, which lies
        // past the end of the run.
        QTest::newRow("daily 09:30, 1440 min") << 1 << at(2024, 2, 28, 9, 30) << 1440 << dFrom << dTo
            << QStringList{"E 2024-02-27 09:30 shows 28.02.2024", "E 2024-02-28 09:30 shows 29.02.2024",
                           "E 2024-02-29 09:30 shows 01.03.2024", "E 2024-03-01 09:30 shows 02.03.2024"};
        // 00:02 less 5 minutes is 23:57 of the previous day, so the alert's date and the date
        // shown differ in every entry. Taking the occurrence from the alert's own day would show
        // the wrong one.
        QTest::newRow("daily 00:02, 5 min") << 1 << at(2024, 2, 28, 0, 2) << 5 << dFrom << dTo
            << QStringList{"E 2024-02-27 23:57 shows 28.02.2024", "E 2024-02-28 23:57 shows 29.02.2024",
                           "E 2024-02-29 23:57 shows 01.03.2024", "E 2024-03-01 23:57 shows 02.03.2024"};
        QTest::newRow("daily 00:02, 1440 min") << 1 << at(2024, 2, 28, 0, 2) << 1440 << dFrom << dTo
            << QStringList{"E 2024-02-27 00:02 shows 28.02.2024", "E 2024-02-28 00:02 shows 29.02.2024",
                           "E 2024-02-29 00:02 shows 01.03.2024", "E 2024-03-01 00:02 shows 02.03.2024"};
        // The alert at 23:53 leaves seven minutes of its day, so the work after it must not push
        // the next alert off by a day.
        QTest::newRow("daily 23:58, 5 min") << 1 << at(2024, 2, 28, 23, 58) << 5 << dFrom << dTo
            << QStringList{"E 2024-02-28 23:53 shows 28.02.2024", "E 2024-02-29 23:53 shows 29.02.2024",
                           "E 2024-03-01 23:53 shows 01.03.2024"};
        QTest::newRow("daily 23:58, 1440 min") << 1 << at(2024, 2, 28, 23, 58) << 1440 << dFrom << dTo
            << QStringList{"E 2024-02-27 23:58 shows 28.02.2024", "E 2024-02-28 23:58 shows 29.02.2024",
                           "E 2024-02-29 23:58 shows 01.03.2024", "E 2024-03-01 23:58 shows 02.03.2024"};

        // Mondays 4, 11 and 18 March 2024; the day before is a Sunday.
        const QDate wFrom(2024, 3, 2), wTo(2024, 3, 19);
        QTest::newRow("weekly 09:30, 5 min") << 2 << at(2024, 3, 4, 9, 30) << 5 << wFrom << wTo
            << QStringList{"E 2024-03-04 09:25 shows 04.03.2024", "E 2024-03-11 09:25 shows 11.03.2024",
                           "E 2024-03-18 09:25 shows 18.03.2024"};
        // The alerts fall on Sundays for Monday occurrences. The weekday to match is that of the
        // occurrence, not that of the day the alert is due.
        QTest::newRow("weekly 09:30, 1440 min") << 2 << at(2024, 3, 4, 9, 30) << 1440 << wFrom << wTo
            << QStringList{"E 2024-03-03 09:30 shows 04.03.2024", "E 2024-03-10 09:30 shows 11.03.2024",
                           "E 2024-03-17 09:30 shows 18.03.2024"};
        QTest::newRow("weekly 00:02, 5 min") << 2 << at(2024, 3, 4, 0, 2) << 5 << wFrom << wTo
            << QStringList{"E 2024-03-03 23:57 shows 04.03.2024", "E 2024-03-10 23:57 shows 11.03.2024",
                           "E 2024-03-17 23:57 shows 18.03.2024"};
        QTest::newRow("weekly 00:02, 1440 min") << 2 << at(2024, 3, 4, 0, 2) << 1440 << wFrom << wTo
            << QStringList{"E 2024-03-03 00:02 shows 04.03.2024", "E 2024-03-10 00:02 shows 11.03.2024",
                           "E 2024-03-17 00:02 shows 18.03.2024"};
        QTest::newRow("weekly 23:58, 5 min") << 2 << at(2024, 3, 4, 23, 58) << 5 << wFrom << wTo
            << QStringList{"E 2024-03-04 23:53 shows 04.03.2024", "E 2024-03-11 23:53 shows 11.03.2024",
                           "E 2024-03-18 23:53 shows 18.03.2024"};
        QTest::newRow("weekly 23:58, 1440 min") << 2 << at(2024, 3, 4, 23, 58) << 1440 << wFrom << wTo
            << QStringList{"E 2024-03-03 23:58 shows 04.03.2024", "E 2024-03-10 23:58 shows 11.03.2024",
                           "E 2024-03-17 23:58 shows 18.03.2024"};

        // The 31st: January and March 2024, none in February.
        const QDate mFrom(2024, 1, 29), mTo(2024, 4, 1);
        // February is skipped, not moved to its last day: an entry on 29 February would be an
        // error. The run ends on 1 April because April has no 31st either.
        QTest::newRow("monthly 31st 09:30, 5 min") << 3 << at(2024, 1, 31, 9, 30) << 5 << mFrom << mTo
            << QStringList{"E 2024-01-31 09:25 shows 31.01.2024", "E 2024-03-31 09:25 shows 31.03.2024"};
        QTest::newRow("monthly 31st 09:30, 1440 min") << 3 << at(2024, 1, 31, 9, 30) << 1440 << mFrom << mTo
            << QStringList{"E 2024-01-30 09:30 shows 31.01.2024", "E 2024-03-30 09:30 shows 31.03.2024"};
        QTest::newRow("monthly 31st 00:02, 5 min") << 3 << at(2024, 1, 31, 0, 2) << 5 << mFrom << mTo
            << QStringList{"E 2024-01-30 23:57 shows 31.01.2024", "E 2024-03-30 23:57 shows 31.03.2024"};
        // 31 January 00:02 less 1440 minutes is 30 January 00:02. The alert day, the 30th, exists
        // in months that have no 31st, so it alone does not tell whether an occurrence follows.
        QTest::newRow("monthly 31st 00:02, 1440 min") << 3 << at(2024, 1, 31, 0, 2) << 1440 << mFrom << mTo
            << QStringList{"E 2024-01-30 00:02 shows 31.01.2024", "E 2024-03-30 00:02 shows 31.03.2024"};
        QTest::newRow("monthly 31st 23:58, 5 min") << 3 << at(2024, 1, 31, 23, 58) << 5 << mFrom << mTo
            << QStringList{"E 2024-01-31 23:53 shows 31.01.2024", "E 2024-03-31 23:53 shows 31.03.2024"};
        QTest::newRow("monthly 31st 23:58, 1440 min") << 3 << at(2024, 1, 31, 23, 58) << 1440 << mFrom << mTo
            << QStringList{"E 2024-01-30 23:58 shows 31.01.2024", "E 2024-03-30 23:58 shows 31.03.2024"};

        // The 1st: the day before is the last of a month of 31, 29 and 31 days.
        const QDate m1From(2024, 1, 30), m1To(2024, 4, 1);
        QTest::newRow("monthly 1st 09:30, 5 min") << 3 << at(2024, 2, 1, 9, 30) << 5 << m1From << m1To
            << QStringList{"E 2024-02-01 09:25 shows 01.02.2024", "E 2024-03-01 09:25 shows 01.03.2024",
                           "E 2024-04-01 09:25 shows 01.04.2024"};
        // The day before the 1st has no fixed number: 31 January, 29 February and 31 March here.
        // It has to be counted back from the occurrence, not repeated month by month from the
        // first alert.
        QTest::newRow("monthly 1st 09:30, 1440 min") << 3 << at(2024, 2, 1, 9, 30) << 1440 << m1From << m1To
            << QStringList{"E 2024-01-31 09:30 shows 01.02.2024", "E 2024-02-29 09:30 shows 01.03.2024",
                           "E 2024-03-31 09:30 shows 01.04.2024"};
        QTest::newRow("monthly 1st 00:02, 5 min") << 3 << at(2024, 2, 1, 0, 2) << 5 << m1From << m1To
            << QStringList{"E 2024-01-31 23:57 shows 01.02.2024", "E 2024-02-29 23:57 shows 01.03.2024",
                           "E 2024-03-31 23:57 shows 01.04.2024"};
        QTest::newRow("monthly 1st 00:02, 1440 min") << 3 << at(2024, 2, 1, 0, 2) << 1440 << m1From << m1To
            << QStringList{"E 2024-01-31 00:02 shows 01.02.2024", "E 2024-02-29 00:02 shows 01.03.2024",
                           "E 2024-03-31 00:02 shows 01.04.2024"};
        QTest::newRow("monthly 1st 23:58, 5 min") << 3 << at(2024, 2, 1, 23, 58) << 5 << m1From << m1To
            << QStringList{"E 2024-02-01 23:53 shows 01.02.2024", "E 2024-03-01 23:53 shows 01.03.2024",
                           "E 2024-04-01 23:53 shows 01.04.2024"};
        // The alert for 1 May would be due on 30 April, after the end of the run, so the list
        // stops at the occurrence of 1 April.
        QTest::newRow("monthly 1st 23:58, 1440 min") << 3 << at(2024, 2, 1, 23, 58) << 1440 << m1From << m1To
            << QStringList{"E 2024-01-31 23:58 shows 01.02.2024", "E 2024-02-29 23:58 shows 01.03.2024",
                           "E 2024-03-31 23:58 shows 01.04.2024"};

        // 1 March 2023 to 2025: the day before is 29 February in 2024.
        const QDate yFrom(2023, 2, 27), yTo(2025, 3, 2);
        QTest::newRow("yearly 09:30, 5 min") << 4 << at(2023, 3, 1, 9, 30) << 5 << yFrom << yTo
            << QStringList{"E 2023-03-01 09:25 shows 01.03.2023", "E 2024-03-01 09:25 shows 01.03.2024",
                           "E 2025-03-01 09:25 shows 01.03.2025"};
        // Counting back one day from 1 March gives 28 February in 2023 and 2025 but 29 February in
        // 2024. Repeating the first alert's date each year would be a day early in the leap year.
        QTest::newRow("yearly 09:30, 1440 min") << 4 << at(2023, 3, 1, 9, 30) << 1440 << yFrom << yTo
            << QStringList{"E 2023-02-28 09:30 shows 01.03.2023", "E 2024-02-29 09:30 shows 01.03.2024",
                           "E 2025-02-28 09:30 shows 01.03.2025"};
        QTest::newRow("yearly 00:02, 5 min") << 4 << at(2023, 3, 1, 0, 2) << 5 << yFrom << yTo
            << QStringList{"E 2023-02-28 23:57 shows 01.03.2023", "E 2024-02-29 23:57 shows 01.03.2024",
                           "E 2025-02-28 23:57 shows 01.03.2025"};
        QTest::newRow("yearly 00:02, 1440 min") << 4 << at(2023, 3, 1, 0, 2) << 1440 << yFrom << yTo
            << QStringList{"E 2023-02-28 00:02 shows 01.03.2023", "E 2024-02-29 00:02 shows 01.03.2024",
                           "E 2025-02-28 00:02 shows 01.03.2025"};
        QTest::newRow("yearly 23:58, 5 min") << 4 << at(2023, 3, 1, 23, 58) << 5 << yFrom << yTo
            << QStringList{"E 2023-03-01 23:53 shows 01.03.2023", "E 2024-03-01 23:53 shows 01.03.2024",
                           "E 2025-03-01 23:53 shows 01.03.2025"};
        QTest::newRow("yearly 23:58, 1440 min") << 4 << at(2023, 3, 1, 23, 58) << 1440 << yFrom << yTo
            << QStringList{"E 2023-02-28 23:58 shows 01.03.2023", "E 2024-02-29 23:58 shows 01.03.2024",
                           "E 2025-02-28 23:58 shows 01.03.2025"};

        // 29 February: only in leap years.
        const QDate lFrom(2024, 2, 27), lTo(2028, 3, 1);
        // The run spans four years so that 2025, 2026 and 2027 can show that nothing is alerted on
        // 28 February or 1 March in place of the missing day.
        QTest::newRow("yearly 29 Feb 09:30, 1440 min") << 4 << at(2024, 2, 29, 9, 30) << 1440 << lFrom << lTo
            << QStringList{"E 2024-02-28 09:30 shows 29.02.2024", "E 2028-02-28 09:30 shows 29.02.2028"};
        QTest::newRow("yearly 29 Feb 23:58, 5 min") << 4 << at(2024, 2, 29, 23, 58) << 5 << lFrom << lTo
            << QStringList{"E 2024-02-29 23:53 shows 29.02.2024", "E 2028-02-29 23:53 shows 29.02.2028"};

        // Two days are run on either side of the start day, so an alert given too early or a
        // second time would appear in the list.
        const QDate oFrom(2024, 3, 8), oTo(2024, 3, 12);
        QTest::newRow("one-time 09:30, 5 min") << 0 << at(2024, 3, 10, 9, 30) << 5 << oFrom << oTo
            << QStringList{"E 2024-03-10 09:25 shows 10.03.2024"};
        QTest::newRow("one-time 09:30, 1440 min") << 0 << at(2024, 3, 10, 9, 30) << 1440 << oFrom << oTo
            << QStringList{"E 2024-03-09 09:30 shows 10.03.2024"};
        // The alert at 23:57 on 9 March comes before a day change that precedes the event itself.
        // The new day must not bring the same alert again.
        QTest::newRow("one-time 00:02, 5 min") << 0 << at(2024, 3, 10, 0, 2) << 5 << oFrom << oTo
            << QStringList{"E 2024-03-09 23:57 shows 10.03.2024"};
        QTest::newRow("one-time 00:02, 1440 min") << 0 << at(2024, 3, 10, 0, 2) << 1440 << oFrom << oTo
            << QStringList{"E 2024-03-09 00:02 shows 10.03.2024"};
        QTest::newRow("one-time 23:58, 5 min") << 0 << at(2024, 3, 10, 23, 58) << 5 << oFrom << oTo
            << QStringList{"E 2024-03-10 23:53 shows 10.03.2024"};
        QTest::newRow("one-time 23:58, 1440 min") << 0 << at(2024, 3, 10, 23, 58) << 1440 << oFrom << oTo
            << QStringList{"E 2024-03-09 23:58 shows 10.03.2024"};

        // Alerts due at 00:00:00, the moment the new day begins: the tick
        // that sees the new day also fires them, and each comes once.
        QTest::newRow("daily at midnight") << 1 << at(2024, 3, 4, 0, 5) << 5 << QDate(2024, 3, 3)
            << QDate(2024, 3, 5)
            << QStringList{"E 2024-03-04 00:00 shows 04.03.2024", "E 2024-03-05 00:00 shows 05.03.2024"};
        // 5 March 2024 is a Tuesday, and 00:00 less 1440 minutes is Monday at 00:00. Both the
        // alert and the occurrence sit on a day's first moment, so an error of one second either
        // way changes the date.
        QTest::newRow("weekly at midnight, a day ahead") << 2 << at(2024, 3, 5, 0, 0) << 1440 << QDate(2024, 3, 3)
            << QDate(2024, 3, 12)
            << QStringList{"E 2024-03-04 00:00 shows 05.03.2024", "E 2024-03-11 00:00 shows 12.03.2024"};
        // The run starts on 3 March so that the midnight of the alert is reached with the cycle
        // already running, not at the boot.
        QTest::newRow("one-time at midnight") << 0 << at(2024, 3, 4, 0, 5) << 5 << QDate(2024, 3, 3)
            << QDate(2024, 3, 5) << QStringList{"E 2024-03-04 00:00 shows 04.03.2024"};
    }

    // The stored row says its first alert is still ahead, so what appears depends only on the
    // clock's way from one day to the other.
    void alertsOverConsecutiveDays()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(int, alertMins);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);

        // Made before the pages, so the path is set and the table exists when they start. Locals
        // go in reverse order, so the pages are also gone before the temporary folder is removed.
        TestDb db;
        // insertRow returns the new id, or -1 when the insert or the reading back fails.
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), kind, start, alertMins)) > 0);
        AlertPages pages;
        pages.runDays(from, to);
        // The error text is checked before the list, so a cycle that did not run is reported with
        // its reason and not as a list that differs.
        QVERIFY2(pages.error.isEmpty(), qPrintable(pages.error));
        QVERIFY(!pages.overran);
        QCOMPARE(pages.shown, expected);
    }

    // Time passes tick by tick at the timer's own period (15 s, 1 s in
    // effect mode): each alert is on the list within 2 s of its due moment,
    // and the timer idles at 15 s but within the minute before one. A snooze
    // of the first delivery returns on the minute as well.
    void alertOnTheMinute_data()
    {
        // Boot moments are set off the minute on purpose, so that steps of 15 s from them do not
        // land on the due moment by luck.
        QTest::addColumn<QDateTime>("bootAt");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<int>("alertMins");
        // 0 stands for no snooze. Otherwise the first showing is snoozed and the following one
        // acknowledged.
        QTest::addColumn<int>("snoozeMins");
        // One moment for each expected showing, the return of a snoozed alert included. It must
        // not be empty, since the test takes its last entry.
        QTest::addColumn<QList<QDateTime>>("due");

        // A first tick after 15 s would come at 09:25:10, ten seconds late, so the timer has to
        // start in the fine mode.
        QTest::newRow("5 s after launch") << at(2024, 3, 4, 9, 24, 55) << at(2024, 3, 4, 9, 30) << 5 << 0
                                          << QList<QDateTime>{at(2024, 3, 4, 9, 25)};
        // The idle period would tick at 09:25:03, just outside the 2 s allowed.
        QTest::newRow("12 s after launch") << at(2024, 3, 4, 9, 24, 48) << at(2024, 3, 4, 9, 30) << 5 << 0
                                           << QList<QDateTime>{at(2024, 3, 4, 9, 25)};
        // Ticks at :07, :22, :37, :52 would show it at 09:25:07.
        QTest::newRow("25 min ahead, off the tick's phase") << at(2024, 3, 4, 9, 0, 7) << at(2024, 3, 4, 9, 30) << 5
                                                            << 0 << QList<QDateTime>{at(2024, 3, 4, 9, 25)};
        // With 0 minutes the alert is due at the start itself. Ticks of 15 s from 08:13:29 fall on
        // :14, :29, :44 and :59, and would show it at 09:30:14.
        QTest::newRow("on time, at the start") << at(2024, 3, 4, 8, 13, 29) << at(2024, 3, 4, 9, 30) << 0 << 0
                                               << QList<QDateTime>{at(2024, 3, 4, 9, 30)};
        // Fine ticks must carry over the day change: 15 s ticks from 23:50:04 would reach the new
        // day at 00:00:04.
        QTest::newRow("at midnight") << at(2024, 3, 3, 23, 50, 4) << at(2024, 3, 4, 0, 5) << 5 << 0
                                     << QList<QDateTime>{at(2024, 3, 4, 0, 0)};
        // The snooze counts from the showing at 09:25, so the alert comes back at 09:30, exactly
        // when the event starts.
        QTest::newRow("snoozed 5 min") << at(2024, 3, 4, 9, 0, 7) << at(2024, 3, 4, 9, 30) << 5 << 5
                                       << QList<QDateTime>{at(2024, 3, 4, 9, 25), at(2024, 3, 4, 9, 30)};
        // 23:58 less 5 minutes is 23:53, and ten minutes later is 00:03 of the next day.
        QTest::newRow("snoozed 10 min across midnight") << at(2024, 3, 4, 23, 40, 11) << at(2024, 3, 4, 23, 58) << 5
                                                        << 10
                                                        << QList<QDateTime>{at(2024, 3, 4, 23, 53),
                                                                            at(2024, 3, 5, 0, 3)};
    }

    // Plays the part of the timer: each pass reads the mode, answers what is listed, or else moves
    // the clock by the period of that mode and delivers one tick. The moments of showing are
    // collected and judged after the loop.
    void alertOnTheMinute()
    {
        QFETCH(QDateTime, bootAt);
        QFETCH(QDateTime, start);
        QFETCH(int, alertMins);
        QFETCH(int, snoozeMins);
        QFETCH(QList<QDateTime>, due);

        TestDb db;
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), 0, start, alertMins)) > 0);
        AlertCycleDevice device(bootAt);
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        // Half an hour past the last due moment leaves time for a repeated alert or a timer stuck
        // in the fine mode to be noticed.
        const QDateTime end = due.last().addSecs(30 * 60);
        QList<QDateTime> shownAt;
        int fineTicks = 0;
        while (CClock::now() < end) {
            const bool fine = device.timer().GetIsEfectAlert();
            if (fine) {
                ++fineTicks;
                // The number of alerts shown so far is the index of the next one due. Past the
                // end, value() gives an invalid moment, so fine ticking after the last alert fails
                // here.
                const QDateTime next = due.value(shownAt.size());
                // Only the early side is bounded. Once the due moment has passed secsTo is
                // negative and passes here; lateness is judged after the loop.
                QVERIFY2(next.isValid() && CClock::now().secsTo(next) <= 60,
                         qPrintable(CClock::now().toString(Qt::ISODate)));
            }
            if (!device.listed().isEmpty()) {
                // The clock does not move on this path, so the moment noted is that of the tick
                // that put the alert on the list.
                shownAt << CClock::now();
                // Only the first showing is snoozed. Snoozing its return as well would bring the
                // alert back again and lengthen the list beyond the expected one.
                if (shownAt.size() == 1 && snoozeMins > 0)
                    device.snooze(0, snoozeMins);
                else
                    device.acknowledge(0);
                // Looks again at the same moment, now with the mode the answer left behind. The
                // loop gets further only once the answer has emptied the list.
                continue;
            }
            // The clock moves before the tick, so the tick sees the time at which a real timer
            // would have fired.
            CClock::advance(fine ? 1 : 15);
            device.tick();
        }
        // Checked before the loop below, which reads both lists by the same index and would run
        // past the shorter one.
        QCOMPARE(shownAt.size(), due.size());
        for (int i = 0; i < due.size(); ++i) {
            // Negative when the alert came early, which fails as well. An alert due at 09:25:00
            // and seen at 09:25:01 gives 1000.
            const qint64 late = due.at(i).msecsTo(shownAt.at(i));
            QVERIFY2(late >= 0 && late <= 2000, qPrintable(QStringLiteral("alert %1 shown at %2")
                                                               .arg(i).arg(shownAt.at(i).toString(Qt::ISODate))));
        }
        // A minute and a little for each alert, no more.
        QVERIFY2(fineTicks <= due.size() * 62, qPrintable(QString::number(fineTicks)));
        // With nothing left to alert, the timer must be back at its idle period.
        QVERIFY(!device.timer().GetIsEfectAlert());
    }

    // An alert left on the list does not hold up the next: the page arms
    // the timer again once it has taken the list.
    void unansweredAlertKeepsTheNextArmed()
    {
        // E is due at 09:25 and F at 09:27, two minutes apart, so F comes while E is still
        // unanswered.
        TestDb db;
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5)) > 0);
        QVERIFY(db.insertRow(freshRow(QStringLiteral("F"), 0, at(2024, 3, 4, 9, 32), 5)) > 0);
        AlertCycleDevice device(at(2024, 3, 4, 9, 0));
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 9, 25));
        device.runTo(at(2024, 3, 4, 9, 25));
        QCOMPARE(device.listed(), QStringList{"E 2024-03-04 09:25 on time"});
        // E has not been answered, yet the timer already points at F. If arming waited for an
        // answer, F would be missed for as long as E stays listed.
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 9, 27));
        device.runTo(at(2024, 3, 4, 9, 27));
        QCOMPARE(device.alertCount(), 2);
        QCOMPARE(device.listed(), (QStringList{"E 2024-03-04 09:25 on time", "F 2024-03-04 09:27 on time"}));
        // An index of -1 answers the whole list at once; the checks after it expect an empty list
        // and both rows marked.
        device.acknowledge(-1);
        QCOMPARE(device.listed(), QStringList());
        // Read over a separate connection, so the marks are seen in the file and not only in the
        // store's memory. The order by id is the order of insertion, E then F.
        QCOMPARE(db.firstCells(QStringLiteral("select isTriggered from evtListTable order by id;")),
                 (QStringList{"1", "1"}));
        // A null moment means that nothing is armed: both one-time events have had their only
        // alert.
        QVERIFY(device.timer().getAlertDateTime().isNull());
    }

    // At a boot and at a new day the controller's one pass serves the pages:
    // the table's rows are read once for the catch-up and the next alert,
    // the overdue marking between them included; an owed alert still comes
    // and the next is still armed.
    void onePassAtBootAndNewDay_data()
    {
        // The cell texts of each row to insert, so a case can have none, one or several events.
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<int>("bootReads"); // reads of the pass at the boot
        QTest::addColumn<QStringList>("listed");
        // The earliest alert still to come after the boot at 09:00; null when there is none.
        QTest::addColumn<QDateTime>("armed");
        // An empty table still costs one read, since only reading it tells that nothing is owed
        // and nothing is to be armed.
        QTest::newRow("empty") << QList<QStringList>{} << 1 << QStringList() << QDateTime();
        QTest::newRow("daily and one-time, nothing owed")
            << QList<QStringList>{freshRow(QStringLiteral("D"), 1, at(2024, 3, 4, 9, 30), 5),
                                  freshRow(QStringLiteral("O"), 0, at(2024, 3, 4, 11, 0), 0),
                                  freshRow(QStringLiteral("W"), 2, at(2024, 3, 5, 8, 0), 0)}
            << 1 << QStringList() << at(2024, 3, 4, 9, 25);
        // A delivered alert's later ones are judged beside its new entry in
        // the same pass: the cycle's look after the announcing take reads
        // nothing.
        QTest::newRow("one owed")
            << QList<QStringList>{freshRow(QStringLiteral("O"), 0, at(2024, 3, 4, 8, 50), 0),
                                  freshRow(QStringLiteral("D"), 1, at(2024, 3, 4, 9, 30), 5)}
            << 1 << QStringList{"O 2024-03-04 08:50 late"} << at(2024, 3, 4, 9, 25);
        // The owed daily alert's next one, tomorrow at 07:55, comes before
        // the weekly one's at 09:10.
        QTest::newRow("owed daily, its next first")
            << QList<QStringList>{freshRow(QStringLiteral("D"), 1, at(2024, 3, 4, 8, 0), 5),
                                  freshRow(QStringLiteral("W"), 2, at(2024, 3, 5, 9, 10), 0)}
            << 1 << QStringList{"D 2024-03-04 07:55 late"} << at(2024, 3, 5, 7, 55);
    }

    void onePassAtBootAndNewDay()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(int, bootReads);
        QFETCH(QStringList, listed);
        QFETCH(QDateTime, armed);
        TestDb db;
        // Inserted before the trace exists, so neither these statements nor their short-lived
        // connections can be taken for the device's.
        for (const QStringList &r : rows)
            QVERIFY(db.insertRow(r) > 0);
        // Knows a pass by the condition in its SQL text, matched as a substring. When the store's
        // query is reworded, this text has to follow, or the count drops to 0. The cast gives
        // QCOMPARE the same type as bootReads.
        auto passReads = [](const QStringList &ran) {
            return int(ran.filter(QStringLiteral("from evtListTable where repeatSet <> '0' or isTriggered <> '1'")).size());
        };
        // The trace follows the first connection opened while it exists. The manager in db opened
        // its own earlier, so here that is the one the device opens.
        StatementTrace trace;
        AlertCycleDevice device(at(2024, 3, 4, 9, 0), -1, true, false);
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        // take() also empties the record, so the next count starts fresh.
        QCOMPARE(passReads(trace.take()), bootReads);
        QCOMPARE(device.listed(), listed);
        QCOMPARE(device.timer().getAlertDateTime(), armed);
        // Empties the list of owed alerts, so the rest of the day starts with nothing left
        // unanswered.
        while (!device.listed().isEmpty())
            device.acknowledge(0);
        device.runTo(at(2024, 3, 4, 23, 59, 59));
        // Drops what the alerts of the day itself ran, so the next take() holds only the two
        // seconds around midnight.
        trace.take();
        device.runTo(at(2024, 3, 5, 0, 0, 1));
        // Shows that the day did change for the pages, so the single read counted next belongs to
        // the new day.
        QCOMPARE(device.calendarToday(), QDate(2024, 3, 5));
        QCOMPARE(passReads(trace.take()), 1);
    }

    // The last pass's answer stands only while what it judged is as it was:
    // the file, the clock's day and moment before the next alert, and the
    // alert list (an entry listed without a write moves the next alert on).
    void lastAnswerFollowsWhatItJudged()
    {
        TestDb db;
        QVERIFY(db.insertRow(freshRow(QStringLiteral("D"), 1, at(2024, 3, 4, 9, 30), 5)) > 0);
        // Asks the manager directly, with no pages running that could list, answer or arm anything
        // in between.
        CEvtManage &m = *db.manager;
        CClock::setNow(at(2024, 3, 4, 9, 0));
        // Asked twice with nothing changed in between: the second answer must equal the first.
        QCOMPARE(m.getNextAlertDateTime(), at(2024, 3, 4, 9, 25));
        QCOMPARE(m.getNextAlertDateTime(), at(2024, 3, 4, 9, 25));
        // Listed by the selection at 09:26, which writes nothing.
        QCOMPARE(m.getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 3, 4), QTime(9, 26)).size(), 1);
        // The clock still says 09:00, before the alert at 09:25. The answer moves to the next day
        // only because the occurrence is already on the alert list.
        QCOMPARE(m.getNextAlertDateTime(), at(2024, 3, 5, 9, 25));
        // Another connection adds a one-time event at 09:50, 5 minutes ahead.
        QVERIFY(db.insertRow(freshRow(QStringLiteral("O"), 0, at(2024, 3, 4, 9, 50), 5)) > 0);
        // 09:50 less 5 minutes is 09:45 today, which comes before D's 09:25 tomorrow. The insert
        // ran on its own connection, so the manager has to notice the change in the file.
        QCOMPARE(m.getNextAlertDateTime(), at(2024, 3, 4, 9, 45));
        // The list emptied, at 09:46 both alerts are owed: the earlier first.
        QCOMPARE(m.getEvtListShowingInListAlertFromDBWhenAlert(QDate(2024, 3, 4), QTime(0, 0)).size(), 0);
        // Now both 09:25 and 09:45 lie in the past. An owed alert is answered with its own moment,
        // not with the current time, and is not passed over for tomorrow's.
        CClock::setNow(at(2024, 3, 4, 9, 46));
        QCOMPARE(m.getNextAlertDateTime(), at(2024, 3, 4, 9, 25));
    }

    // A change the store did not announce is armed once the pages ask.
    void storeAsksTheCycleToArm()
    {
        TestDb db;
        AlertCycleDevice device(at(2024, 3, 4, 9, 0));
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        // The table was empty at the boot, so a moment found later can only come from the row
        // added below.
        QVERIFY(device.timer().getAlertDateTime().isNull());
        // Written past the store, so no signal of a change goes out and the timer stays unarmed
        // until the next call.
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5)) > 0);
        device.store().sendSetAlertTimerSignal();
        // Lets calls queued by the signal run before the timer is read.
        QCoreApplication::processEvents();
        QCOMPARE(device.timer().getAlertDateTime(), at(2024, 3, 4, 9, 25));
    }

    // A one-time event is overdue once a whole day has passed since its
    // start; the page's day change marks it.
    void dayChangeMarksPastOneTimeEventsOverdue()
    {
        // The row starts as not overdue, so the mark seen at the end was set by the running cycle.
        TestDb db;
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), 0, at(2024, 3, 4, 9, 30), 5)) > 0);
        AlertPages pages;
        pages.boot(at(2024, 3, 4, 0, 0));
        QVERIFY2(pages.error.isEmpty(), qPrintable(pages.error));
        // 38 and a half hours after the start the event is still not overdue: the whole calendar
        // day of 5 March has to pass, not just 24 hours.
        pages.runUntil(at(2024, 3, 5, 23, 59));
        const QString overdue = QStringLiteral("select isOverdue from evtListTable;");
        QCOMPARE(db.firstCells(overdue), QStringList{"0"});
        // One minute into 6 March the day change has happened and the mark is set.
        pages.runUntil(at(2024, 3, 6, 0, 1));
        QCOMPARE(db.firstCells(overdue), QStringList{"1"});
        // Two day changes and the overdue mark must not bring the alert a second time.
        QCOMPARE(pages.shown, QStringList{"E 2024-03-04 09:25 shows 04.03.2024"});
        QVERIFY(!pages.overran);
    }

    // The lunar kinds through the same cycle: the start day 21 January 2023
    // is lunar day 30 of the twelfth month, an occurrence of both.
    void lunarAlertIsListedWhenItFires_data()
    {
        QTest::addColumn<int>("kind");
        // Cast to int because the column is declared as int, and newRow's data must match that
        // type exactly.
        QTest::newRow("lunar monthly") << int(CEvent::EVERY_LUNAR_MONTH);
        QTest::newRow("lunar yearly") << int(CEvent::EVERY_LUNAR_YEAR);
    }

    void lunarAlertIsListedWhenItFires()
    {
        QFETCH(int, kind);
        TestDb db;
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), kind, at(2023, 1, 21, 9, 30), 5)) > 0);
        // Booted at the midnight before the alert, so it is reached as one still ahead and listed
        // as on time, not late.
        AlertCycleDevice device(at(2023, 1, 21, 0, 0));
        QVERIFY2(device.error.isEmpty(), qPrintable(device.error));
        QCOMPARE(device.timer().getAlertDateTime(), at(2023, 1, 21, 9, 25));
        device.runTo(at(2023, 1, 21, 9, 25));
        // Exactly one announcement, as a lunar day counted twice would give two.
        QCOMPARE(device.alertCount(), 1);
        // The list taken at the send moment holds the lunar alert: the
        // owed-alert rule knows every repeat kind.
        QCOMPARE(device.listed(), QStringList{"E 2023-01-21 09:25 on time"});
    }

    // The first alert of E is snoozed by 10 minutes across midnight, every
    // later one acknowledged; the snooze is taken at the due moment, so it
    // comes back 10 minutes after it. X, a one-time event at 23:59 that
    // night, is alerted between the snooze and its return.
    void snoozeAcrossMidnight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        // There is no first day among the columns: the run starts on the day of the first alert,
        // worked out in the test.
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");

        // 23:53 plus ten minutes is 00:03 on 5 March, yet the entry still shows 4 March. The
        // snoozed occurrence keeps its day, and the regular alert of 5 March follows at 23:53.
        QTest::newRow("daily, alert on the start day") << 1 << at(2024, 3, 4, 23, 58) << QDate(2024, 3, 6)
            << QStringList{"E 2024-03-04 23:53 shows 04.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:03 shows 04.03.2024", "E 2024-03-05 23:53 shows 05.03.2024",
                           "E 2024-03-06 23:53 shows 06.03.2024"};
        QTest::newRow("weekly, alert on the start day") << 2 << at(2024, 3, 4, 23, 58) << QDate(2024, 3, 12)
            << QStringList{"E 2024-03-04 23:53 shows 04.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:03 shows 04.03.2024", "E 2024-03-11 23:53 shows 11.03.2024"};
        // The snoozed alert returns on 1 February, in a month without a 31st, and the next regular
        // one is not before 31 March.
        QTest::newRow("monthly, alert on the start day") << 3 << at(2024, 1, 31, 23, 58) << QDate(2024, 4, 1)
            << QStringList{"E 2024-01-31 23:53 shows 31.01.2024", "X 2024-01-31 23:59 shows 01.02.2024",
                           "E 2024-02-01 00:03 shows 31.01.2024", "E 2024-03-31 23:53 shows 31.03.2024"};
        // The return falls in the new year. It must neither count as the alert of 2024 nor hide
        // the one due on 31 December 2024.
        QTest::newRow("yearly, alert on the start day") << 4 << at(2023, 12, 31, 23, 58) << QDate(2025, 1, 1)
            << QStringList{"E 2023-12-31 23:53 shows 31.12.2023", "X 2023-12-31 23:59 shows 01.01.2024",
                           "E 2024-01-01 00:03 shows 31.12.2023", "E 2024-12-31 23:53 shows 31.12.2024"};
        // With no later occurrence, the return at 00:03 has to be the last entry although the run
        // goes on for two more days.
        QTest::newRow("one-time, alert on the start day") << 0 << at(2024, 3, 4, 23, 58) << QDate(2024, 3, 6)
            << QStringList{"E 2024-03-04 23:53 shows 04.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:03 shows 04.03.2024"};

        // The return at 00:07 comes five minutes after the event has started and still shows 5
        // March. The alert at 23:57 of that same day is for 6 March, so one day holds alerts of
        // two occurrences.
        QTest::newRow("daily, alert the day before") << 1 << at(2024, 3, 5, 0, 2) << QDate(2024, 3, 6)
            << QStringList{"E 2024-03-04 23:57 shows 05.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:07 shows 05.03.2024", "E 2024-03-05 23:57 shows 06.03.2024",
                           "E 2024-03-06 23:57 shows 07.03.2024"};
        QTest::newRow("weekly, alert the day before") << 2 << at(2024, 3, 5, 0, 2) << QDate(2024, 3, 12)
            << QStringList{"E 2024-03-04 23:57 shows 05.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:07 shows 05.03.2024", "E 2024-03-11 23:57 shows 12.03.2024"};
        // The regular alerts fall on the last day of a month, 31 January, 29 February and 31
        // March, while the snoozed one returns on the 1st.
        QTest::newRow("monthly, alert the day before") << 3 << at(2024, 2, 1, 0, 2) << QDate(2024, 3, 31)
            << QStringList{"E 2024-01-31 23:57 shows 01.02.2024", "X 2024-01-31 23:59 shows 01.02.2024",
                           "E 2024-02-01 00:07 shows 01.02.2024", "E 2024-02-29 23:57 shows 01.03.2024",
                           "E 2024-03-31 23:57 shows 01.04.2024"};
        // Alert and occurrence lie in different years: the entry of 31 December 2024 shows 1
        // January 2025.
        QTest::newRow("yearly, alert the day before") << 4 << at(2024, 1, 1, 0, 2) << QDate(2024, 12, 31)
            << QStringList{"E 2023-12-31 23:57 shows 01.01.2024", "X 2023-12-31 23:59 shows 01.01.2024",
                           "E 2024-01-01 00:07 shows 01.01.2024", "E 2024-12-31 23:57 shows 01.01.2025"};
        QTest::newRow("one-time, alert the day before") << 0 << at(2024, 3, 5, 0, 2) << QDate(2024, 3, 6)
            << QStringList{"E 2024-03-04 23:57 shows 05.03.2024", "X 2024-03-04 23:59 shows 05.03.2024",
                           "E 2024-03-05 00:07 shows 05.03.2024"};
    }

    void snoozeAcrossMidnight()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);

        TestDb db;
        // The same sum freshRow does with 5 minutes, needed here for the day of the first alert.
        const QDateTime remind = start.addSecs(-5 * 60);
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), kind, start, 5)) > 0);
        // X starts at 00:04 on the day after E's first alert, so it is due at 23:59. That lies
        // after E's 23:53 or 23:57 and before its return at 00:03 or 00:07, whichever kind is
        // tested.
        QVERIFY(db.insertRow(freshRow(QStringLiteral("X"), 0, QDateTime(remind.date().addDays(1), QTime(0, 4)), 5))
                > 0);
        AlertPages pages;
        // Has to be set before the run. Deliveries count from 1, so only E's first is snoozed; its
        // return is a later one and is acknowledged.
        pages.decide = [](const QString &title, int delivery) {
            return title == QLatin1String("E") && delivery == 1 ? AlertPages::Snooze10 : AlertPages::Acknowledge;
        };
        pages.runDays(remind.date(), to);
        QVERIFY2(pages.error.isEmpty(), qPrintable(pages.error));
        QVERIFY(!pages.overran);
        QCOMPARE(pages.shown, expected);
    }

    // Saved after its first alert moment: that occurrence is skipped, the
    // next one is alerted.
    void savedAfterFirstAlert_data()
    {
        // The text handed to saveEvent: start, end, then the repeat kind with the same numbers as
        // in the other tests.
        QTest::addColumn<QString>("evtDate");
        QTest::addColumn<int>("alertMins");
        QTest::addColumn<QDateTime>("savedAt");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");

        // For an event of 4 March at 09:30 this is past both the alert and the start. For one of 5
        // March alerted a day ahead, it is ten minutes past the alert but before the start.
        const QDateTime afterAlert = at(2024, 3, 4, 9, 40);
        QTest::newRow("daily") << "2024-03-04 09:30 2024-03-04 10:30 1 0" << 5 << afterAlert << QDate(2024, 3, 5)
                               << QStringList{"E 2024-03-05 09:25 shows 05.03.2024"};
        QTest::newRow("weekly") << "2024-03-04 09:30 2024-03-04 10:30 2 0" << 5 << afterAlert << QDate(2024, 3, 11)
                                << QStringList{"E 2024-03-11 09:25 shows 11.03.2024"};
        // The occurrence of 4 March is lost and the next is a month on, so the run has to reach 4
        // April to show that the series goes on.
        QTest::newRow("monthly") << "2024-03-04 09:30 2024-03-04 10:30 3 0" << 5 << afterAlert
                                 << QDate(2024, 4, 4) << QStringList{"E 2024-04-04 09:25 shows 04.04.2024"};
        QTest::newRow("yearly") << "2024-03-04 09:30 2024-03-04 10:30 4 0" << 5 << afterAlert << QDate(2025, 3, 4)
                                << QStringList{"E 2025-03-04 09:25 shows 04.03.2025"};
        // The only occurrence is the skipped one, so nothing may be shown, neither at once as a
        // late alert nor on the two days that follow.
        QTest::newRow("one-time") << "2024-03-04 09:30 2024-03-04 10:30 0 0" << 5 << afterAlert
                                  << QDate(2024, 3, 6) << QStringList{};
        // Saved between the alert of the day before and the start.
        QTest::newRow("daily, a day ahead") << "2024-03-05 09:30 2024-03-05 10:30 1 0" << 1440 << afterAlert
                                            << QDate(2024, 3, 5)
                                            << QStringList{"E 2024-03-05 09:30 shows 06.03.2024"};
        // The alert for Tuesday 5 March was due on 4 March at 09:30. The next is on Monday 11
        // March for the 12th, although the event of the 5th had not begun when it was saved.
        QTest::newRow("weekly, a day ahead") << "2024-03-05 09:30 2024-03-05 10:30 2 0" << 1440 << afterAlert
                                             << QDate(2024, 3, 12)
                                             << QStringList{"E 2024-03-11 09:30 shows 12.03.2024"};
        // Before the alert moment of the same day: alerted that day.
        QTest::newRow("daily, saved before the alert") << "2024-03-04 09:30 2024-03-04 10:30 1 0" << 5
                                                       << at(2024, 3, 4, 9, 0) << QDate(2024, 3, 5)
                                                       << QStringList{"E 2024-03-04 09:25 shows 04.03.2024",
                                                                      "E 2024-03-05 09:25 shows 05.03.2024"};
    }

    void savedAfterFirstAlert()
    {
        QFETCH(QString, evtDate);
        QFETCH(int, alertMins);
        QFETCH(QDateTime, savedAt);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);

        // The device runs from the midnight before; the event is saved the
        // way the event page saves it, while the cycle is running.
        TestDb db;
        // Started on an empty table, so the event is new to a cycle that has already made its boot
        // pass.
        AlertPages pages;
        pages.boot(QDateTime(savedAt.date(), QTime(0, 0)));
        QVERIFY2(pages.error.isEmpty(), qPrintable(pages.error));
        pages.runUntil(savedAt);
        CEvent e;
        // freshRow would not do here: it writes a row whose first alert is still ahead, whatever
        // the clock says. The clock stands at savedAt when the event is filled in and stored.
        e.saveEvent(evtDate, alertMins, QStringLiteral("E"), QStringLiteral("c"));
        // Goes through the store of the running device and not through db.manager, so it is the
        // device's own pages that learn of the new event.
        QVERIFY(pages.device().store().addEvtInToDB(&e));
        // Queued work from the save runs before the clock moves on, so the new alert can be armed
        // in time.
        QCoreApplication::processEvents();
        // The midnight after the last day, so alerts of that whole day are included.
        pages.runUntil(QDateTime(to.addDays(1), QTime(0, 0)));
        pages.shutDown();
        QVERIFY(!pages.overran);
        QCOMPARE(pages.shown, expected);
        // Saving wrote one row, and the alerts that followed neither added a copy nor removed it.
        QCOMPARE(db.count(), 1);
    }
};

// Runs the tests with a QCoreApplication and no display; events and timers work with that. The moc
// file is included below because the class with Q_OBJECT is defined in this source and not in a
// header.
QTEST_GUILESS_MAIN(TestAlertCycle)
#include "tst_alertcycle.moc"
