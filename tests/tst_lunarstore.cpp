// The event store with lunar rows: the day list, the has-event test, the
// month marks (one read, the statements' fallback, the controller's grid),
// the due list and the alert cycle, the capacity clean-up, the upkeep and
// the refusals on saving. Expected occurrences come from LunarRepeatOracle,
// which works them out from the lunar engine's month lengths, or are the
// calendar's dates written out.
#include "AlertPages.h"
#include "CCalendar.h"
#include "CClock.h"
#include "CDateItem.h"
#include "CEvent.h"
#include "CEvtManageAccess.h"
#include "LunarRepeatOracle.h"
#include "ReminderCtrl.h"
#include "StatementTrace.h"
#include "TestDb.h"

#include <QBitArray>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

Q_DECLARE_METATYPE(QList<QDate>)

namespace {

struct Lunar {
    QString title;
    int kind;
    QDate start;
    QTime time;
};

QString dayText(const QDate &d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

QString timeText(const QTime &t)
{
    return t.toString(QStringLiteral("hhmmss"));
}

// Both kinds from lunar days 1, 15, 29 and 30, in regular and leap months,
// from before the span and within it.
QList<Lunar> spreadOfStarts()
{
    const QList<QDate> starts = {
        QDate(2020, 6, 21),  // 5/1
        QDate(2020, 7, 5),   // 5/15
        QDate(2023, 1, 6),   // 12/15 of 2022
        QDate(2023, 1, 21),  // 12/30 of 2022
        QDate(2023, 3, 22),  // leap 2/1
        QDate(2023, 4, 5),   // leap 2/15
        QDate(2023, 4, 19),  // leap 2/29
        QDate(2023, 6, 17),  // 4/30
        QDate(2023, 12, 12), // 10/30
        QDate(2024, 1, 10),  // 11/29 of 2023
        QDate(2025, 7, 25),  // leap 6/1
        QDate(2025, 8, 22),  // leap 6/29
        QDate(2025, 9, 21),  // 7/30
    };
    QList<Lunar> rows;
    int minute = 0;
    for (const QDate &start : starts) {
        for (int kind : {CEvent::EVERY_LUNAR_MONTH, CEvent::EVERY_LUNAR_YEAR}) {
            const QString title = QStringLiteral("%1 from %2").arg(kind).arg(start.toString(Qt::ISODate));
            rows << Lunar{title, kind, start, QTime(7, 0).addSecs(60 * (minute++))};
        }
    }
    return rows;
}

void insertAll(const TestDb &db, const QList<Lunar> &rows)
{
    for (const Lunar &e : rows)
        QVERIFY(db.insertEvent(e.title, e.kind, dayText(e.start), timeText(e.time)) > 0);
}

// Title per day of from..to, from the oracle.
QHash<QDate, QStringList> expectedDays(const QList<Lunar> &rows, const QDate &from, const QDate &to)
{
    QHash<QDate, QStringList> days;
    for (const Lunar &e : rows) {
        for (const QDate &d : LunarRepeatOracle::occurrences(e.kind, e.start, from, to))
            days[d] << e.title;
    }
    for (QStringList &titles : days)
        std::sort(titles.begin(), titles.end());
    return days;
}

QStringList titlesOf(const QList<QObject *> &list)
{
    QStringList titles;
    for (QObject *o : list)
        titles << qobject_cast<CEvent *>(o)->getEvtTitle();
    return titles;
}

// The day list of day against the titles expected: every entry carries day
// as its occurrence. Empty when all agree.
QString dayListMismatch(CEvtManage &m, const QDate &day, const QStringList &expected)
{
    const QList<QObject *> list = m.GetEvtListOfSelectedDateFromDB(day);
    QStringList got = titlesOf(list);
    std::sort(got.begin(), got.end());
    if (got != expected)
        return QStringLiteral("%1: day list %2 instead of %3")
            .arg(day.toString(Qt::ISODate), got.join(QLatin1Char(',')), expected.join(QLatin1Char(',')));
    for (QObject *o : list) {
        if (qobject_cast<CEvent *>(o)->getStartDateOfRepeatEvt() != day)
            return QStringLiteral("%1: an entry's occurrence is another day").arg(day.toString(Qt::ISODate));
    }
    if (m.isDateHasEvt(day) == expected.isEmpty())
        return QStringLiteral("%1: isDateHasEvt disagrees").arg(day.toString(Qt::ISODate));
    return QString();
}

QString marksMismatch(const QBitArray &marks, const QDate &first, const QHash<QDate, QStringList> &expected)
{
    for (int i = 0; i < marks.size(); ++i) {
        const QDate d = first.addDays(i);
        if (marks.testBit(i) != expected.contains(d))
            return QStringLiteral("%1: marked %2").arg(d.toString(Qt::ISODate)).arg(marks.testBit(i));
    }
    return QString();
}

const QDate kToday(2024, 3, 15);

} // namespace

class TestLunarStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { CClock::setNow(QDateTime(kToday, QTime(10, 0))); }
    void cleanup() { CClock::reset(); }

