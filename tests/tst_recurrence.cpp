// The recurrence engine against the calendar: lunar repeats against the
// occurrences worked out from the lunar engine's month lengths over the
// whole navigable range, Gregorian repeats against the rules stated from
// the calendar, and the moment queries across their boundaries.
#include "CEvent.h"
#include "CRepeatRule.h"
#include "GregorianRepeatOracle.h"
#include "LunarDay.h"
#include "LunarRepeatOracle.h"

#include <QSet>
#include <QtTest>

namespace {

const QDate kFrom(2015, 1, 1);
const QDate kTo(2077, 12, 31);

QList<QDate> datesOf(const QList<QDateTime> &moments)
{
    QList<QDate> dates;
    for (const QDateTime &m : moments)
        dates << m.date();
    return dates;
}

// Every occurrence of the rule from..to in the three ways the engine
// answers: the list, the chain of next occurrences and the day test.
void checkOccurrences(const CRepeatRule &rule, const QList<QDate> &expected, const QDate &from, const QDate &to,
                      const QTime &time)
{
    const QList<QDateTime> list = rule.occurrencesBetween(QDateTime(from, QTime(0, 0)), QDateTime(to, QTime(23, 59, 59)));
    QCOMPARE(datesOf(list), expected);
    for (const QDateTime &m : list)
        QCOMPARE(m.time(), time);

    QList<QDate> chain;
    for (QDateTime m = rule.nextOccurrenceFrom(QDateTime(from, QTime(0, 0))); m.isValid() && m.date() <= to;
         m = rule.nextOccurrenceFrom(m.addSecs(1)))
        chain << m.date();
    QCOMPARE(chain, expected);

    QList<QDate> back;
    for (QDate d = rule.lastDayUntil(to); d.isValid() && d >= from; d = rule.lastDayUntil(d.addDays(-1)))
        back.prepend(d);
    QCOMPARE(back, expected);

    const QSet<QDate> set(expected.begin(), expected.end());
    for (QDate d = from; d <= to; d = d.addDays(1)) {
        if (rule.occursOn(d) != set.contains(d))
            QFAIL(qPrintable(d.toString(Qt::ISODate)));
    }
}

} // namespace

class TestRecurrence : public QObject
{
    Q_OBJECT

private slots:
    // The engine's lunar reading of every convertible day: the position the
    // lunar engine converts back to the day, its display month and whether
    // it is the leap month.
    void lunarDayOfEveryConvertibleDay()
    {
        int leapDays = 0;
        for (QDate d = LunarRepeatOracle::kFirst; d <= LunarRepeatOracle::kLast; d = d.addDays(1)) {
            LunarRepeatOracle::Position p;
            LunarDay l;
            QVERIFY(LunarRepeatOracle::positionOf(d, p));
            QVERIFY(LunarDay::of(d, l));
            if (l.year != p.year || l.month != p.display || l.day != p.day || l.leap != p.leap
                || l.monthDays != ChineseCalendarDB::GetMonthDays(p.year, p.position))
                QFAIL(qPrintable(d.toString(Qt::ISODate)));
            leapDays += l.leap;
        }
        QVERIFY(leapDays > 60 * 29);
        LunarDay l;
        QVERIFY(!LunarDay::of(QDate(1901, 12, 18), l));
        QVERIFY(!LunarDay::of(QDate(2079, 2, 2), l));
        QVERIFY(!LunarDay::of(QDate(), l));
    }

    void lunarOverTheNavigableYears_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QTime>("time");

