/*
 * Asks the event manager which stored events fall on a given day and compares the answers with
 * hand-written rows, GregorianRepeatOracle and the exact SQL that ran. A test builds its own
 * TestDb, stores events through insertEvent and then drives db.manager. The day query is the hub:
 * it refills a list inside the manager, and the count, the selection getters and the closest-index
 * lookup read that list afterwards, so the order of calls matters. An index and a clicked flag
 * together pick the chosen entry; without a valid choice the getters fall back to fixed texts and
 * the clock, which is why the clock is pinned.
 */
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtSeries.h"
#include "EventLists.h"
#include "GregorianRepeatOracle.h"
#include "StatementTrace.h"
#include "TestDates.h"
#include "TestDb.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

// The day list, the has-event test of a date and the selection state of the
// day list. Occurrences are judged against the rules stated from the calendar.
class TestEvtQueries : public QObject
{
    Q_OBJECT

    struct Stored {
        QString title;
        // 0 is once, 1 daily, 2 weekly, 3 monthly, 4 yearly, the same numbers that repeatSet holds
        // in the table.
        int kind;
        QDate start;
    };

    // Takes nothing from the manager or the database, so the expected side of a comparison stays
    // independent of the SQL under test.
    static bool occurs(const Stored &e, const QDate &day)
    {
        return GregorianRepeatOracle::occursOn(e.kind, e.start, day);
    }

private slots:
    // Qt Test calls this before each test function and each data row. The pinned day differs from
    // the March days the tests ask for, so a fallback to today cannot be mistaken for a real
    // occurrence.
    void init() { CClock::setNow(QDateTime(QDate(2024, 5, 20), QTime(10, 0, 0))); }
    // Also runs after a failed row, so a pinned clock does not leak into the next one.
    void cleanup() { CClock::reset(); }

    // Rows hold the edges of the repeat rules: the start day itself, the day just before it, and
    // days that a month or year may not have.
    void occurrence_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("occurs");

        // A monthly event compares the day of the month and is not moved to the end of a short
        // month: 20240131 % 100 is 31, 20240229 % 100 is 29, so February and April have no
        // occurrence.
        const QDate jan31(2024, 1, 31);
        QTest::newRow("monthly 31st: start day") << 3 << jan31 << jan31 << true;
        QTest::newRow("monthly 31st: day before start") << 3 << jan31 << QDate(2024, 1, 30) << false;
        QTest::newRow("monthly 31st: 29 Feb") << 3 << jan31 << QDate(2024, 2, 29) << false;
        QTest::newRow("monthly 31st: 31 Mar") << 3 << jan31 << QDate(2024, 3, 31) << true;
        QTest::newRow("monthly 31st: 30 Apr") << 3 << jan31 << QDate(2024, 4, 30) << false;
        QTest::newRow("monthly 31st: 31 Dec") << 3 << jan31 << QDate(2024, 12, 31) << true;
        // In a common year neither 28 February nor 1 March stands in for the missing 29th; the
        // event skips that month and returns on 29 March.
        const QDate jan29(2023, 1, 29);
        QTest::newRow("monthly 29th: common Feb 28") << 3 << jan29 << QDate(2023, 2, 28) << false;
        QTest::newRow("monthly 29th: common Mar 1") << 3 << jan29 << QDate(2023, 3, 1) << false;
        QTest::newRow("monthly 29th: leap Feb 29") << 3 << jan29 << QDate(2024, 2, 29) << true;
        QTest::newRow("monthly 29th: Mar 29") << 3 << jan29 << QDate(2023, 3, 29) << true;
        const QDate mar15(2024, 3, 15);
        QTest::newRow("monthly 15th: start day") << 3 << mar15 << mar15 << true;
        // The day of the month matches, 15 and 15, so only the rule that the day must not lie
        // before the start keeps this one out.
        QTest::newRow("monthly 15th: a month earlier") << 3 << mar15 << QDate(2024, 2, 15) << false;
        QTest::newRow("monthly 15th: next month") << 3 << mar15 << QDate(2024, 4, 15) << true;
        QTest::newRow("monthly 15th: the 16th") << 3 << mar15 << QDate(2024, 4, 16) << false;

