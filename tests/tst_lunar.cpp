// The lunar engine: the data tables and their lookups, Gregorian arithmetic
// against QDate, the lunar conversion over its whole range, the dates that
// pin the tables to the real calendar, and the lunar day numbers against
// the plain loops over the lookups.
#include "ChineseCalendarDB.h"
#include "ChineseDate.h"
#include "LunarIndex.h"
#include "LunarPlain.h"
#include "SolarDate.h"

#include <QProcess>
#include <QtTest>

#include <cstring>
#include <random>
#include <sys/resource.h>
#include <type_traits>

// Checks the lunar engine layer by layer: fixed values for the table lookups, the running totals
// in LunarIndex against those lookups, SolarDate against QDate, and both directions of the
// conversion against pinned dates and the slower LunarPlain code. Lunar months come in two
// numberings. A position counts a leap month as a month of its own and is what ChineseDate's
// constructor and arithmetic take, while ToChineseDate gives the display month, where a leap month
// repeats the number before it. The program is also its own child process: started with --violate
// it breaks a contract on purpose, and the parent reads how it died.
static_assert(std::is_trivially_copyable<SolarDate>::value, "SolarDate is a plain value");
static_assert(std::is_trivially_copyable<ChineseDate>::value, "ChineseDate is a plain value");
// SolarDate must be exactly three ints, while ChineseDate may be larger because of its flag.
static_assert(sizeof(SolarDate) == 3 * sizeof(int) && sizeof(ChineseDate) >= 3 * sizeof(int),
              "three int fields (the lunar date adds its leap-month flag)");
static_assert(std::is_base_of<std::exception, ChineseCalendarDB::InvalidParamter>::value,
              "InvalidParamter is a std::exception");
static_assert(std::is_nothrow_default_constructible<ChineseCalendarDB::InvalidParamter>::value,
              "InvalidParamter takes no arguments");
static_assert(!std::is_default_constructible<ChineseCalendarDB>::value,
              "ChineseCalendarDB is never instantiated");

namespace {

using Lunar = LunarPlain::Date;

QDate ToQDate(const SolarDate &s)
{
    return QDate(s.GetYear(), s.GetMonth(), s.GetDay());
}

SolarDate FromQDate(const QDate &q)
{
    return SolarDate(q.year(), q.month(), q.day());
}

QString Text(const ChineseDate &c)
{
    return QStringLiteral("%1-%2-%3").arg(c.GetYear()).arg(c.GetMonth()).arg(c.GetDay());
}

QString Text(const Lunar &c)
{
    return QStringLiteral("%1-%2-%3").arg(c.year).arg(c.month).arg(c.day);
}

QString Text(const SolarDate &s)
{
    return ToQDate(s).toString(Qt::ISODate);
}

// The leap-month flag is left out on purpose of the comparison: a month and the leap month after
// it count as the same when year, number and day agree.
bool Same(const ChineseDate &a, const ChineseDate &b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

// The month of a Lunar is a position, so the first argument must hold a position too, not a month
// from ToChineseDate.
bool Same(const ChineseDate &a, const Lunar &b)
{
    return a.GetYear() == b.year && a.GetMonth() == b.month && a.GetDay() == b.day;
}

bool Same(const SolarDate &a, const SolarDate &b)
{
    return a.GetYear() == b.GetYear() && a.GetMonth() == b.GetMonth() && a.GetDay() == b.GetDay();
}

// Display month of month position p of the lunar year.
int DisplayMonth(int year, int position)
{
    // In 2023 the leap month follows month 2: position 2 shows as 2, position 3 also as 2, and
    // position 13 as 12. In 2024 there is none (0), so positions and display months agree.
    const int leap = ChineseCalendarDB::GetLeapMonth(year);
    return leap > 0 && position > leap ? position - 1 : position;
}

// The position must exist in that year and the day in that month, or the constructor's check ends
// the program.
ChineseDate PositionDate(const Lunar &l)
{
    return ChineseDate(l.year, l.month, l.day);
}

// The day after lunar l, from the month lengths alone.
Lunar NextLunarDay(Lunar l)
{
    if (l.day < ChineseCalendarDB::GetMonthDays(l.year, l.month))
        return Lunar{l.year, l.month, l.day + 1};
    // The number of months comes from the table, so 2023 runs through position 13 before it rolls
    // over to 2024-1-1, while 2024 rolls over after position 12.
    if (l.month < ChineseCalendarDB::GetYearMonths(l.year))
        return Lunar{l.year, l.month + 1, 1};
    return Lunar{l.year + 1, 1, 1};
}

// Every lunar date of the range 1901-01-01..2078-12-30 with its month position.
QVector<Lunar> AllLunarDates()
{
    QVector<Lunar> all;
    // The index in the list is the number of days since lunar 1901-1-1, which later tests use to
    // look up the result of a move. The list has 64997 entries, the last being 2078-12-30.
    for (Lunar l{1901, 1, 1}; l.year <= 2078; l = NextLunarDay(l))
        all.append(l);
    return all;
}

// Declared ahead because its body has to stand after the last include of assert.h at the end.
void CLibraryAssertion(volatile int &day);

// The child of failedCheckStopsTheProgram: breaks a contract and so should
// never return.
int ViolateContract(const char *what)
{
    // The failing check aborts the process; a core size of zero keeps these planned crashes from
    // leaving core files behind.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    // Volatile, so the compiler cannot work out the outcome of the check in advance and must test
    // the value at run time.
    volatile int day = 29;
    if (std::strcmp(what, "solar") == 0) {
        const SolarDate s(2023, 2, day); // 2023 is a common year
        return s.GetDay();
    }
    if (std::strcmp(what, "lunar-month") == 0) {
        const ChineseDate c(2024, 13, 1); // lunar 2024 has 12 month positions
        return c.GetDay();
    }
    if (std::strcmp(what, "lunar-day") == 0) {
        day = 30;
        const ChineseDate c(2023, 3, day); // the leap month of 2023 has 29 days
        return c.GetDay();
    }
    if (std::strcmp(what, "c-library") == 0)
        CLibraryAssertion(day);
    // Reached for an unknown name. Any return at all, here or above, is a normal exit, which the
    // parent counts as a failure because it waits for a crash.
    return 2;
}

// "prog: file:line: function: Assertion `check' failed." as the C library
// prints it.
const QRegularExpression kAssertionReport(
    QStringLiteral("^tst_lunar: (\\S+):(\\d+): (.+): Assertion `(.+)' failed\\.$"),
    QRegularExpression::MultilineOption);

} // namespace

class TestLunar : public QObject
{
    Q_OBJECT
private slots:
    // ---- ChineseCalendarDB ----