    // Dates read off the lunar calendar: day 30 on the 29th of a short month,
    // a leap-month start in years without that leap month and with it.
    void knownDates_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QList<QDate>>("expected");

        QTest::newRow("yearly from 2022-12-30") << 6 << QDate(2023, 1, 21) << QDate(2023, 1, 1) << QDate(2026, 12, 31)
            << QList<QDate>{QDate(2023, 1, 21), QDate(2024, 2, 9), QDate(2025, 1, 28), QDate(2026, 2, 16)};
        QTest::newRow("yearly from leap 2/1, years without it")
            << 6 << QDate(2023, 3, 22) << QDate(2023, 1, 1) << QDate(2025, 12, 31)
            << QList<QDate>{QDate(2023, 3, 22), QDate(2024, 3, 10), QDate(2025, 2, 28)};
        QTest::newRow("monthly from 2022-12-30") << 5 << QDate(2023, 1, 21) << QDate(2023, 1, 1) << QDate(2023, 4, 30)
            << QList<QDate>{QDate(2023, 1, 21), QDate(2023, 2, 19), QDate(2023, 3, 21), QDate(2023, 4, 19)};
        // 2036 has a leap sixth month again (from 23 July), 2026 none.
        QTest::newRow("yearly from leap 6/1, a year with leap 6")
            << 6 << QDate(2025, 7, 25) << QDate(2036, 1, 1) << QDate(2036, 12, 31) << QList<QDate>{QDate(2036, 7, 23)};
        QTest::newRow("yearly from leap 6/1, a year without")
            << 6 << QDate(2025, 7, 25) << QDate(2026, 1, 1) << QDate(2026, 12, 31) << QList<QDate>{QDate(2026, 7, 14)};
        QTest::newRow("yearly from regular 6/1, never the leap 6")
            << 6 << QDate(2025, 6, 25) << QDate(2036, 1, 1) << QDate(2036, 12, 31) << QList<QDate>{QDate(2036, 6, 24)};
    }

    void knownDates()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QList<QDate>, expected);
        // The oracle the wider checks rely on agrees with the calendar.
        QCOMPARE(LunarRepeatOracle::occurrences(kind, start, from, to), expected);

        TestDb db;
        QVERIFY(db.insertEvent(QStringLiteral("e"), kind, dayText(start)) > 0);
        const int days = int(from.daysTo(to)) + 1;
        const QBitArray marks = CEvtManageAccess::datesHaveEvt(*db.manager, from, days);
        for (int i = 0; i < days; ++i) {
            const QDate d = from.addDays(i);
            const bool occurs = expected.contains(d);
            const QString wrong = dayListMismatch(*db.manager, d, occurs ? QStringList{"e"} : QStringList());
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
            QVERIFY2(marks.testBit(i) == occurs, qPrintable(d.toString(Qt::ISODate)));
        }
    }

    // Every day of five years, 26 lunar events at once.
    void everyDayOfFiveYears()
    {
        TestDb db;
        const QList<Lunar> rows = spreadOfStarts();
        insertAll(db, rows);
        const QDate from(2023, 1, 1), to(2027, 12, 31);
        const QHash<QDate, QStringList> expected = expectedDays(rows, from, to);
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const QString wrong = dayListMismatch(*db.manager, d, expected.value(d));
            if (!wrong.isEmpty())
                QFAIL(qPrintable(wrong));
        }
        const QString wrong =
            marksMismatch(CEvtManageAccess::datesHaveEvt(*db.manager, from, int(from.daysTo(to)) + 1), from, expected);
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // A row only the statements can answer for sends the marks to them, one
    // day at a time; the lunar rows must stay marked on that road too.
    void marksFallBackWithLunarRows()
    {
        StatementTrace trace;
        TestDb db;
        const QList<Lunar> rows = spreadOfStarts();
        insertAll(db, rows);
        // A one-time start no day's text equals.
        QVERIFY(db.insertEvent(QStringLiteral("odd"), 0, QStringLiteral("2024-03-15")) > 0);
        const QDate first(2024, 1, 28);
        trace.take();
        const QBitArray marks = CEvtManageAccess::datesHaveEvt(*db.manager, first, 42);
        QVERIFY(trace.take().size() > 42);
        const QString wrong = marksMismatch(marks, first, expectedDays(rows, first, first.addDays(41)));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    }

    // The controller's grids of fourteen months, from one read each.
    void monthViewOfTheController()
    {
        TestDb db;
        const QList<Lunar> rows = spreadOfStarts();
        insertAll(db, rows);
        CClock::setNow(QDateTime(QDate(2024, 12, 5), QTime(10, 0)));
        ReminderCtrl ctrl;
        CCalendar *cal = ctrl.calendar();
        const QHash<QDate, QStringList> expected = expectedDays(rows, QDate(2024, 11, 1), QDate(2026, 2, 28));
        for (int month = 0; month < 14; ++month) {
            for (QObject *o : cal->getDateItemList())
                qobject_cast<CDateItem *>(o)->setIsDateHasEvt(month % 2 == 0); // stale marks
            ctrl.refreshEvtMonthView();
            for (QObject *o : cal->getDateItemList()) {
                auto *cell = qobject_cast<CDateItem *>(o);
                const QDate d = cell->getShowingDate();
                QVERIFY2(cell->getIsDateHasEvt() == expected.contains(d), qPrintable(d.toString(Qt::ISODate)));
            }
            cal->goToNxtMon();
        }
    }

    // Lunar entries merge into the Gregorian ones by time of day; the
    // statement of the five kinds is run as it stands, then one read of
    // the lunar rows.
    void dayListMergesByStartTime()
    {
        StatementTrace trace;
        TestDb db;
        const QDate day(2024, 2, 9); // yearly from 2023-01-21, monthly from lunar day 30 falls on 29
        db.insertEvent(QStringLiteral("daily 07:00"), 1, QStringLiteral("20240101"), QStringLiteral("070000"));
        db.insertEvent(QStringLiteral("lunar yearly 23:58"), 6, QStringLiteral("20230121"), QStringLiteral("235800"));
        db.insertEvent(QStringLiteral("once 09:00"), 0, QStringLiteral("20240209"), QStringLiteral("090000"));
        db.insertEvent(QStringLiteral("lunar monthly 08:00"), 5, QStringLiteral("20230121"), QStringLiteral("080000"));
        db.insertEvent(QStringLiteral("lunar monthly 00:02"), 5, QStringLiteral("20231212"), QStringLiteral("000200"));
        db.insertEvent(QStringLiteral("lunar elsewhere"), 5, QStringLiteral("20230122"), QStringLiteral("080000"));
        trace.take();
        const QList<QObject *> list = db.manager->GetEvtListOfSelectedDateFromDB(day);
        QCOMPARE(titlesOf(list), (QStringList{"lunar monthly 00:02", "daily 07:00", "lunar monthly 08:00", "once 09:00",
                                              "lunar yearly 23:58"}));
        // The series read, the day statement, the lunar read.
        QCOMPARE(trace.take().size(), 3);
        for (QObject *o : list)
            QCOMPARE(o->parent(), db.manager.get());
        QCOMPARE(db.manager->GetCntOfEvtListOfSelectedDate(), 5);
        QCOMPARE(db.manager->getEvtStartDateInShowingMonthListBy(4), day);
    }

    // Each lunar event alone, every day of two or three years, nothing
    // acknowledged: due on d when d + lead is an occurrence, at the start
    // time less the alert, for that occurrence.
    void dueListEveryDay()
    {
        TestDb db;
        QList<Lunar> rows;
        QHash<QString, int> alertOf;
        for (const QDate &start : {QDate(2023, 1, 21), QDate(2023, 3, 22)}) {
            for (int kind : {5, 6}) {
                for (int mins : {5, 1440}) {
                    for (const QTime &t : {QTime(0, 2), QTime(23, 58)}) {
                        const QString title = QStringLiteral("%1 %2 %3 %4")
                                                  .arg(kind)
                                                  .arg(start.toString(Qt::ISODate))
                                                  .arg(mins)
                                                  .arg(t.toString(QStringLiteral("hh:mm")));
                        rows << Lunar{title, kind, start, t};
                        alertOf[title] = mins;
                        QVERIFY(db.insertRow(freshRow(title, kind, QDateTime(start, t), mins)) > 0);
                    }
                }
            }
        }
        const QDate from(2023, 1, 19), to(2025, 12, 31);
        QStringList expected;
        for (const Lunar &e : rows) {
            for (const QDate &o : LunarRepeatOracle::occurrences(e.kind, e.start, from, to.addDays(2))) {
                const QDateTime due = QDateTime(o, e.time).addSecs(-60 * alertOf.value(e.title));
                if (due.date() >= from && due.date() <= to)
                    expected << QStringLiteral("%1 due %2 for %3")
                                    .arg(e.title, due.toString(Qt::ISODate), o.toString(Qt::ISODate));
            }
        }
        QStringList got;
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            for (QObject *o : db.manager->getNeedRemindEvtListFromDBOfCurDate(d)) {
                auto *e = qobject_cast<CEvent *>(o);
                got << QStringLiteral("%1 due %2 for %3")
                           .arg(e->getEvtTitle(), e->getRemindAgainDateTime().toString(Qt::ISODate),
                                e->getStartDateOfRepeatEvt().toString(Qt::ISODate));
            }
        }
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        QCOMPARE(got.size(), expected.size());
        QCOMPARE(got, expected);
    }

    // The pages' cycle, every alert acknowledged: each occurrence alerted
    // once, the alert page showing the lunar occurrence, and the served day
    // stored as occurrence - lead.
    void alertCycle_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("alertMins");
        QTest::addColumn<int>("lead"); // days from the alert to the occurrence
        for (int kind : {5, 6}) {
            const char *name = kind == 5 ? "monthly" : "yearly";
            QTest::addRow("%s 00:02, 5 min", name) << kind << QTime(0, 2) << 5 << 1;
            QTest::addRow("%s 00:02, 1440 min", name) << kind << QTime(0, 2) << 1440 << 1;
            QTest::addRow("%s 23:58, 5 min", name) << kind << QTime(23, 58) << 5 << 0;
            QTest::addRow("%s 23:58, 1440 min", name) << kind << QTime(23, 58) << 1440 << 1;
        }
    }

    void alertCycle()
    {
        QFETCH(int, kind);
        QFETCH(QTime, time);
        QFETCH(int, alertMins);
        QFETCH(int, lead);
        // Lunar day 30: the monthly kind falls on day 29 in short months.
        const QDate start(2023, 1, 21);
        const QDate from = start.addDays(-1);
        const QDate to = kind == 5 ? QDate(2024, 6, 30) : QDate(2026, 3, 31);

        TestDb db;
        const int id = db.insertRow(freshRow(QStringLiteral("E"), kind, QDateTime(start, time), alertMins));
        QVERIFY(id > 0);
        AlertPages pages(*db.manager);
        pages.runDays(from, to);
        QVERIFY(!pages.overran);

        QStringList expected;
        QDate lastOccurrence;
        for (const QDate &o : LunarRepeatOracle::occurrences(kind, start, from, to.addDays(1))) {
            const QDateTime due = QDateTime(o, time).addSecs(-60 * alertMins);
            QCOMPARE(due.date(), o.addDays(-lead));
            if (due.date() > to)
                continue;
            expected << QStringLiteral("E %1 shows %2")
                            .arg(due.toString(QStringLiteral("yyyy-MM-dd hh:mm")),
                                 o.toString(QStringLiteral("dd.MM.yyyy")));
            lastOccurrence = o;
        }
        QVERIFY(expected.size() >= (kind == 5 ? 18 : 4));
        QCOMPARE(pages.shown, expected);
        QCOMPARE(db.firstCells(QStringLiteral("select triggeredDate from evtListTable where id = %1;").arg(id)),
                 QStringList{dayText(lastOccurrence.addDays(-lead))});
    }

    // The first alert snoozed by ten minutes across midnight, the later ones
    // acknowledged; X, a one-time event at 23:59, makes the pages read the
    // list once more after the snooze.
    void snoozeAcrossMidnight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("yearly, alert on the start day")
            << 6 << QDateTime(QDate(2023, 1, 21), QTime(23, 58)) << QDate(2025, 1, 29)
            << QStringList{"E 2023-01-21 23:53 shows 21.01.2023", "X 2023-01-21 23:59 shows 22.01.2023",
                           "E 2023-01-22 00:03 shows 21.01.2023", "E 2024-02-09 23:53 shows 09.02.2024",
                           "E 2025-01-28 23:53 shows 28.01.2025"};
        QTest::newRow("monthly, alert the day before")
            << 5 << QDateTime(QDate(2023, 1, 21), QTime(0, 2)) << QDate(2023, 4, 19)
            << QStringList{"E 2023-01-20 23:57 shows 21.01.2023", "X 2023-01-20 23:59 shows 21.01.2023",
                           "E 2023-01-21 00:07 shows 21.01.2023", "E 2023-02-18 23:57 shows 19.02.2023",
                           "E 2023-03-20 23:57 shows 21.03.2023", "E 2023-04-18 23:57 shows 19.04.2023"};
    }

    void snoozeAcrossMidnight()
    {
        QFETCH(int, kind);
        QFETCH(QDateTime, start);
        QFETCH(QDate, to);
        QFETCH(QStringList, expected);
        TestDb db;
        const QDateTime remind = start.addSecs(-5 * 60);
        QVERIFY(db.insertRow(freshRow(QStringLiteral("E"), kind, start, 5)) > 0);
        QVERIFY(db.insertRow(freshRow(QStringLiteral("X"), 0, QDateTime(remind.date().addDays(1), QTime(0, 4)), 5)) > 0);
        AlertPages pages(*db.manager);
        pages.decide = [](const QString &title, int delivery) {
            return title == QLatin1String("E") && delivery == 1 ? AlertPages::Snooze10 : AlertPages::Acknowledge;
        };
        pages.runDays(remind.date(), to);
        QVERIFY(!pages.overran);
        QCOMPARE(pages.shown, expected);
    }

    // A full table whose only candidates are the rows given: the clean-up
    // takes one-time, yearly, lunar yearly, monthly, lunar monthly, weekly,
    // daily, the latest start of the first kind that has one from today on.
    void capacityCleanUp_data()
    {
        QTest::addColumn<QStringList>("candidates"); // "kind title yyyyMMdd"
        QTest::addColumn<QString>("deleted");        // empty: none
        QTest::newRow("yearly before lunar yearly") << QStringList{"6 LY 20240601", "4 Y 20240401"} << "Y";
        QTest::newRow("lunar yearly before monthly")
            << QStringList{"3 M 20250101", "6 LY 20240601", "5 LM 20250101"} << "LY";
        QTest::newRow("monthly before lunar monthly") << QStringList{"5 LM 20250101", "3 M 20240601"} << "M";
        QTest::newRow("lunar monthly before weekly")
            << QStringList{"2 W 20250101", "5 LM 20240601", "1 D 20250101"} << "LM";
        QTest::newRow("the farthest lunar start")
            << QStringList{"6 A 20240601", "6 B 20260101", "6 C 20240315", "6 old 20240314"} << "B";
        QTest::newRow("lunar starts in the past stay") << QStringList{"6 LY 20230101", "5 LM 20240314"} << "";
    }

    void capacityCleanUp()
    {
        QFETCH(QStringList, candidates);
        QFETCH(QString, deleted);
        StatementTrace trace;
        TestDb db;
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20240101")),
                                500 - candidates.size()));
        QStringList kept;
        for (const QString &c : candidates) {
            const QStringList parts = c.split(QLatin1Char(' '));
            QVERIFY(db.insertEvent(parts[1], parts[0].toInt(), parts[2]) > 0);
            if (parts[1] != deleted)
                kept << parts[1];
        }
        CEvent evt;
        evt.setEvtTitle(QStringLiteral("new"));
        evt.setStartDateTime(QDateTime(QDate(2023, 5, 1), QTime(9, 0)));
        evt.setRemindDateTime(evt.getStartDateTime());
        evt.setRemindAgainDateTime(evt.getStartDateTime());
        evt.setRepeatSet(CEvent::EVERY_NEVER);
        trace.take();
        QVERIFY(db.manager->addEvtInToDB(&evt));

        QStringList left = db.firstCells(QStringLiteral("select title from evtListTable where title not in "
                                                        "('filler', 'new') order by title;"));
        std::sort(kept.begin(), kept.end());
        QCOMPARE(left, kept);
        QCOMPARE(db.count(), deleted.isEmpty() ? 501 : 500);
        if (deleted.isEmpty()) {
            // Every stage looked, in the order of sacrifice.
            QStringList kinds;
            for (const QString &s : trace.take()) {
                if (s.contains(QLatin1String("order by startDate desc")))
                    kinds << s.mid(s.indexOf(QLatin1String("repeatSet='")) + 11, 1);
            }
            QCOMPARE(kinds, (QStringList{"0", "4", "6", "3", "5", "2", "1"}));
        }
    }

    // The upkeep is for one-time events: lunar rows long past, even marked
    // overdue by hand, stay as they are.
    void upkeepLeavesLunarRows()
    {
        TestDb db;
        db.insertEvent(QStringLiteral("lunar monthly"), 5, QStringLiteral("20200621"));
        db.insertEvent(QStringLiteral("lunar yearly"), 6, QStringLiteral("20200705"), QStringLiteral("090000"), true);
        db.insertEvent(QStringLiteral("once"), 0, QStringLiteral("20200621"), QStringLiteral("090000"), true);
        const QString lunarRows = QStringLiteral("select * from evtListTable where repeatSet in ('5', '6') order by id;");
        const QList<QStringList> before = db.query(lunarRows);
        QCOMPARE(before.size(), 2);

        QVERIFY(db.manager->checkEvtInDBAndSetOverdue(kToday));
        db.manager->DelSettingsOverDueEvent(1);
        QVERIFY(db.manager->delEvtInDBDaysAgo(kToday, 1));
        db.manager->delAllEvtInDB();
        QCOMPARE(db.query(lunarRows), before);
        QCOMPARE(db.count(), 2);
    }

    // Saving refuses what no rule can repeat, before any statement and
    // without the change signal; the range's own ends are accepted.
    void savingRefuses_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("line"); // empty: accepted
        const QString unknown = QStringLiteral("repeat kind %1 is not one of 0..6, the event is not stored");
        const QString outside =
            QStringLiteral("lunar repeat from %1 outside 1901-12-19..2079-02-01, the event is not stored");
        QTest::newRow("kind 7") << 7 << kToday << unknown.arg(7);
        QTest::newRow("kind -1") << -1 << kToday << unknown.arg(-1);
        QTest::newRow("kind 55") << 55 << kToday << unknown.arg(55);
        QTest::newRow("monthly a day before the range") << 5 << QDate(1901, 12, 18) << outside.arg("1901-12-18");
        QTest::newRow("yearly a day after the range") << 6 << QDate(2079, 2, 2) << outside.arg("2079-02-02");
        QTest::newRow("yearly in 1800") << 6 << QDate(1800, 1, 1) << outside.arg("1800-01-01");
        QTest::newRow("monthly on the first day") << 5 << QDate(1901, 12, 19) << QString();
        QTest::newRow("yearly on the last day") << 6 << QDate(2079, 2, 1) << QString();
        QTest::newRow("Gregorian yearly before the lunar range") << 4 << QDate(1900, 1, 1) << QString();
    }

    void savingRefuses()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QString, line);
        StatementTrace trace;
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("stored"), 1, QStringLiteral("20240101"));
        const QList<QStringList> before = db.query(QStringLiteral("select * from evtListTable;"));
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);

        CEvent evt;
        evt.setEvtTitle(QStringLiteral("e"));
        evt.setStartDateTime(QDateTime(start, QTime(9, 0)));
        evt.setRemindDateTime(evt.getStartDateTime().addSecs(-300));
        evt.setRemindAgainDateTime(evt.getRemindDateTime());
        evt.setRepeatSet(kind);
        trace.take();
        if (!line.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("CEvtManage::addEvtInToDB()-->>") + line));
        QCOMPARE(db.manager->addEvtInToDB(&evt), line.isEmpty());

        evt.setIndexOfEvtInDB(id);
        if (!line.isEmpty())
            QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("CEvtManage::editEvtInDB()-->>") + line));
        QCOMPARE(db.manager->editEvtInDB(&evt), line.isEmpty());

        if (line.isEmpty()) {
            QCOMPARE(changed.count(), 2);
            QCOMPARE(db.firstCells(QStringLiteral("select repeatSet from evtListTable order by id;")),
                     (QStringList{QString::number(kind), QString::number(kind)}));
            QCOMPARE(db.firstCells(QStringLiteral("select startDate from evtListTable where id = %1;").arg(id)),
                     QStringList{dayText(start)});
        } else {
            QCOMPARE(changed.count(), 0);
            QCOMPARE(trace.take(), QStringList());
            QCOMPARE(db.query(QStringLiteral("select * from evtListTable;")), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestLunarStore)
#include "tst_lunarstore.moc"