        // Yearly events compare month and day as one number: 20240229 % 10000 is 229, while
        // 20250228 gives 228 and 20250301 gives 301. The next match is therefore 20280229.
        const QDate feb29(2024, 2, 29);
        QTest::newRow("yearly 29 Feb: start day") << 4 << feb29 << feb29 << true;
        QTest::newRow("yearly 29 Feb: 28 Feb common") << 4 << feb29 << QDate(2025, 2, 28) << false;
        QTest::newRow("yearly 29 Feb: 1 Mar common") << 4 << feb29 << QDate(2025, 3, 1) << false;
        QTest::newRow("yearly 29 Feb: next leap year") << 4 << feb29 << QDate(2028, 2, 29) << true;
        QTest::newRow("yearly 29 Feb: leap year before") << 4 << feb29 << QDate(2020, 2, 29) << false;
        QTest::newRow("yearly 15 Mar: next year") << 4 << mar15 << QDate(2025, 3, 15) << true;
        QTest::newRow("yearly 15 Mar: year before") << 4 << mar15 << QDate(2023, 3, 15) << false;
        QTest::newRow("yearly 15 Mar: other month") << 4 << mar15 << QDate(2025, 4, 15) << false;

        // 13 March 2024 is a Wednesday, and so is the 6th, which only the start bound excludes. 12
        // March 2025 is 364 days on, exactly 52 weeks, so it matches.
        const QDate wed(2024, 3, 13);
        QTest::newRow("weekly: start day") << 2 << wed << wed << true;
        QTest::newRow("weekly: weekday before start") << 2 << wed << QDate(2024, 3, 6) << false;
        QTest::newRow("weekly: next day") << 2 << wed << QDate(2024, 3, 14) << false;
        QTest::newRow("weekly: a week on") << 2 << wed << QDate(2024, 3, 20) << true;
        QTest::newRow("weekly: a year on") << 2 << wed << QDate(2025, 3, 12) << true;
        // Sunday is where weekday numberings differ, 7 in QDate and 0 elsewhere, so this row holds
        // the stored and the queried number to the same scheme.
        QTest::newRow("weekly: Sunday") << 2 << QDate(2024, 3, 17) << QDate(2024, 3, 24) << true;

        QTest::newRow("daily: day before") << 1 << mar15 << QDate(2024, 3, 14) << false;
        QTest::newRow("daily: start day") << 1 << mar15 << mar15 << true;
        QTest::newRow("daily: much later") << 1 << mar15 << QDate(2025, 1, 1) << true;