        // Month positions (year, position): regular and leap months, months
        // right before and after a leap month, first and last of a year,
        // and starts long before the navigable years.
        const QList<QPair<int, int>> months = {
            {1990, 6}, {2006, 8},  {2014, 10}, {2015, 1},  {2017, 7},  {2017, 6},  {2020, 5},  {2023, 2},
            {2023, 3}, {2023, 4},  {2023, 13}, {2024, 12}, {2025, 7},  {2028, 6},  {2033, 11}, {2033, 12},
            {2033, 13}, {2042, 3}, {2052, 9},  {2061, 4},  {2071, 9},  {2076, 5},  {2077, 1},
        };
        for (const auto &m : months) {
            const int length = ChineseCalendarDB::GetMonthDays(m.first, m.second);
            for (int day : {1, 15, 29, 30}) {
                if (day > length)
                    continue;
                const QDate start = LunarRepeatOracle::toQDate(ChineseDate(m.first, m.second, day).ToSolarDate());
                const QString where = QStringLiteral("%1 position %2 day %3%4")
                                          .arg(m.first)
                                          .arg(m.second)
                                          .arg(day)
                                          .arg(LunarRepeatOracle::isLeap(m.first, m.second) ? " (leap)" : "");
                QTest::addRow("monthly, %s", qPrintable(where)) << 5 << start << QTime(0, 2);
                QTest::addRow("yearly, %s", qPrintable(where)) << 6 << start << QTime(23, 58);
            }
        }
    }

    void lunarOverTheNavigableYears()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QTime, time);
        const QList<QDate> expected = LunarRepeatOracle::occurrences(kind, start, kFrom, kTo);
        QVERIFY(!expected.isEmpty());
        checkOccurrences(CRepeatRule(kind, start, time), expected, kFrom, kTo, time);
    }

    void lunarExamples_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QList<QDate>>("next");

        // Lunar 2022-12-30; month 12 of 2024 has 29 days.
        QTest::newRow("yearly from day 30") << 6 << QDate(2023, 1, 21)
                                            << QList<QDate>{QDate(2023, 1, 21), QDate(2024, 2, 9), QDate(2025, 1, 28),
                                                            QDate(2026, 2, 16)};
        // The first day of leap month 2; 2024 and 2025 have no leap month 2.
        QTest::newRow("yearly from a leap month") << 6 << QDate(2023, 3, 22)
                                                  << QList<QDate>{QDate(2023, 3, 22), QDate(2024, 3, 10),
                                                                  QDate(2025, 2, 28)};
        QTest::newRow("monthly from day 30") << 5 << QDate(2023, 1, 21)
                                             << QList<QDate>{QDate(2023, 1, 21), QDate(2023, 2, 19), QDate(2023, 3, 21),
                                                             QDate(2023, 4, 19)};
        // The regular month 2 of 2023 is followed by the leap one: a yearly
        // event from it skips the leap month.
        QTest::newRow("yearly from the regular month before a leap") << 6 << QDate(2023, 2, 20)
                                                                     << QList<QDate>{QDate(2023, 2, 20),
                                                                                     QDate(2024, 3, 10)};
    }

    void lunarExamples()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        QFETCH(QList<QDate>, next);
        const CRepeatRule rule(kind, start, QTime(9, 0));
        QCOMPARE(datesOf(rule.occurrencesBetween(QDateTime(start.addDays(-40), QTime(0, 0)),
                                                 QDateTime(next.last(), QTime(9, 0)))),
                 next);
        QVERIFY(!rule.occursOn(start.addDays(-1)));
    }

    // A yearly event from a leap month keeps to the leap month where the
    // year has one of its number; one from the regular month never goes
    // there.
    void lunarYearlyInAYearWithTheLeapMonth()
    {
        // 2042 has a leap month after month 2 again.
        QCOMPARE(ChineseCalendarDB::GetLeapMonth(2042), 2);
        const QDate leap2042 = LunarRepeatOracle::toQDate(ChineseDate(2042, 3, 1).ToSolarDate());
        const QDate regular2042 = LunarRepeatOracle::toQDate(ChineseDate(2042, 2, 1).ToSolarDate());
        const CRepeatRule fromLeap(CEvent::EVERY_LUNAR_YEAR, QDate(2023, 3, 22));
        const CRepeatRule fromRegular(CEvent::EVERY_LUNAR_YEAR, QDate(2023, 2, 20));
        QVERIFY(fromLeap.occursOn(leap2042));
        QVERIFY(!fromLeap.occursOn(regular2042));
        QVERIFY(fromRegular.occursOn(regular2042));
        QVERIFY(!fromRegular.occursOn(leap2042));
        QCOMPARE(fromLeap.firstDayFrom(QDate(2042, 1, 1)), leap2042);
        QCOMPARE(fromRegular.firstDayFrom(QDate(2042, 1, 1)), regular2042);
    }

    void lunarRangeEnds()
    {
        const QDate last = LunarRepeatOracle::kLast;
        // The last convertible day is lunar 2078-12-30: a yearly event from
        // it has no later occurrence, and a monthly one ends there.
        const CRepeatRule lastDay(CEvent::EVERY_LUNAR_YEAR, last);
        QVERIFY(lastDay.occursOn(last));
        QVERIFY(!lastDay.nextOccurrenceFrom(QDateTime(last, QTime(0, 0, 1))).isValid());
        const CRepeatRule monthly(CEvent::EVERY_LUNAR_MONTH, QDate(2079, 1, 2));
        QCOMPARE(monthly.lastDayUntil(QDate(2100, 1, 1)),
                 LunarRepeatOracle::occurrences(5, QDate(2079, 1, 2), QDate(2079, 1, 1), last).last());
        QVERIFY(!monthly.firstDayFrom(last.addDays(1)).isValid());
        QVERIFY(!monthly.occursOn(last.addDays(1)));

        // Starts the lunar engine does not convert never occur.
        for (const QDate &start : {QDate(1901, 12, 18), QDate(2079, 2, 2), QDate()}) {
            for (int kind : {5, 6}) {
                const CRepeatRule rule(kind, start);
                QVERIFY(!rule.occursOn(start));
                QVERIFY(!rule.nextOccurrenceFrom(QDateTime(QDate(1900, 1, 1), QTime(0, 0))).isValid());
                QVERIFY(!CRepeatRule::canStartOn(kind, start));
            }
        }
        QVERIFY(CRepeatRule::canStartOn(5, QDate(1901, 12, 19)));
        QVERIFY(CRepeatRule::canStartOn(6, last));
        QVERIFY(CRepeatRule::canStartOn(4, QDate(2079, 2, 2)));
        // A first convertible start repeats from there.
        const CRepeatRule first(CEvent::EVERY_LUNAR_MONTH, QDate(1901, 12, 19));
        QCOMPARE(first.firstDayFrom(QDate(1800, 1, 1)), QDate(1901, 12, 19));
    }

    void gregorianAgainstTheCalendar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QDate>("start");
        const QList<QDate> starts = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2023, 3, 30),
                                     QDate(2025, 6, 15), QDate(2023, 12, 31), QDate(2016, 2, 29)};
        const char *names[] = {"never", "daily", "weekly", "monthly", "yearly"};
        for (int kind = 0; kind <= 4; ++kind) {
            for (const QDate &s : starts)
                QTest::addRow("%s from %s", names[kind], qPrintable(s.toString(Qt::ISODate))) << kind << s;
        }
    }

    void gregorianAgainstTheCalendar()
    {
        QFETCH(int, kind);
        QFETCH(QDate, start);
        const QDate from(2015, 1, 1), to(2032, 12, 31);
        QList<QDate> expected;
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            if (GregorianRepeatOracle::occursOn(kind, start, d))
                expected << d;
        }
        checkOccurrences(CRepeatRule(kind, start, QTime(9, 30)), expected, from, to, QTime(9, 30));
    }

    // Rows written by hand: a start text that is no date, a weekday that is
    // not the start's. The walk over days gives the same days as the
    // statements' arithmetic on the numbers, written out here.
    void storedRowsAsTheStatementsRead_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("weekday");
        for (int kind = 0; kind <= 4; ++kind) {
            for (int key : {20240231, 20241340, 20240000, 20231299, 20240229, 0, 20240315, 99999999}) {
                for (int weekday : {1, 5, 9}) {
                    if (weekday != 5 && kind != 2)
                        continue;
                    QTest::addRow("kind %d, %08d, weekday %d", kind, key, weekday) << kind << key << weekday;
                }
            }
        }
    }

    void storedRowsAsTheStatementsRead()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, weekday);
        const CRepeatRule rule = CRepeatRule::ofStoredRow(kind, key, weekday);
        const QDate from(2023, 11, 1), to(2026, 3, 31);
        QList<QDate> expected;
        for (QDate d = from; d <= to; d = d.addDays(1)) {
            const int k = d.year() * 10000 + d.month() * 100 + d.day();
            const bool after = k >= key;
            const bool hit = (kind == 0 && k == key) || (kind == 1 && after)
                || (kind == 2 && after && d.dayOfWeek() == weekday) || (kind == 3 && after && k % 100 == key % 100)
                || (kind == 4 && after && k % 10000 == key % 10000);
            if (hit)
                expected << d;
        }
        QList<QDate> walked;
        rule.forEachDayBetween(from, to, [&](const QDate &d) { walked << d; });
        QCOMPARE(walked, expected);
        for (QDate d = from; d <= to; d = d.addDays(1))
            QCOMPARE(rule.occursOn(d), expected.contains(d));
    }

    // The ends of the days a stored text can name (years 1 to 9999): a day
    // outside them never occurs, and the walks stop at year 1.
    void storedTextYearsEnds_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("weekday");
        QTest::addColumn<QDate>("day");
        QTest::addColumn<bool>("occurs");
        QTest::addColumn<QDate>("first"); // firstDayFrom(day)
        QTest::addColumn<QDate>("last");  // lastDayUntil(day)
        const QDate none;
        QTest::newRow("daily, last text day") << 1 << 99991201 << 5 << QDate(9999, 12, 31) << true
                                              << QDate(9999, 12, 31) << QDate(9999, 12, 31);
        QTest::newRow("daily, past the last text day") << 1 << 99991201 << 5 << QDate(10000, 1, 1) << false << none
                                                       << none;
        QTest::newRow("monthly 31st, last text day") << 3 << 99990131 << 5 << QDate(9999, 12, 31) << true
                                                     << QDate(9999, 12, 31) << QDate(9999, 12, 31);
        QTest::newRow("monthly 31st, mid month") << 3 << 99990131 << 5 << QDate(9999, 12, 15) << false
                                                 << QDate(9999, 12, 31) << QDate(9999, 10, 31);
        QTest::newRow("yearly 29 February, back over three years") << 4 << 99960229 << 5 << QDate(9999, 3, 1)
                                                                   << false << QDate(10000, 2, 29)
                                                                   << QDate(9996, 2, 29);
        QTest::newRow("monthly from year 1, its first day") << 3 << 101 << 5 << QDate(1, 1, 1) << true
                                                            << QDate(1, 1, 1) << QDate(1, 1, 1);
        QTest::newRow("monthly from year 1, mid March") << 3 << 101 << 5 << QDate(1, 3, 15) << false
                                                        << QDate(1, 4, 1) << QDate(1, 3, 1);
        QTest::newRow("yearly from year 1") << 4 << 101 << 5 << QDate(1, 12, 31) << false << QDate(2, 1, 1)
                                            << QDate(1, 1, 1);
        QTest::newRow("daily, before year 1") << 1 << 0 << 5 << QDate(-1, 12, 31) << false << QDate(1, 1, 1)
                                              << none;
        QTest::newRow("weekly, a week before its first day") << 2 << 20240315 << 5 << QDate(2024, 3, 8) << false
                                                             << QDate(2024, 3, 15) << none;
        QTest::newRow("one time on a start text that is no date") << 0 << 20240231 << 5 << QDate(2024, 3, 1)
                                                                  << false << none << none;
    }

    void storedTextYearsEnds()
    {
        QFETCH(int, kind);
        QFETCH(int, key);
        QFETCH(int, weekday);
        QFETCH(QDate, day);
        QFETCH(bool, occurs);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const CRepeatRule rule = CRepeatRule::ofStoredRow(kind, key, weekday);
        QCOMPARE(rule.occursOn(day), occurs);
        QCOMPARE(rule.firstDayFrom(day), first);
        QCOMPARE(rule.lastDayUntil(day), last);
    }

    // Occurrences are the start time on each occurring day; both ends of
    // the span count, and the next occurrence from an occurrence is itself.
    void momentBoundaries()
    {
        const QTime t(9, 30);
        for (int kind : {1, 5}) {
            const QDate start(2023, 1, 21);
            const CRepeatRule rule(kind, start, t);
            const QDate second = rule.firstDayFrom(start.addDays(1));
            QVERIFY(second.isValid());
            const QDateTime s(start, t), n(second, t);
            QCOMPARE(rule.occurrencesBetween(s, n), (QList<QDateTime>{s, n}));
            QCOMPARE(rule.occurrencesBetween(s.addSecs(1), n), QList<QDateTime>{n});
            QCOMPARE(rule.occurrencesBetween(s, n.addSecs(-1)), QList<QDateTime>{s});
            QCOMPARE(rule.occurrencesBetween(s.addSecs(1), n.addSecs(-1)), QList<QDateTime>());
            QCOMPARE(rule.occurrencesBetween(n, s), QList<QDateTime>());
            QCOMPARE(rule.nextOccurrenceFrom(s), s);
            QCOMPARE(rule.nextOccurrenceFrom(s.addSecs(1)), n);
            QCOMPARE(rule.nextOccurrenceFrom(QDateTime(QDate(2000, 1, 1), QTime(0, 0))), s);
            // Across midnight and the year's end.
            QCOMPARE(rule.nextOccurrenceFrom(QDateTime(start.addDays(-1), QTime(23, 59, 59))), s);
            QVERIFY(!rule.lastDayUntil(start.addDays(-1)).isValid());
            QCOMPARE(rule.lastDayUntil(second.addDays(-1)), start);
            QVERIFY(!rule.nextOccurrenceFrom(QDateTime()).isValid());
            QVERIFY(rule.occurrencesBetween(QDateTime(), n).isEmpty());
        }
        // A one-time event has its one occurrence.
        const CRepeatRule once(0, QDate(2024, 12, 31), QTime(23, 58));
        QCOMPARE(once.nextOccurrenceFrom(QDateTime(QDate(2024, 12, 31), QTime(23, 58))),
                 QDateTime(QDate(2024, 12, 31), QTime(23, 58)));
        QVERIFY(!once.nextOccurrenceFrom(QDateTime(QDate(2024, 12, 31), QTime(23, 58, 1))).isValid());
        // A monthly event from the 31st across a run of short months.
        const CRepeatRule monthly(3, QDate(2024, 1, 31));
        QCOMPARE(datesOf(monthly.occurrencesBetween(QDateTime(QDate(2024, 1, 1), QTime(0, 0)),
                                                    QDateTime(QDate(2024, 8, 31), QTime(0, 0)))),
                 (QList<QDate>{QDate(2024, 1, 31), QDate(2024, 3, 31), QDate(2024, 5, 31), QDate(2024, 7, 31),
                               QDate(2024, 8, 31)}));
        // 29 February, over the century year without one.
        const CRepeatRule leapDay(4, QDate(2096, 2, 29));
        QCOMPARE(leapDay.firstDayFrom(QDate(2096, 3, 1)), QDate(2104, 2, 29));
        QCOMPARE(leapDay.lastDayUntil(QDate(2104, 2, 28)), QDate(2096, 2, 29));
    }

    void kinds()
    {
        for (int kind = -1; kind <= 8; ++kind) {
            QCOMPARE(CRepeatRule::isKnownKind(kind), kind >= 0 && kind <= 6);
            QCOMPARE(CRepeatRule::isLunarKind(kind), kind == 5 || kind == 6);
        }
        QCOMPARE(int(CEvent::EVERY_LUNAR_MONTH), 5);
        QCOMPARE(int(CEvent::EVERY_LUNAR_YEAR), 6);
        // Unknown kinds and missing starts never occur.
        QVERIFY(!CRepeatRule(7, QDate(2024, 3, 1)).occursOn(QDate(2024, 3, 1)));
        QVERIFY(!CRepeatRule(1, QDate()).occursOn(QDate(2024, 3, 1)));
        QVERIFY(!CRepeatRule().firstDayFrom(QDate(2024, 3, 1)).isValid());
        QVERIFY(!CRepeatRule::ofStoredRow(5, 20240301, 5).occursOn(QDate(2024, 3, 1)));
    }
};

QTEST_GUILESS_MAIN(TestRecurrence)
#include "tst_recurrence.moc"