    void lookupsAnswerTheTables()
    {
        QCOMPARE(ChineseCalendarDB::GetYearMonths(1901), 12);
        QCOMPARE(ChineseCalendarDB::GetYearMonths(2080), 13);
        // The answer is the month that the leap month follows, not the leap month's position: 3
        // for 2080 puts the leap month at position 4. Zero means a year without one.
        QCOMPARE(ChineseCalendarDB::GetLeapMonth(2080), 3);
        QCOMPARE(ChineseCalendarDB::GetLeapMonth(2033), 11);
        QCOMPARE(ChineseCalendarDB::GetLeapMonth(2023), 2);
        QCOMPARE(ChineseCalendarDB::GetLeapMonth(2024), 0);
        QCOMPARE(ChineseCalendarDB::GetMonthDays(2023, 3), 29); // leap second month
        QCOMPARE(ChineseCalendarDB::GetMonthDays(2023, 13), 30); // twelfth month
        QCOMPARE(ChineseCalendarDB::GetYearDays(1901), 354);
        QCOMPARE(ChineseCalendarDB::GetYearDays(2000), 354);
        QCOMPARE(ChineseCalendarDB::GetYearDays(2023), 384);
        QCOMPARE(ChineseCalendarDB::GetYearDays(2078), 355);
        // Terms are numbered two to a Gregorian month from January, so 7 is the first of April and
        // 24 the second of December. The answer is the day of that month.
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(2024, 7), 4); // 清明 2024-04-04
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(2023, 7), 5); // 清明 2023-04-05
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(2024, 24), 21);
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(1901, 1), 6);
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(1901, 2), 21);
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(2080, 23), 6);
        QCOMPARE(ChineseCalendarDB::GetSolarTerm(2080, 24), 21);
    }

    void lookupsRefuseOutOfRangeArguments()
    {
        using DB = ChineseCalendarDB;
        // Each lookup is tried one year outside both ends of 1901..2080. The tables reach two
        // years further than the lunar dates, which stop at 2078.
        QVERIFY_EXCEPTION_THROWN(DB::GetYearMonths(1900), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetYearMonths(2081), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetYearDays(1900), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetYearDays(2081), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetLeapMonth(1900), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetLeapMonth(2081), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetMonthDays(1900, 1), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetMonthDays(2081, 1), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetMonthDays(2024, 0), DB::InvalidParamter);
        // The limit depends on the year: position 13 is refused in 2024, which has 12 months, but
        // exists in 2023, where 14 is the first one refused.
        QVERIFY_EXCEPTION_THROWN(DB::GetMonthDays(2024, 13), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetMonthDays(2023, 14), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetSolarTerm(1900, 7), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetSolarTerm(2081, 7), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetSolarTerm(2024, 0), DB::InvalidParamter);
        QVERIFY_EXCEPTION_THROWN(DB::GetSolarTerm(2024, 25), DB::InvalidParamter);
        // The first and last years answer.
        QCOMPARE(DB::GetMonthDays(1901, 12), 29);
        QCOMPARE(DB::GetMonthDays(2080, 13), 30);
        QCOMPARE(DB::GetSolarTerm(1901, 24), 22);
        QCOMPARE(DB::GetYearDays(2079), 354);
        QCOMPARE(DB::GetYearDays(2080), 384);
    }

    void yearLengthsAddUp()
    {
        for (int y = 1901; y <= 2080; ++y) {
            const int months = ChineseCalendarDB::GetYearMonths(y);
            const int leap = ChineseCalendarDB::GetLeapMonth(y);
            QCOMPARE(months, leap != 0 ? 13 : 12);
            // Months 1 and 12 have no leap month after them in these tables, so a leap year's
            // extra month lies at positions 3 to 12.
            QVERIFY(leap == 0 || (leap >= 2 && leap <= 11));
            int sum = 0;
            for (int p = 1; p <= months; ++p) {
                const int length = ChineseCalendarDB::GetMonthDays(y, p);
                QVERIFY(length == 29 || length == 30);
                sum += length;
            }
            // The year length is a separate lookup, so it has to agree with the sum of the months:
            // for 2023, 13 months add up to 384 days.
            QCOMPARE(ChineseCalendarDB::GetYearDays(y), sum);
            // 12 lunations are 354.4 days, 13 are 383.9 days.
            if (months == 12)
                QVERIFY2(sum == 353 || sum == 354 || sum == 355, qPrintable(QString::number(y)));
            else
                QVERIFY2(sum >= 383 && sum <= 385, qPrintable(QString::number(y)));
        }
    }

    void mendedMonthWords_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("word");
        // Month-length words corrected against the new-moon dates.
        // Months reckoned on Beijing's time before 1929.
        QTest::newRow("1914") << 1914 << 0x14AB;
        QTest::newRow("1915") << 1915 << 0x02AD;
        QTest::newRow("1916") << 1916 << 0x056B;
        QTest::newRow("1920") << 1920 << 0x0E92;
        QTest::newRow("1989") << 1989 << 0x0EA9;
        QTest::newRow("2013") << 2013 << 0x0AB5;
        QTest::newRow("2025") << 2025 << 0x0EA5;
        QTest::newRow("2059") << 2059 << 0x0755;
        QTest::newRow("2068") << 2068 << 0x0B65;
        QTest::newRow("2075") << 2075 << 0x0AB5;
        QTest::newRow("2080") << 2080 << 0x1C95;
        // Neighbours that stay as they were.
        QTest::newRow("1988") << 1988 << 0x06D5;
        QTest::newRow("2024") << 2024 << 0x06D2;
        QTest::newRow("2060") << 2060 << 0x0749;
        QTest::newRow("2079") << 2079 << 0x0D4A;
    }

    void mendedMonthWords()
    {
        QFETCH(int, year);
        QFETCH(int, word);
        int fromLookups = 0;
        // Bit p - 1 is set when the month at position p has 30 days and clear when it has 29. For
        // 2080, bit 12 of 0x1C95 is set, which agrees with the 30 days the lookup gives for
        // position 13.
        for (int p = 1; p <= ChineseCalendarDB::GetYearMonths(year); ++p)
            if (ChineseCalendarDB::GetMonthDays(year, p) == 30)
                fromLookups |= 1 << (p - 1);
        // Compared as hexadecimal text, so a failure prints in the notation of the data rows.
        QCOMPARE(QString::number(fromLookups, 16), QString::number(word, 16));
    }

    void solarTermsLieInTheirHalves()
    {
        for (int y = 1901; y <= 2080; ++y) {
            for (int t = 1; t <= 24; ++t) {
                const int day = ChineseCalendarDB::GetSolarTerm(y, t);
                // Odd terms are the first of their Gregorian month and even ones the second. The
                // two ranges do not touch, so a swapped pair or a shift by one term would be
                // noticed.
                if (t % 2 == 1)
                    QVERIFY(day >= 3 && day <= 9);
                else
                    QVERIFY(day >= 18 && day <= 24);
            }
            // 清明 falls on April 4, 5 or 6.
            const int qingming = ChineseCalendarDB::GetSolarTerm(y, 7);
            QVERIFY2(qingming >= 4 && qingming <= 6, qPrintable(QString::number(y)));
        }
    }

    void lunarIndexAgreesWithTheLookups()
    {
        // The index holds running totals that spare the conversion from adding up lengths. They
        // are rebuilt here from the lookups, year by year, so the tables and the index cannot
        // drift apart.
        const LunarIndex &index = LunarIndex::sm_index;
        QCOMPARE(index.yearStart[0], 0);
        for (int i = 0; i < LunarIndex::kYears; ++i) {
            const int y = LunarIndex::kFirstYear + i;
            QCOMPARE(index.YearLength(i), ChineseCalendarDB::GetYearDays(y));
            QCOMPARE(int(index.months[i]), ChineseCalendarDB::GetYearMonths(y));
            int start = 0;
            // All 14 entries are checked, also those past the last month, which repeat the year's
            // length: 1901 has 12 months and 354 days, so its entries 12 and 13 are both 354. A
            // search for a day in the year thus meets an upper limit in every year.
            for (int p = 1; p <= 14; ++p) {
                QCOMPARE(int(index.monthStart[i][p - 1]), start);
                if (p <= index.months[i])
                    start += ChineseCalendarDB::GetMonthDays(y, p);
            }
            QCOMPARE(start, ChineseCalendarDB::GetYearDays(y));
        }
        int i = 0;
        for (int n = 0; n < index.yearStart[LunarIndex::kYears]; ++n) {
            // The year moves on exactly when the day number reaches the next year's start, so the
            // first and last day of each year are both tried. The loop ends before the total,
            // which is one past the last day.
            if (n == index.yearStart[i + 1])
                ++i;
            QCOMPARE(index.YearOf(n), i);
        }
    }

    // ---- SolarDate ----

    void gregorianEdgeCases()
    {
        // The year 2000 is divisible by 400 and has a 29 February, so the distance is 2; 2100 is
        // not and gives 1. Swapping the two dates only changes the sign.
        QCOMPARE(SolarDate(2000, 3, 1).Diff(SolarDate(2000, 2, 28)), 2);
        QCOMPARE(SolarDate(2100, 3, 1).Diff(SolarDate(2100, 2, 28)), 1);
        QCOMPARE(SolarDate(2000, 2, 28).Diff(SolarDate(2000, 3, 1)), -2);
        // Counts the leap years before the given year: for 2001 that is 2000/4 - 2000/100 +
        // 2000/400 = 500 - 20 + 5 = 485. Year 5 gives 1, for year 4.
        QCOMPARE(SolarDate::GetLeapYears(2001), 485);
        QCOMPARE(SolarDate::GetLeapYears(0), 0);
        QCOMPARE(SolarDate::GetLeapYears(1), 0);
        QCOMPARE(SolarDate::GetLeapYears(5), 1);
        QVERIFY(SolarDate(2000, 1, 1).IsLeapYear());
        QVERIFY(SolarDate(2024, 1, 1).IsLeapYear());
        QVERIFY(!SolarDate(1900, 1, 1).IsLeapYear());
        QVERIFY(!SolarDate(2023, 1, 1).IsLeapYear());
        QCOMPARE(SolarDate(2024, 12, 31).YearDay(), 366);
        QCOMPARE(SolarDate(2023, 12, 31).YearDay(), 365);
        QVERIFY(SolarDate(2024, 2, 29).IsPrior(SolarDate(2024, 3, 1)));
        QVERIFY(!SolarDate(2024, 3, 1).IsPrior(SolarDate(2024, 3, 1)));
        QVERIFY(SolarDate(2023, 12, 31).IsPrior(SolarDate(2024, 1, 1)));

        // Day number 60: February 29 in a leap year, March 1 in a common one.
        SolarDate leap(2024, 1, 1);
        QVERIFY(leap.AdjustDays(59));
        QVERIFY(Same(leap, SolarDate(2024, 2, 29)));
        SolarDate common(2023, 1, 1);
        QVERIFY(common.AdjustDays(59));
        QVERIFY(Same(common, SolarDate(2023, 3, 1)));

        // 400-year cycles.
        SolarDate s(2000, 1, 1);
        // 400 years are 400 × 365 + 97 = 146097 days, so a move by that many must keep month and
        // day.
        QVERIFY(s.AdjustDays(146097));
        QVERIFY(Same(s, SolarDate(2400, 1, 1)));
        s = SolarDate(2000, 1, 1);
        QVERIFY(s.AdjustDays(-146097));
        QVERIFY(Same(s, SolarDate(1600, 1, 1)));
        // 31 December 2000 is the last day of a 400-year cycle counted from year 1. A split into
        // cycles, centuries and years can easily run one year over on this day.
        s = SolarDate(2000, 12, 31);
        QVERIFY(s.AdjustDays(-146097));
        QVERIFY(Same(s, SolarDate(1600, 12, 31)));
        QVERIFY(s.AdjustDays(0));
        QVERIFY(Same(s, SolarDate(1600, 12, 31)));
    }

    void adjustDaysRefusesBeforeYearOne()
    {
        SolarDate s(1, 1, 1);
        // A refused move returns false and leaves the date as it was; the checks after each
        // refusal hold it to both.
        QVERIFY(!s.AdjustDays(-1));
        QVERIFY(Same(s, SolarDate(1, 1, 1)));
        s = SolarDate(1, 1, 5);
        // Four days back from 5 January reaches the first day there is, and a fifth would leave
        // the calendar, so -5 is refused and -4 accepted.
        QVERIFY(!s.AdjustDays(-5));
        QVERIFY(Same(s, SolarDate(1, 1, 5)));
        QVERIFY(s.AdjustDays(-4));
        QVERIFY(Same(s, SolarDate(1, 1, 1)));
        s = SolarDate(2024, 2, 29);
        const int back = s.Diff(SolarDate(1, 1, 1));
        QCOMPARE(back, int(QDate(1, 1, 1).daysTo(QDate(2024, 2, 29))));
        QVERIFY(!s.AdjustDays(-back - 1));
        QVERIFY(Same(s, SolarDate(2024, 2, 29)));
        // INT_MIN has no positive counterpart in an int, so a bounds check that negated the
        // argument would overflow. -INT_MAX is the neighbour that can be negated.
        QVERIFY(!s.AdjustDays(INT_MIN));
        QVERIFY(!s.AdjustDays(-INT_MAX));
        QVERIFY(Same(s, SolarDate(2024, 2, 29)));
        QVERIFY(s.AdjustDays(-back));
        QVERIFY(Same(s, SolarDate(1, 1, 1)));
    }

    void gregorianDaysAgreeWithQDate()
    {
        // Every day of the years 1..2800 (seven 400-year cycles), one by one.
        const QDate origin(1, 1, 1);
        // This date is moved only by AdjustDays(1), while QDate counts beside it, so the first
        // wrong step is the one reported. The walk covers 7 × 146097 = 1022679 days.
        SolarDate s(1, 1, 1);
        const SolarDate ref(2000, 2, 5);
        const QDate qref(2000, 2, 5);
        for (QDate q = origin; q.year() <= 2800; q = q.addDays(1)) {
            // A plain if with QFAIL builds the message only on a mismatch, which matters over a
            // million passes.
            if (s.GetYear() != q.year() || s.GetMonth() != q.month() || s.GetDay() != q.day())
                QFAIL(qPrintable(QStringLiteral("after %1: %2").arg(q.toString(Qt::ISODate), Text(s))));
            if (s.YearDay() != q.dayOfYear() || s.IsLeapYear() != QDate::isLeapYear(q.year())
                || s.GetYearDays() != q.daysInYear())
                QFAIL(qPrintable(q.toString(Qt::ISODate)));
            // The distances are taken both ways around the reference day, so both signs occur, and
            // from the origin, where they grow largest.
            if (s.Diff(ref) != qref.daysTo(q) || ref.Diff(s) != q.daysTo(qref)
                || s.Diff(SolarDate(1, 1, 1)) != origin.daysTo(q))
                QFAIL(qPrintable(q.toString(Qt::ISODate)));
            QVERIFY(s.AdjustDays(1));
        }
    }

    void gregorianMovesAgreeWithQDate()
    {
        // The fixed seed repeats the same moves in each run with the same standard library, so a
        // failure can be reproduced.
        std::mt19937 random(20240210);
        std::uniform_int_distribution<int> year(1, 12000);
        std::uniform_int_distribution<int> day(1, 366);
        std::uniform_int_distribution<int> small(-800, 800);
        std::uniform_int_distribution<int> wide(-4000000, 4000000);
        std::uniform_int_distribution<int> cycles(-20, 20);
        const QDate origin(1, 1, 1);
        for (int n = 0; n < 200000; ++n) {
            // Adding up to 365 days to 1 January reaches all days of a leap year; in a common year
            // the largest value gives the next 1 January.
            const QDate q = QDate(year(random), 1, 1).addDays(day(random) - 1);
            int delta;
            // The moves take turns: within some two years, anywhere within four million days, near
            // a whole number of 400-year cycles, and exactly on one. The last two aim at the seams
            // of the cycle arithmetic. Sums stay far below the limit of an int.
            switch (n % 4) {
            case 0: delta = small(random); break;
            case 1: delta = wide(random); break;
            case 2: delta = cycles(random) * 146097 + small(random); break;
            default: delta = cycles(random) * 146097; break;
            }
            SolarDate s = FromQDate(q);
            const SolarDate before = s;
            const QDate expected = q.addDays(delta);
            const bool moved = s.AdjustDays(delta);
            const QString what = QStringLiteral("%1 %2").arg(q.toString(Qt::ISODate)).arg(delta);
            // QDate can go before year 1 and SolarDate cannot, so such a target is the case where
            // the move must be refused and the date kept.
            if (expected < origin) {
                QVERIFY2(!moved, qPrintable(what));
                QVERIFY2(Same(s, before), qPrintable(what));
            } else {
                QVERIFY2(moved, qPrintable(what));
                QVERIFY2(ToQDate(s) == expected, qPrintable(what + " " + Text(s)));
                QCOMPARE(s.Diff(before), delta);
                QCOMPARE(before.Diff(s), -delta);
            }
        }
    }

    // ---- The lunar conversion ----

    void pinnedDates_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<int>("year");
        // The display month is what conversion from the Gregorian date gives; the position is what
        // is needed to convert back. They differ from the leap month to the end of a leap year.
        QTest::addColumn<int>("month"); // display month
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("position"); // month position

        QTest::newRow("reference day") << QDate(2000, 2, 5) << 2000 << 1 << 1 << 1;
        QTest::newRow("day before the reference") << QDate(2000, 2, 4) << 1999 << 12 << 29 << 12;
        // Conversion to a lunar date starts only here, although lunar 1901 itself begins on
        // 1901-02-19. Earlier days of that year convert in the other direction only.
        QTest::newRow("first convertible day") << QDate(1901, 12, 19) << 1901 << 11 << 9 << 11;
        QTest::newRow("last convertible day") << QDate(2079, 2, 1) << 2078 << 12 << 30 << 12;
        // New year's days.
        QTest::newRow("new year 1902") << QDate(1902, 2, 8) << 1902 << 1 << 1 << 1;
        QTest::newRow("new year 2023") << QDate(2023, 1, 22) << 2023 << 1 << 1 << 1;
        QTest::newRow("new year 2024") << QDate(2024, 2, 10) << 2024 << 1 << 1 << 1;
        QTest::newRow("new year 2025") << QDate(2025, 1, 29) << 2025 << 1 << 1 << 1;
        QTest::newRow("new year 2033") << QDate(2033, 1, 31) << 2033 << 1 << 1 << 1;
        QTest::newRow("new year 2078") << QDate(2078, 2, 12) << 2078 << 1 << 1 << 1;
        QTest::newRow("eve 2025") << QDate(2025, 1, 28) << 2024 << 12 << 29 << 12;
        // Leap month after month 2 of 2023.
        QTest::newRow("2023 month 2") << QDate(2023, 2, 20) << 2023 << 2 << 1 << 2;
        QTest::newRow("2023 leap month 2") << QDate(2023, 3, 22) << 2023 << 2 << 1 << 3;
        QTest::newRow("2023 leap month 2 end") << QDate(2023, 4, 19) << 2023 << 2 << 29 << 3;
        QTest::newRow("2023 month 3") << QDate(2023, 4, 20) << 2023 << 3 << 1 << 4;
        QTest::newRow("2023 month 12") << QDate(2024, 1, 11) << 2023 << 12 << 1 << 13;
        // Leap month after month 11 of 2033.
        QTest::newRow("2033 month 11") << QDate(2033, 11, 22) << 2033 << 11 << 1 << 11;
        QTest::newRow("2033 leap month 11") << QDate(2033, 12, 22) << 2033 << 11 << 1 << 12;
        QTest::newRow("2033 month 12") << QDate(2034, 1, 20) << 2033 << 12 << 1 << 13;
        QTest::newRow("2033 last day") << QDate(2034, 2, 18) << 2033 << 12 << 30 << 13;
        // The corrected month-length words.
        QTest::newRow("1989 month 6 end") << QDate(1989, 8, 1) << 1989 << 6 << 30 << 6;
        QTest::newRow("1989 month 7") << QDate(1989, 8, 2) << 1989 << 7 << 1 << 7;
        QTest::newRow("2013 month 4 end") << QDate(2013, 6, 7) << 2013 << 4 << 29 << 4;
        QTest::newRow("2013 month 5") << QDate(2013, 6, 8) << 2013 << 5 << 1 << 5;
        QTest::newRow("2025 month 3 end") << QDate(2025, 4, 27) << 2025 << 3 << 30 << 3;
        QTest::newRow("2025 month 4") << QDate(2025, 4, 28) << 2025 << 4 << 1 << 4;
        QTest::newRow("2059 month 6 end") << QDate(2059, 8, 7) << 2059 << 6 << 29 << 6;
        QTest::newRow("2059 month 7") << QDate(2059, 8, 8) << 2059 << 7 << 1 << 7;
        QTest::newRow("2059 mid-autumn") << QDate(2059, 9, 21) << 2059 << 8 << 15 << 8;
        QTest::newRow("new year 2060") << QDate(2060, 2, 2) << 2060 << 1 << 1 << 1;
        QTest::newRow("2075 month 6") << QDate(2075, 7, 13) << 2075 << 6 << 1 << 6;
        QTest::newRow("2075 month 6 end") << QDate(2075, 8, 11) << 2075 << 6 << 30 << 6;
        QTest::newRow("2075 month 7") << QDate(2075, 8, 12) << 2075 << 7 << 1 << 7;
        // 清明 days.
        QTest::newRow("清明 2023") << QDate(2023, 4, 5) << 2023 << 2 << 15 << 3;
        QTest::newRow("清明 2024") << QDate(2024, 4, 4) << 2024 << 2 << 26 << 2;
        QTest::newRow("leap day 2024") << QDate(2024, 2, 29) << 2024 << 1 << 20 << 1;
        QTest::newRow("eve 2024") << QDate(2024, 2, 9) << 2023 << 12 << 30 << 13;
    }

    void pinnedDates()
    {
        QFETCH(QDate, solar);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, position);
        const SolarDate s = FromQDate(solar);
        ChineseDate out;
        QVERIFY(s.ToChineseDate(out));
        QCOMPARE(Text(out), QStringLiteral("%1-%2-%3").arg(year).arg(month).arg(day));
        // The way back starts from the position, not from the converted date. For 2023-03-22 that
        // date reads 2023-2-1, which taken as a position would be 20 February; position 3 leads
        // back to 22 March.
        const ChineseDate atPosition(year, position, day);
        QCOMPARE(DisplayMonth(year, position), month);
        QCOMPARE(Text(atPosition.ToSolarDate()), solar.toString(Qt::ISODate));
    }

    void newYearsDays_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<QDate>("solar");
        // Works although the opposite conversion refuses 1901-02-19: lunar dates cover the whole
        // of 1901.
        QTest::newRow("1901") << 1901 << QDate(1901, 2, 19);
        QTest::newRow("2000") << 2000 << QDate(2000, 2, 5);
        QTest::newRow("2023") << 2023 << QDate(2023, 1, 22);
        QTest::newRow("2024") << 2024 << QDate(2024, 2, 10);
        QTest::newRow("2025") << 2025 << QDate(2025, 1, 29);
        QTest::newRow("2033") << 2033 << QDate(2033, 1, 31);
        QTest::newRow("2060") << 2060 << QDate(2060, 2, 2);
        QTest::newRow("2078") << 2078 << QDate(2078, 2, 12);
    }

    void newYearsDays()
    {
        QFETCH(int, year);
        QFETCH(QDate, solar);
        QCOMPARE(Text(ChineseDate(year, 1, 1).ToSolarDate()), solar.toString(Qt::ISODate));
    }

    void newYear2079()
    {
        // Lunar 2079 is outside the date range; its new year's day is the day
        // after the last lunar day, as the year lengths from the reference day say.
        QCOMPARE(Text(ChineseDate(2078, 12, 30).ToSolarDate()), QStringLiteral("2079-02-01"));
        // Adds the lengths of 2000 to 2078 to the reference day, which is lunar new year 2000, and
        // must land one day after the last lunar day. The second sum goes back over 1901 to 1999
        // to the first.
        int days = 0;
        for (int y = 2000; y < 2079; ++y)
            days += ChineseCalendarDB::GetYearDays(y);
        SolarDate s(2000, 2, 5);
        QVERIFY(s.AdjustDays(days));
        QCOMPARE(Text(s), QStringLiteral("2079-02-02"));
        days = 0;
        for (int y = 1901; y < 2000; ++y)
            days += ChineseCalendarDB::GetYearDays(y);
        s = SolarDate(2000, 2, 5);
        QVERIFY(s.AdjustDays(-days));
        QCOMPARE(Text(s), QStringLiteral("1901-02-19"));
    }

    void leapMonthsShowTheirPredecessorsNumber()
    {
        // 2023: leap month after month 2; 2033: after month 11.
        ChineseDate a, b;
        QVERIFY(SolarDate(2023, 3, 22).ToChineseDate(a));
        QVERIFY(SolarDate(2023, 2, 20).ToChineseDate(b));
        // Equal only because the comparison leaves out the leap flag; year, shown month and day
        // are the same for two days 30 days apart.
        QVERIFY(Same(a, b));
        // The leap month at position 3 starts as soon as month 2 is over, so the gap is the length
        // of month 2, from 20 February to 22 March.
        QCOMPARE(ChineseDate(2023, 3, 1).ToSolarDate().Diff(ChineseDate(2023, 2, 1).ToSolarDate()),
                 ChineseCalendarDB::GetMonthDays(2023, 2));
        QVERIFY(SolarDate(2033, 12, 22).ToChineseDate(a));
        QVERIFY(SolarDate(2033, 11, 22).ToChineseDate(b));
        QVERIFY(Same(a, b));
        QCOMPARE(Text(a), QStringLiteral("2033-11-1"));
    }

    // The display month alone cannot tell a leap month from its
    // predecessor; the flag can.
    void leapMonthFlag_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::addColumn<QString>("lunar");
        QTest::addColumn<bool>("leap");
        // The first two rows both show month 2 and differ in the flag, which comes from the
        // position in the year and not from the text.
        QTest::newRow("2023 month 2") << QDate(2023, 3, 1) << "2023-2-10" << false;
        QTest::newRow("2023 leap month 2") << QDate(2023, 4, 1) << "2023-2-11" << true;
        QTest::newRow("first day of leap month 2") << QDate(2023, 3, 22) << "2023-2-1" << true;
        QTest::newRow("2023 month 3") << QDate(2023, 4, 20) << "2023-3-1" << false;
        QTest::newRow("2033 leap month 11") << QDate(2033, 12, 22) << "2033-11-1" << true;
        QTest::newRow("a year without one") << QDate(2024, 6, 1) << "2024-4-25" << false;
    }

    void leapMonthFlag()
    {
        QFETCH(QDate, solar);
        QFETCH(QString, lunar);
        QFETCH(bool, leap);
        ChineseDate out;
        QVERIFY(FromQDate(solar).ToChineseDate(out));
        QCOMPARE(Text(out), lunar);
        QCOMPARE(out.IsLeapMonth(), leap);
    }

    // Month positions carry the flag through construction and arithmetic,
    // and it agrees with the conversion, over the whole range.
    void leapMonthFlagOverTheRange()
    {
        QVERIFY(ChineseDate(2023, 3, 1).IsLeapMonth());
        QVERIFY(!ChineseDate(2023, 2, 1).IsLeapMonth());
        QVERIFY(!ChineseDate().IsLeapMonth());
        int leapDays = 0;
        // The loop has no end of its own: it stops when AdjustDays refuses to go past 2078-12-30.
        // The date moves in positions, so GetMonth can be compared with the leap month plus one.
        for (ChineseDate p(1901, 1, 1);; ) {
            const int leap = ChineseCalendarDB::GetLeapMonth(p.GetYear());
            const bool expected = leap > 0 && p.GetMonth() == leap + 1;
            QCOMPARE(p.IsLeapMonth(), expected);
            const SolarDate s = p.ToSolarDate();
            ChineseDate shown;
            // The first 303 days of lunar 1901 lie before the convertible range, so for those only
            // the position date is checked.
            if (s.ToChineseDate(shown))
                QCOMPARE(shown.IsLeapMonth(), expected);
            leapDays += expected ? 1 : 0;
            if (!p.AdjustDays(1))
                break;
        }
        // A lower bound that makes sure leap months were met at all; otherwise a flag that stayed
        // false could pass unnoticed.
        QVERIFY(leapDays > 60 * 29); // some 65 leap months in 178 years
    }

    void validityBeforeConstructing_data()
    {
        QTest::addColumn<bool>("lunarDate");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<bool>("valid");
        // For Gregorian rows, valid means the day exists, and convertible that it also lies in
        // 1901-12-19..2079-02-01. Lunar rows do not use the second value.
        QTest::addColumn<bool>("convertible");
        QTest::newRow("leap day") << false << 2024 << 2 << 29 << true << true;
        QTest::newRow("no such day") << false << 2024 << 2 << 30 << false << false;
        QTest::newRow("month 13") << false << 2024 << 13 << 1 << false << false;
        QTest::newRow("year 0") << false << 0 << 1 << 1 << false << false;
        QTest::newRow("year 1") << false << 1 << 1 << 1 << true << false;
        QTest::newRow("day before the first") << false << 1901 << 12 << 18 << true << false;
        QTest::newRow("first") << false << 1901 << 12 << 19 << true << true;
        QTest::newRow("last") << false << 2079 << 2 << 1 << true << true;
        QTest::newRow("day after the last") << false << 2079 << 2 << 2 << true << false;
        QTest::newRow("lunar position 13 in a leap year") << true << 2023 << 13 << 1 << true << true;
        QTest::newRow("lunar position 13 in a common year") << true << 2024 << 13 << 1 << false << false;
        QTest::newRow("lunar day 0") << true << 2024 << 1 << 0 << false << false;
        QTest::newRow("lunar first") << true << 1901 << 1 << 1 << true << true;
        QTest::newRow("lunar last") << true << 2078 << 12 << 30 << true << true;
        QTest::newRow("lunar 1900") << true << 1900 << 1 << 1 << false << false;
        QTest::newRow("lunar 2079") << true << 2079 << 1 << 1 << false << false;
    }

    void validityBeforeConstructing()
    {
        QFETCH(bool, lunarDate);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(bool, valid);
        QFETCH(bool, convertible);
        if (lunarDate) {
            // The static check has to come before the constructor, because constructing a date
            // that does not exist ends the program.
            QCOMPARE(ChineseDate::IsValid(year, month, day), valid);
            if (valid)
                QVERIFY(ChineseDate(year, month, day).IsValidDate());
            return;
        }
        QCOMPARE(SolarDate::IsValid(year, month, day), valid);
        QCOMPARE(SolarDate::IsConvertible(year, month, day), convertible);
        if (valid) {
            ChineseDate out;
            // IsConvertible must foretell the result of the conversion, so that a caller can rely
            // on it without trying.
            QCOMPARE(SolarDate(year, month, day).ToChineseDate(out), convertible);
        }
    }

    void refusedDatesLeaveOutUntouched_data()
    {
        QTest::addColumn<QDate>("solar");
        QTest::newRow("day before the first") << QDate(1901, 12, 18);
        QTest::newRow("lunar new year 1901") << QDate(1901, 2, 19);
        QTest::newRow("day after the last") << QDate(2079, 2, 2);
        QTest::newRow("year 1") << QDate(1, 1, 1);
        QTest::newRow("year 1900") << QDate(1900, 6, 1);
        QTest::newRow("year 2080") << QDate(2080, 6, 1);
        QTest::newRow("year 9999") << QDate(9999, 12, 31);
    }

    void refusedDatesLeaveOutUntouched()
    {
        QFETCH(QDate, solar);
        // The date is preset to a value no row could produce, so any write to it by a refused
        // conversion would show. The second one starts from the default, lunar 1901-1-1.
        ChineseDate out(2024, 5, 17);
        QVERIFY(!FromQDate(solar).ToChineseDate(out));
        QCOMPARE(Text(out), QStringLiteral("2024-5-17"));
        ChineseDate untouched;
        QVERIFY(!FromQDate(solar).ToChineseDate(untouched));
        QCOMPARE(Text(untouched), QStringLiteral("1901-1-1"));
    }

    void lunarAdjustRefusalsAtBothEnds()
    {
        ChineseDate last(2078, 12, 30);
        QVERIFY(!last.AdjustDays(1));
        QCOMPARE(Text(last), QStringLiteral("2078-12-30"));
        // Added to a day number, INT_MAX would overflow, and so would INT_MIN with a number below
        // zero; the range check has to answer without such a sum.
        QVERIFY(!last.AdjustDays(INT_MAX));
        QCOMPARE(Text(last), QStringLiteral("2078-12-30"));
        ChineseDate first(1901, 1, 1);
        QVERIFY(!first.AdjustDays(-1));
        QCOMPARE(Text(first), QStringLiteral("1901-1-1"));
        QVERIFY(!first.AdjustDays(INT_MIN));
        QCOMPARE(Text(first), QStringLiteral("1901-1-1"));

        const int span = last.Diff(first);
        // Lunar days and Gregorian days are the same days, so the distance over the whole range
        // must be equal in both calendars: 64996.
        QCOMPARE(span, ChineseDate(2078, 12, 30).ToSolarDate().Diff(SolarDate(1901, 2, 19)));
        ChineseDate c(2000, 1, 1);
        const int toLast = last.Diff(c);
        // From a date in the middle, one day past either end is refused, while the exact distance
        // is accepted further down. This pins both limits to the day.
        QVERIFY(!c.AdjustDays(toLast + 1));
        QVERIFY(!c.AdjustDays(-c.Diff(first) - 1));
        QCOMPARE(Text(c), QStringLiteral("2000-1-1"));
        QVERIFY(c.AdjustDays(toLast));
        QCOMPARE(Text(c), QStringLiteral("2078-12-30"));
        QVERIFY(c.AdjustDays(-span));
        QCOMPARE(Text(c), QStringLiteral("1901-1-1"));
        QVERIFY(c.AdjustDays(span));
        QCOMPARE(Text(c), QStringLiteral("2078-12-30"));
        QVERIFY(c.AdjustDays(0));
        QCOMPARE(Text(c), QStringLiteral("2078-12-30"));
    }

    void wholeRangeProperties()
    {
        // Every Gregorian day of the convertible range: the lunar date is the
        // day after the previous one, by the month lengths of the tables.
        SolarDate s(1901, 12, 19);
        // The expected date is kept as a position and advanced by month lengths alone, independent
        // of the conversion. In 1901, which has 12 months, position 11 is also display month 11.
        Lunar expected{1901, 11, 9};
        ChineseDate previousOut(1901, 11, 8);
        int newYears = 0;
        for (;;) {
            ChineseDate out;
            if (!s.ToChineseDate(out))
                QFAIL(qPrintable(Text(s)));
            const QString what = Text(s) + " " + Text(out) + " expected position " + Text(expected);
            if (out.GetYear() != expected.year || out.GetMonth() != DisplayMonth(expected.year, expected.month)
                || out.GetDay() != expected.day)
                QFAIL(qPrintable(what));
            // The display date advances by one or starts a month at day 1 after day 29 or 30.
            if (out.GetDay() == 1) {
                // Both 29 and 30 are allowed here; whether the month had the right length is
                // settled by the comparison with the expected date above.
                QVERIFY2(previousOut.GetDay() == 29 || previousOut.GetDay() == 30, qPrintable(what));
            } else {
                QVERIFY2(out.GetDay() == previousOut.GetDay() + 1 && out.GetMonth() == previousOut.GetMonth()
                             && out.GetYear() == previousOut.GetYear(),
                         qPrintable(what));
            }
            if (expected.month == 1 && expected.day == 1) {
                // Lunar new year's day lies between January 21 and February 20.
                QVERIFY2(QDate(s.GetYear(), 1, 21) <= ToQDate(s) && ToQDate(s) <= QDate(s.GetYear(), 2, 20),
                         qPrintable(what));
                // On new year's day the lunar year takes the number of the Gregorian year; before
                // it, January and February days still belong to the year before.
                QCOMPARE(out.GetYear(), s.GetYear());
                ++newYears;
            }
            // The month-position date converts back to the same day.
            if (!Same(PositionDate(expected).ToSolarDate(), s))
                QFAIL(qPrintable(what + " back " + Text(PositionDate(expected).ToSolarDate())));
            // The end is tested before the step, so the last convertible day is checked as well
            // and the expected date stays on it for the final comparison.
            if (Same(s, SolarDate(2079, 2, 1)))
                break;
            previousOut = out;
            expected = NextLunarDay(expected);
            QVERIFY(s.AdjustDays(1));
        }
        // The range begins after new year 1901, so the first one met is that of 1902 and the total
        // is 177.
        QCOMPARE(newYears, 2078 - 1902 + 1);
        QCOMPARE(Text(expected), QStringLiteral("2078-12-30"));
    }

    void everyLunarDayConvertsBack()
    {
        // From lunar 1901-01-01 (1901-02-19) on: one lunar day is one Gregorian day.
        ChineseDate c(1901, 1, 1);
        const Lunar firstLunar{1901, 1, 1};
        SolarDate s(1901, 2, 19);
        int count = 0;
        for (const Lunar &l : AllLunarDates()) {
            // AdjustDays works in positions: in 2023 the day after the end of position 2 is in
            // position 3, not in a second month 2. The date therefore stays comparable with the
            // list all the way.
            if (!Same(c, l))
                QFAIL(qPrintable(Text(c) + " expected " + Text(l)));
            if (!Same(c.ToSolarDate(), s))
                QFAIL(qPrintable(Text(c) + " " + Text(c.ToSolarDate()) + " expected " + Text(s)));
            QCOMPARE(c.Diff(PositionDate(firstLunar)), count);
            ++count;
            // Leaves before the step, because a move past the last lunar day is refused and would
            // fail the check below.
            if (l.year == 2078 && l.month == 12 && l.day == 30)
                break;
            QVERIFY(c.AdjustDays(1));
            QVERIFY(s.AdjustDays(1));
        }
        QCOMPARE(Text(s), QStringLiteral("2079-02-01"));
    }

    void fastConversionAgreesWithThePlainAlgorithm()
    {
        // Every Gregorian day from a month before to a month after the range.
        SolarDate s(1901, 11, 15);
        int converted = 0;
        while (s.IsPrior(SolarDate(2079, 3, 1))) {
            // Both results start from the same preset date, so the comparison also holds for
            // refused days: it passes only if neither side wrote anything.
            ChineseDate fast(2024, 5, 17);
            ChineseDate plain(2024, 5, 17);
            const bool fastOk = s.ToChineseDate(fast);
            const bool plainOk = LunarPlain::ToChineseDate(s, plain);
            if (fastOk != plainOk || !Same(fast, plain))
                QFAIL(qPrintable(Text(s) + " " + Text(fast) + " " + Text(plain)));
            converted += fastOk;
            QVERIFY(s.AdjustDays(1));
        }
        // Equal answers could both be wrong about the range, so the number of converted days is
        // checked on its own: 64694, both ends included.
        QCOMPARE(converted, SolarDate(2079, 2, 1).Diff(SolarDate(1901, 12, 19)) + 1);
    }

    void fastLunarArithmeticAgreesWithThePlainAlgorithm()
    {
        const QVector<Lunar> all = AllLunarDates();
        // Both ends of the range, the reference day, and the last day of the leap month of 2023,
        // so distances are taken across leap years in both directions.
        const Lunar refs[] = {{1901, 1, 1}, {2000, 1, 1}, {2078, 12, 30}, {2023, 3, 29}};
        for (const Lunar &l : all) {
            const ChineseDate c = PositionDate(l);
            if (c.YearDay() != LunarPlain::YearDay(l) || !c.IsValidDate() || !LunarPlain::IsValidDate(l))
                QFAIL(qPrintable(Text(l)));
            for (const Lunar &r : refs)
                if (c.Diff(PositionDate(r)) != LunarPlain::Diff(l, r) || PositionDate(r).Diff(c) != LunarPlain::Diff(r, l))
                    QFAIL(qPrintable(Text(l) + " to " + Text(r)));
            if (!Same(c.ToSolarDate(), LunarPlain::ToSolarDate(l)))
                QFAIL(qPrintable(Text(l)));
        }
        // Moves from every lunar date: short, a month, a year, to and past both ends.
        std::mt19937 random(2033);
        std::uniform_int_distribution<int> any(-70000, 70000);
        const int span = all.size() - 1;
        for (int n = 0; n < all.size(); ++n) {
            const int toLast = span - n;
            const int toFirst = n;
            // The moves include the exact distance to each end and one day more. The random ones
            // reach beyond the range of 64996 days, so refusals occur among them; the remainder
            // keeps its sign and gives shorter moves both ways.
            const int deltas[] = {1, -1, 29, -30, 354, -385, toLast, toLast + 1, -toFirst, -toFirst - 1,
                                  any(random), any(random) % 2000};
            for (int delta : deltas) {
                ChineseDate fast = PositionDate(all[n]);
                Lunar plain = all[n];
                const bool fastOk = fast.AdjustDays(delta);
                const bool plainOk = LunarPlain::AdjustDays(plain, delta);
                if (fastOk != plainOk || !Same(fast, plain))
                    QFAIL(qPrintable(QStringLiteral("%1 %2: %3 %4").arg(Text(all[n])).arg(delta)
                                         .arg(Text(fast), Text(plain))));
                // The index in the list settles both whether the move is allowed and where it
                // ends, so this does not depend on either algorithm.
                const bool inRange = n + delta >= 0 && n + delta <= span;
                QCOMPARE(fastOk, inRange);
                if (inRange && !Same(fast, all[n + delta]))
                    QFAIL(qPrintable(QStringLiteral("%1 %2").arg(Text(all[n])).arg(delta)));
            }
        }
    }

    void displayMonthDatesConvertTheirDays()
    {
        // A display-month date of a leap year, read as positions, still has
        // the arithmetic of the plain algorithm (nothing relies on it).
        ChineseDate out;
        // 2024-02-09: 2023 month 12 (position 13, 30 days) day 30; read as a
        // position it is day 30 of the 29-day month 11 (position 12).
        QVERIFY(SolarDate(2024, 2, 9).ToChineseDate(out));
        QCOMPARE(Text(out), QStringLiteral("2023-12-30"));
        // The conversion fills in the display month without checking it as a position, so this
        // date can exist although the constructor would not accept it.
        QVERIFY(!out.IsValidDate());
        // The same three numbers for the plain code, again read as a position and not as the month
        // they came from.
        const Lunar asPosition{out.GetYear(), out.GetMonth(), out.GetDay()};
        QCOMPARE(out.YearDay(), LunarPlain::YearDay(asPosition));
        QCOMPARE(out.Diff(ChineseDate(2000, 1, 1)), LunarPlain::Diff(asPosition, Lunar{2000, 1, 1}));
        ChineseDate fast = out;
        Lunar plain = asPosition;
        // The return value is compared rather than required to be true; what matters is that both
        // answer alike and leave the same date.
        QCOMPARE(fast.AdjustDays(1), LunarPlain::AdjustDays(plain, 1));
        QVERIFY(Same(fast, plain));
        fast = out;
        plain = asPosition;
        QCOMPARE(fast.AdjustDays(-400), LunarPlain::AdjustDays(plain, -400));
        QVERIFY(Same(fast, plain));
    }

    void validityAndYearDayOfAnyMonthField()
    {
        // SetMonth stores anything; validity and YearDay answer as the plain
        // rule does, and throw where the plain sum reaches a missing month.
        for (int y = 1901; y <= 2078; ++y) {
            for (int day : {1, 29, 30}) {
                for (int month = -1; month <= 15; ++month) {
                    // The constructor checks the date, so it is built with month 1, and day 30 is
                    // lowered to 29 where that month is short. The month under test is put in
                    // afterwards, which lets positions such as 0 or 15 through.
                    ChineseDate c(y, 1, day == 30 && ChineseCalendarDB::GetMonthDays(y, 1) == 29 ? 29 : day);
                    c.SetMonth(month);
                    const Lunar l{c.GetYear(), c.GetMonth(), c.GetDay()};
                    QCOMPARE(c.IsValidDate(), LunarPlain::IsValidDate(l));
                    // Both results start at -1, so when both calls throw the final comparison
                    // still holds; when only one throws, the flags differ.
                    int fast = -1, plain = -1;
                    bool fastThrew = false, plainThrew = false;
                    try {
                        fast = c.YearDay();
                    } catch (const ChineseCalendarDB::InvalidParamter &) {
                        fastThrew = true;
                    }
                    try {
                        plain = LunarPlain::YearDay(l);
                    } catch (const ChineseCalendarDB::InvalidParamter &) {
                        plainThrew = true;
                    }
                    QCOMPARE(fastThrew, plainThrew);
                    QCOMPARE(fast, plain);
                }
            }
        }
    }

    // ---- Contract checks ----

    void failedCheckStopsTheProgram_data()
    {
        // The first column is the word passed to the child and must match a name in
        // ViolateContract. The other two are the file and the condition expected in its report.
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("check");
        QTest::newRow("SolarDate(2023, 2, 29)") << "solar" << "SolarDate.h" << "IsValidDate()";
        QTest::newRow("ChineseDate(2024, 13, 1)") << "lunar-month" << "ChineseDate.h" << "IsValidDate()";
        QTest::newRow("ChineseDate(2023, 3, 30)") << "lunar-day" << "ChineseDate.h" << "IsValidDate()";
        QTest::newRow("assert() of the C library")
            << "c-library" << "tst_lunar.cpp" << "day == 0 && \"IsValidDate()\"";
    }

    void failedCheckStopsTheProgram()
    {
        QFETCH(QString, what);
        QFETCH(QString, source);
        QFETCH(QString, check);
#ifdef NDEBUG
        // NDEBUG removes ordinary assert calls, but the date classes must still stop on a bad
        // date, so the test runs unchanged in such a build.
        qInfo("built with NDEBUG: the checks stay");
#endif
        QProcess child;
        // Starts this same program again; the abort then ends the child and not the test run.
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--violate"), what});
        QVERIFY(child.waitForFinished(60000));
        const QString report = QString::fromLocal8Bit(child.readAllStandardError());
        // An abort ends the process by a signal, which QProcess reports as a crash. A child that
        // returned normally, with whatever status, fails here.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        // The captures are file, line, function and condition. The pattern also expects the
        // program name, so it matches only while the executable is called tst_lunar.
        const QRegularExpressionMatch line = kAssertionReport.match(report);
        QVERIFY2(line.hasMatch(), qPrintable(report));
        QVERIFY2(line.captured(1).endsWith(source), qPrintable(report));
        QVERIFY2(line.captured(2).toInt() > 0, qPrintable(report));
        // The date classes are recognised by their name in the function signature; the C library
        // case fails in a plain function without it and is let through.
        QVERIFY2(line.captured(3).contains(QStringLiteral("Date")) || what == QLatin1String("c-library"),
                 qPrintable(report));
        QCOMPARE(line.captured(4), check);
    }
};

int main(int argc, char **argv)
{
    // Handled before any Qt object exists, so the child does nothing but break the contract. This
    // is why the program has a main of its own instead of QtTest's macro.
    if (argc == 3 && std::strcmp(argv[1], "--violate") == 0)
        return ViolateContract(argv[2]);
    QCoreApplication app(argc, argv);
    TestLunar test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lunar.moc"

// The C library's own report, which the contract check's must match; at the
// end, so that NDEBUG stays as built for everything above.
#undef NDEBUG
#include <assert.h>

namespace {
void CLibraryAssertion(volatile int &day)
{
    // Fails because the caller passes 29. The string is a non-null pointer and so does not affect
    // the result; it puts quotes and parentheses into the reported condition, which the pattern
    // must capture whole.
    assert(day == 0 && "IsValidDate()");
}
} // namespace
