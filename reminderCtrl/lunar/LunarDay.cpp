/*
 * Converts between Gregorian dates, lunar day numbers and one running index over all lunar months.
 * A day number is the Julian day less kEpoch; LunarIndex finds the year and the month position in
 * it, and the month run, built on first use, turns these into the running index. of() puts the
 * steps together behind a range check. The functions that take a number or an index check nothing,
 * so their callers must stay within the tables.
 */
#include "LunarDay.h"

#include "ChineseCalendarDB.h"
#include "LunarIndex.h"

namespace {

constexpr int kMaxMonths = LunarIndex::kYears * 13;

// The month starts of all years in one run, so that the month after the
// last of a year is the next entry.
struct MonthRun
{
    int firstOfYear[LunarIndex::kYears + 1];
    int first[kMaxMonths + 1];
    int count = 0;

    MonthRun()
    {
        const LunarIndex &index = LunarIndex::sm_index;
        for (int i = 0; i < LunarIndex::kYears; ++i) {
            firstOfYear[i] = count;
            for (int k = 0; k < index.months[i]; ++k)
                first[count++] = index.yearStart[i] + index.monthStart[i][k];
        }
        firstOfYear[LunarIndex::kYears] = count;
        // Closing entry: monthLength() of the last month subtracts from it.
        first[count] = index.yearStart[LunarIndex::kYears];
    }
};

const MonthRun &run()
{
    static const MonthRun r;
    return r;
}

// Lunar 1901-01-01.
const qint64 kEpoch = QDate(1901, 2, 19).toJulianDay();
// The tables begin earlier, at number 0. This date has number 303, and the days before it are
// refused by isConvertible().
const QDate kFirstDate(1901, 12, 19);
const QDate kLastDate(2079, 2, 1);

} // namespace

bool LunarDay::isConvertible(const QDate &date)
{
    return date.isValid() && date >= kFirstDate && date <= kLastDate;
}

int LunarDay::firstNumber()
{
    return int(numberOf(kFirstDate));
}

int LunarDay::lastNumber()
{
    return int(numberOf(kLastDate));
}

qint64 LunarDay::numberOf(const QDate &date)
{
    return date.toJulianDay() - kEpoch;
}

QDate LunarDay::dateOf(int number)
{
    return QDate::fromJulianDay(kEpoch + number);
}

int LunarDay::monthCount()
{
    return run().count;
}

int LunarDay::monthFirst(int g)
{
    return run().first[g];
}

int LunarDay::monthLength(int g)
{
    return run().first[g + 1] - run().first[g];
}

int LunarDay::yearOfNumber(int number)
{
    return LunarIndex::sm_index.YearOf(number);
}

int LunarDay::monthOfNumber(int number)
{
    const LunarIndex &index = LunarIndex::sm_index;
    const int i = index.YearOf(number);
    return run().firstOfYear[i] + index.MonthOf(i, number - index.yearStart[i]);
}

int LunarDay::monthOfYear(int i, int p)
{
    return run().firstOfYear[i] + p;
}

int LunarDay::leapPosition(int i)
{
    // A leap month follows month L, so it sits at the 0-based position L.
    const int leap = ChineseCalendarDB::GetLeapMonth(LunarIndex::kFirstYear + i);
    // No month position equals -1, so k == leap in of() is false throughout a year without a leap
    // month.
    return leap > 0 ? leap : -1;
}

int LunarDay::yearCount()
{
    return LunarIndex::kYears;
}

bool LunarDay::of(const QDate &date, LunarDay &out)
{
    if (!isConvertible(date))
        return false;
    const LunarIndex &index = LunarIndex::sm_index;
    const int n = int(numberOf(date));
    const int i = index.YearOf(n);
    const int k = index.MonthOf(i, n - index.yearStart[i]);
    const int leap = leapPosition(i);
    out.number = n;
    out.year = LunarIndex::kFirstYear + i;
    out.leap = k == leap;
    // With leap month 2, position 1 is month 2, position 2 the leap month, again 2, and position 3
    // month 3.
    out.month = (leap >= 0 && k >= leap) ? k : k + 1;
    out.day = n - index.yearStart[i] - index.monthStart[i][k] + 1;
    // Holds for the last month as well, since monthStart[i] goes on with the year length after it.
    out.monthDays = index.monthStart[i][k + 1] - index.monthStart[i][k];
    out.monthIndex = run().firstOfYear[i] + k;
    return true;
}