        // A one-time event needs the whole date to be equal; the same day and month a year later
        // is not enough.
        QTest::newRow("once: start day") << 0 << mar15 << mar15 << true;
        QTest::newRow("once: day after") << 0 << mar15 << QDate(2024, 3, 16) << false;
        QTest::newRow("once: a year on") << 0 << mar15 << QDate(2025, 3, 15) << false;
    }

    // Puts one row's question to both the list query and the yes-or-no test, which use separate
    // SQL and must still agree.
    void occurrence()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QDate, day);
        QFETCH(bool, occurs);
        TestDb db;
        db.insertEvent(QStringLiteral("e"), kind, dayText(start));

        const QList<QObject *> list = db.manager->GetEvtListOfSelectedDateFromDB(day);
        // QCOMPARE leaves the function when it fails, so list.first() below is reached only with
        // one entry present.
        QCOMPARE(list.size(), occurs ? 1 : 0);
        QCOMPARE(db.manager->GetCntOfEvtListOfSelectedDate(), list.size());
        if (occurs) {
            auto *e = qobject_cast<CEvent *>(list.first());
            QCOMPARE(e->getEvtTitle(), QStringLiteral("e"));
            // The event carries two dates: the occurrence that was asked for and the stored start.
            // For the 31st-of-the-month event queried on 31 March 2024 these are 2024-03-31 and
            // 2024-01-31 09:00. Mixing them up would make a repeat look as if it began on the day
            // shown.
            QCOMPARE(e->getStartDateOfRepeatEvt(), day);
            QCOMPARE(e->getStartDateTime(), QDateTime(start, QTime(9, 0)));
        }
        QCOMPARE(db.manager->isDateHasEvt(day), occurs);
    }

    // Every day of a span against the rules above, several events at once.
    void everyDayOfASpan()
    {
        TestDb db;
        // Starts are staggered, so on many days some events have begun and others have not, and a
        // single query has to keep the kinds apart.
        const QList<Stored> stored = {
            {"once", 0, QDate(2024, 3, 15)},          {"daily", 1, QDate(2025, 6, 10)},
            {"weekly", 2, QDate(2024, 3, 13)},        {"monthly31", 3, QDate(2024, 1, 31)},
            {"monthly29", 3, QDate(2023, 1, 29)},     {"monthly1", 3, QDate(2024, 12, 1)},
            {"yearly29Feb", 4, QDate(2024, 2, 29)},   {"yearly31Dec", 4, QDate(2023, 12, 31)},
        };
        for (const Stored &e : stored)
            db.insertEvent(e.title, e.kind, dayText(e.start));

        // Begins before the earliest start, 29 January 2023, and runs past 29 February 2028, so it
        // covers days with no event yet and two leap days.
        for (QDate day(2022, 12, 1); day <= QDate(2028, 3, 31); day = day.addDays(1)) {
            QStringList expected;
            for (const Stored &e : stored) {
                if (occurs(e, day))
                    expected << e.title;
            }
            // Both sides are sorted before comparing because the query orders by startTime alone,
            // and these events share the default time, which leaves their relative order open.
            QStringList got = titlesOf(db.manager->GetEvtListOfSelectedDateFromDB(day));
            std::sort(expected.begin(), expected.end());
            std::sort(got.begin(), got.end());
            if (got != expected)
                QFAIL(qPrintable(QStringLiteral("%1: %2 instead of %3")
                                     .arg(day.toString(Qt::ISODate), got.join(','), expected.join(','))));
            // One side means "has events" and the other "has none", so equal values are the
            // disagreement.
            if (db.manager->isDateHasEvt(day) == expected.isEmpty())
                QFAIL(qPrintable(QStringLiteral("%1: isDateHasEvt disagrees").arg(day.toString(Qt::ISODate))));
        }
    }

    // The kinds are queried one after another in the order daily, weekly, monthly, yearly, once,
    // then 5 and 6 together. The statements column is the position at which the first hit ends the
    // search, or 6 when nothing matches.
    void hasEventRunsOnlyWhatItNeeds_data()
    {
        QTest::addColumn<int>("kind"); // -1: no event
        QTest::addColumn<int>("statements");
        QTest::addColumn<bool>("has");
        QTest::newRow("daily") << 1 << 1 << true;
        QTest::newRow("weekly") << 2 << 2 << true;
        QTest::newRow("monthly") << 3 << 3 << true;
        QTest::newRow("yearly") << 4 << 4 << true;
        QTest::newRow("once") << 0 << 5 << true;
        QTest::newRow("nothing") << -1 << 6 << false;
    }

    void hasEventRunsOnlyWhatItNeeds()
    {
        QFETCH(int, kind);
        QFETCH(int, statements);
        QFETCH(bool, has);
        // Declared before the database so that it is destroyed after it; locals go in reverse
        // order.
        StatementTrace trace;
        TestDb db;
        if (kind >= 0)
            db.insertEvent(QStringLiteral("e"), kind, QStringLiteral("20240315"));
        // Rows of other kinds that do not fall on the day.
        db.insertEvent(QStringLiteral("x"), 0, QStringLiteral("20240316"));
        // A near miss: it starts one day after the queried day, so the start bound rejects it. The
        // one-time row misses on equality, and the monthly row below on the day of the month, 16
        // against 15.
        db.insertEvent(QStringLiteral("x"), 1, QStringLiteral("20240316"));
        db.insertEvent(QStringLiteral("x"), 3, QStringLiteral("20240116"));
        // Discards what the setup ran, so the next take() holds only the statements of the query.
        trace.take();
        QCOMPARE(db.manager->isDateHasEvt(QDate(2024, 3, 15)), has);
        // The fixed values come from 15 March 2024: it is a Friday, day 5 in QDate, and the
        // remainders compared are 15 for the month rule and 315 for the year rule.
        const QStringList all = {
            "select * from evtListTable where repeatSet='1' and '20240315' >= startDate",
            "select * from evtListTable where repeatSet='2' and '20240315' >= startDate and '5' = weekNum ",
            "select * from evtListTable where repeatSet='3' and '20240315' >= startDate and ('20240315'%100) = (startDate%100)",
            "select * from evtListTable where repeatSet='4' and '20240315' >= startDate and ('20240315'%10000) = (startDate%10000)",
            "select * from evtListTable where repeatSet='0' and '20240315' = startDate",
            "select repeatSet, startDate from evtListTable where repeatSet in ('5', '6') and startDate is not null;",
        };
        // First the one read of the series changes and spanning events.
        QCOMPARE(trace.take(), QStringList{CEvtSeries::readAllStatement(true)} + all.mid(0, statements));
    }

    // A failed statement counts as "found nothing" and the search moves on to the next kind. The
    // stored daily event would fall on the queried day, so the false result can only come from the
    // failures.
    void failedStatementsAreLogged()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("e"), 1, QStringLiteral("20240101"));
        // Every statement of the search names startDate, so renaming this one column makes them
        // all fail while the table stays in place.
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename column startDate to gone;")));
        const char *lines[] = {
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_DAY from db false",
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_WEEK from db false",
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_MONTH from db false",
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_YEAR from db false",
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_NEVER from db false",
            "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_LUNAR_MONTH or EVERY_LUNAR_YEAR from db false",
        };
        // Qt Test fails a test when an announced message does not arrive, so these six lines also
        // prove that the search did not stop at the first error.
        for (const char *line : lines)
            QTest::ignoreMessage(QtDebugMsg, line);
        QVERIFY(!db.manager->isDateHasEvt(QDate(2024, 3, 15)));

        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read evt from db false!!!");
        QVERIFY(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15)).isEmpty());
    }

    void invalidDates()
    {
        StatementTrace trace;
        TestDb db;
        db.insertEvent(QStringLiteral("e"), 1, QStringLiteral("20240101"));
        // Fills the list first; otherwise the count of 0 checked below would hold even if an
        // invalid date left old entries behind.
        QVERIFY(!db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15)).isEmpty());
        trace.take();
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::isDateHasEvt()-->>invalid date");
        QVERIFY(!db.manager->isDateHasEvt(QDate()));
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>invalid date");
        QVERIFY(db.manager->GetEvtListOfSelectedDateFromDB(QDate()).isEmpty());
        QCOMPARE(db.manager->GetCntOfEvtListOfSelectedDate(), 0);
        // Neither call reached the database: the date is checked before any statement is built.
        QCOMPARE(trace.take(), QStringList());
    }

    // Pins the exact SQL. Five kinds are answered by one combined statement, kinds 5 and 6 by a
    // second, so a change to either text has to be made here as well.
    void dayListStatementAndOrder()
    {
        StatementTrace trace;
        TestDb db;
        // Stored out of time order, nine before eight, so the sorted result below cannot come from
        // insertion order.
        db.insertEvent(QStringLiteral("nine"), 0, QStringLiteral("20240315"), QStringLiteral("090000"));
        db.insertEvent(QStringLiteral("eight"), 1, QStringLiteral("20240101"), QStringLiteral("080000"));
        db.insertEvent(QStringLiteral("noon"), 4, QStringLiteral("20230315"), QStringLiteral("120000"));
        trace.take();
        const QList<QObject *> list = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15));
        QCOMPARE(titlesOf(list), (QStringList{"eight", "nine", "noon"}));
        // The manager is the parent of the events it returns, so callers borrow the pointers and
        // must not delete them.
        for (QObject *o : list)
            QCOMPARE(o->parent(), db.manager.get());
        QCOMPARE(trace.take(),
                 (QStringList{CEvtSeries::readAllStatement(true),
                              "select * from evtListTable where (repeatSet='0' and '20240315' = startDate) or "
                              "(repeatSet='1' and '20240315' >= startDate) or (repeatSet='2' and '5' = weekNum "
                              "and '20240315' >= startDate) or (repeatSet='3' and '20240315' >= startDate and "
                              "('20240315'%100) = (startDate%100)) or (repeatSet='4' and '20240315' >= startDate "
                              "and ('20240315'%10000) = (startDate%10000)) order by startTime",
                              "select * from evtListTable where repeatSet in ('5', '6') order by startTime;"}));
    }

    // The titles the event page offers: the latest stored first, each once,
    // no empty one, at most as many as asked; nothing for a bad count or a
    // store that cannot be read.
    void recentTitles()
    {
        TestDb db;
        QCOMPARE(db.seriesEdits->getRecentTitles(5), QStringList());
        // A repeated title takes the place of its newest row. Read from the back this gives it's,
        // 交电费, 吃药, 看牙医: the second 吃药 puts that title ahead of 看牙医, and its older row adds
        // nothing.
        for (const char *title : {"吃药", "看牙医", "", "吃药", "交电费", "it's"})
            db.insertEvent(QString::fromUtf8(title), 0, QStringLiteral("20240315"));
        QCOMPARE(db.seriesEdits->getRecentTitles(10),
                 (QStringList{"it's", QStringLiteral("交电费"), QStringLiteral("吃药"), QStringLiteral("看牙医")}));
        QCOMPARE(db.seriesEdits->getRecentTitles(2), (QStringList{"it's", QStringLiteral("交电费")}));
        QTest::ignoreMessage(QtDebugMsg, "CSeriesEdits::getRecentTitles()-->>no titles for max 0");
        QCOMPARE(db.seriesEdits->getRecentTitles(0), QStringList());
        QTest::ignoreMessage(QtDebugMsg, "CSeriesEdits::getRecentTitles()-->>no titles for max -3");
        QCOMPARE(db.seriesEdits->getRecentTitles(-3), QStringList());
        QVERIFY(db.exec(QStringLiteral("alter table evtListTable rename to parked;")));
        QCOMPARE(db.seriesEdits->getRecentTitles(3), QStringList());
    }

    // Pointers from one day query are valid only until the next one, because a refill deletes the
    // previous events. QPointer turns null when its object is destroyed, which makes the deletion
    // visible.
    void refillDeletesTheOldEvents()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("e"), 1, QStringLiteral("20240101"));
        // value(0) yields a null pointer for an empty list, where first() would be undefined.
        QPointer<QObject> first = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15)).value(0);
        QVERIFY(first);
        QPointer<QObject> second = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 16)).value(0);
        QVERIFY(!first);
        QVERIFY(second);
        // The day lies before the event's start, so the new list is empty; the old event has to go
        // even when nothing replaces it.
        QVERIFY(db.manager->GetEvtListOfSelectedDateFromDB(QDate(2023, 3, 16)).isEmpty());
        QVERIFY(!second);
    }

    void selectionDefaults()
    {
        TestDb db;
        CEvtManage &m = *db.manager;
        QCOMPARE(m.getIndexInEvtListOfShowing(), 0);
        QVERIFY(!m.getIsEvtListOfShowingClicked());
        QVERIFY(m.getIs_newEvtQMLOperIsAdd_notEdit());
        // Read by property name, so this also checks that the name is registered with the
        // meta-object system and not just that a getter exists.
        QCOMPARE(m.property("selEvtTitleInEvtListOfShowing").toString(), QStringLiteral("Event Title"));
        QCOMPARE(m.property("selEvtContentInEvtListOfShowing").toString(), QStringLiteral("Event Content"));
        QCOMPARE(m.property("selEvtStartDateTimeInEvtListOfShowing").toDateTime(), CClock::now());
        QVERIFY(!m.getSelEvtInEvtListOfShowingMonth());
        QCOMPARE(m.GetCntOfEvtListOfSelectedDate(), 0);
        // An empty list has no closest entry, hence -1 and not index 0.
        QCOMPARE(m.getMinIndexInEvtListOfShowingMonthCloseTo(QDate(2024, 5, 20)), -1);
        QTest::ignoreMessage(QtDebugMsg, "CEvtManage::getEvtStartDateInShowingMonthListBy()-->> Pointer = NULL");
        // With no entry at the index, the date falls back to the pinned today.
        QCOMPARE(m.getEvtStartDateInShowingMonthListBy(0), QDate(2024, 5, 20));

        // Chosen, but nothing to choose from.
        m.setIsEvtListOfShowingClicked(true);
        QVERIFY(!m.getSelEvtInEvtListOfShowingMonth());
        QCOMPARE(m.getSelEvtTitleInEvtListOfShowing(), QStringLiteral("Event Title"));
    }

    // Setters signal only on a real change. A setter that also signalled for an equal value could
    // keep bindings re-evaluating.
    void selectionSignals()
    {
        TestDb db;
        CEvtManage &m = *db.manager;
        // The index and the clicked flag share this one signal, so its count rises for a change of
        // either.
        QSignalSpy index(&m, &CEvtManage::indexInEvtListOfShowingChanged);
        QSignalSpy oper(&m, &CEvtManage::newEvtQMLOperationChanged);

        m.setIndexInEvtListOfShowing(0);
        QCOMPARE(index.count(), 0);
        // setProperty returns true only for a declared property, so a misspelt or removed name
        // fails here.
        QVERIFY(m.setProperty("indexInEvtListOfShowing", 2));
        QCOMPARE(index.count(), 1);
        m.setIndexInEvtListOfShowing(2);
        QCOMPARE(index.count(), 1);
        QCOMPARE(m.getIndexInEvtListOfShowing(), 2);

        m.setIsEvtListOfShowingClicked(false);
        QCOMPARE(index.count(), 1);
        QVERIFY(m.setProperty("isEvtListOfShowingClicked", true));
        QCOMPARE(index.count(), 2);
        m.setIsEvtListOfShowingClicked(true);
        QCOMPARE(index.count(), 2);

        m.setIs_newEvtQMLOperIsAdd_notEdit(true);
        QCOMPARE(oper.count(), 0);
        QVERIFY(m.setProperty("is_newEvtQMLOperIsAdd_notEdit", false));
        QCOMPARE(oper.count(), 1);
        m.setIs_newEvtQMLOperIsAdd_notEdit(false);
        QCOMPARE(oper.count(), 1);
        QVERIFY(!m.getIs_newEvtQMLOperIsAdd_notEdit());
        // Still 2, so switching between add and edit does not announce a change of selection.
        QCOMPARE(index.count(), 2);
    }

    // A choice needs both the flag and an index inside the two-entry list; the last three rows
    // each break one of these.
    void selectionFollowsTheChosenEntry_data()
    {
        QTest::addColumn<bool>("clicked");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title"); // empty: the defaults
        QTest::newRow("first") << true << 0 << "eight";
        QTest::newRow("second") << true << 1 << "nine";
        QTest::newRow("not chosen") << false << 1 << "";
        QTest::newRow("past the end") << true << 2 << "";
        QTest::newRow("negative") << true << -1 << "";
    }

    void selectionFollowsTheChosenEntry()
    {
        QFETCH(bool, clicked);
        QFETCH(int, index);
        QFETCH(QString, title);
        TestDb db;
        // The day list sorts by time, so index 0 is "eight" although it is stored second.
        db.insertEvent(QStringLiteral("nine"), 0, QStringLiteral("20240315"), QStringLiteral("090000"));
        db.insertEvent(QStringLiteral("eight"), 1, QStringLiteral("20240101"), QStringLiteral("080000"));
        CEvtManage &m = *db.manager;
        const QList<QObject *> list = m.GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15));
        QCOMPARE(list.size(), 2);
        m.setIsEvtListOfShowingClicked(clicked);
        m.setIndexInEvtListOfShowing(index);

        if (title.isEmpty()) {
            QVERIFY(!m.getSelEvtInEvtListOfShowingMonth());
            QCOMPARE(m.getSelEvtTitleInEvtListOfShowing(), QStringLiteral("Event Title"));
            QCOMPARE(m.getSelEvtContentInEvtListOfShowing(), QStringLiteral("Event Content"));
            QCOMPARE(m.getSelEvtStartDateTimeInEvtListOfShowing(), CClock::now());
        } else {
            CEvent *chosen = m.getSelEvtInEvtListOfShowingMonth();
            // The chosen event is the very object in the list, not a copy, so it shares that
            // object's lifetime.
            QCOMPARE(chosen, qobject_cast<CEvent *>(list.at(index)));
            QCOMPARE(m.getSelEvtTitleInEvtListOfShowing(), title);
            QCOMPARE(m.getSelEvtContentInEvtListOfShowing(), QStringLiteral("content"));
            // The selection shows the stored start, not the day that was queried: "eight" is daily
            // since 1 January and reports 1 January 08:00, though the list is for 15 March.
            QCOMPARE(m.getSelEvtStartDateTimeInEvtListOfShowing(),
                     QDateTime(title == "eight" ? QDate(2024, 1, 1) : QDate(2024, 3, 15),
                               QTime(title == "eight" ? 8 : 9, 0)));
        }
        // The occurrence date does not depend on the choice.
        const bool inside = index >= 0 && index < 2;
        if (!inside)
            QTest::ignoreMessage(QtDebugMsg, "CEvtManage::getEvtStartDateInShowingMonthListBy()-->> Pointer = NULL");
        QCOMPARE(m.getEvtStartDateInShowingMonthListBy(index), inside ? QDate(2024, 3, 15) : QDate(2024, 5, 20));
    }

    // The lookup gives the first entry whose occurrence is on or after the date. Both entries
    // occur on 15 March, so the 14th and the 15th give index 0; after the 16th there is none, and
    // the last index, 1, is used.
    void minIndexCloseTo()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("a"), 1, QStringLiteral("20240101"), QStringLiteral("080000"));
        db.insertEvent(QStringLiteral("b"), 1, QStringLiteral("20240101"), QStringLiteral("090000"));
        CEvtManage &m = *db.manager;
        QCOMPARE(m.GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 15)).size(), 2);
        QCOMPARE(m.getMinIndexInEvtListOfShowingMonthCloseTo(QDate(2024, 3, 14)), 0);
        QCOMPARE(m.getMinIndexInEvtListOfShowingMonthCloseTo(QDate(2024, 3, 15)), 0);
        QCOMPARE(m.getMinIndexInEvtListOfShowingMonthCloseTo(QDate(2024, 3, 16)), 1); // none: the last
    }

    // Insertion goes by time of day alone and ignores the date, which is why an event of 2030 can
    // come first and one of 2000 last.
    void orderedInsertByTimeOfDay()
    {
        TestDb db;
        auto make = [](const QString &title, const QDate &date, const QTime &time) {
            auto *e = new CEvent;
            e->setEvtTitle(title);
            e->setStartDateTime(QDateTime(date, time));
            return e;
        };
        QList<QObject *> list;
        QList<CEvent *> owned;
        // Keeps a second record of the events: they have no parent and the sorted list only
        // borrows them, so the test deletes them itself.
        auto insert = [&](CEvent *e) {
            owned << e;
            db.manager->orderInsertEvtIntoListByStartTime(e, &list);
        };
        insert(make("ten", QDate(2024, 3, 15), QTime(10, 0, 0)));
        insert(make("ten and a second", QDate(2024, 3, 15), QTime(10, 0, 1)));
        // Has the same time as "ten" and lands behind it: equal times keep the order in which they
        // were inserted.
        insert(make("ten again", QDate(2020, 1, 1), QTime(10, 0, 0)));
        insert(make("early, later date", QDate(2030, 1, 1), QTime(9, 59, 59)));
        insert(make("late, earlier date", QDate(2000, 1, 1), QTime(23, 0, 0)));
        QList<QObject *> *none = nullptr;
        // A null list and a null event are both ignored; the five expected titles below show that
        // neither call added an entry.
        db.manager->orderInsertEvtIntoListByStartTime(owned.first(), none);
        db.manager->orderInsertEvtIntoListByStartTime(nullptr, &list);
        QCOMPARE(titlesOf(list),
                 (QStringList{"early, later date", "ten", "ten again", "ten and a second", "late, earlier date"}));
        qDeleteAll(owned);
    }
};

// Runs under QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEvtQueries)
#include "tst_evtqueries.moc"
