#include "ChineseDate.h"

#include "ChineseCalendarDB.h"
#include "DateOrder.h"
#include "LunarIndex.h"
#include "SolarDate.h"

// The sums and walks over lunar years and months below are answered by the
// lunar day numbers of LunarIndex. Each helper gives the result of the loop
// over GetYearDays or GetMonthDays that it replaces, and runs that loop
// itself for arguments outside the index (where the lookups throw).

namespace {

const LunarIndex &Index()
{
    return LunarIndex::sm_index;
}

// Sum of GetYearDays(y) for y = from .. to - 1.
int SumYearDays(int from, int to)
{
    if (from >= to)
        return 0;
    if (LunarIndex::HasYear(from) && to <= LunarIndex::kFirstYear + LunarIndex::kYears)
        return Index().yearStart[to - LunarIndex::kFirstYear] - Index().yearStart[from - LunarIndex::kFirstYear];
    int sum = 0;
    for (int y = from; y < to; ++y)
        sum += ChineseCalendarDB::GetYearDays(y);
    return sum;
}

// Sum of GetMonthDays(year, p) for p = 1 .. month - 1.
int SumMonthDays(int year, int month)
{
    if (month <= 1)
        return 0;
    if (LunarIndex::HasYear(year)) {
        const int i = year - LunarIndex::kFirstYear;
        if (month <= Index().months[i] + 1)
            return Index().monthStart[i][month - 1];
    }
    int sum = 0;
    for (int p = 1; p < month; ++p)
        sum += ChineseCalendarDB::GetMonthDays(year, p);
    return sum;
}

// while (d > GetYearDays(year)) { d -= GetYearDays(year); ++year; }
void SkipYearsForward(int &year, int &d)
{
    if (LunarIndex::HasYear(year) && d > 0) {
        const LunarIndex &index = Index();
        const long long n = static_cast<long long>(index.yearStart[year - LunarIndex::kFirstYear]) + d - 1;
        if (n < index.yearStart[LunarIndex::kYears]) {
            const int j = index.YearOf(static_cast<int>(n));
            year = LunarIndex::kFirstYear + j;
            d = static_cast<int>(n) - index.yearStart[j] + 1;
            return;
        }
    }
    while (d > ChineseCalendarDB::GetYearDays(year)) {
        d -= ChineseCalendarDB::GetYearDays(year);
        ++year;
    }
}

// len = GetYearDays(year);
// while (d >= len) { d -= len; --year; len = GetYearDays(year); }
// return len - d;
int SkipYearsBackward(int &year, int d)
{
    if (LunarIndex::HasYear(year) && d >= 0) {
        const LunarIndex &index = Index();
        const long long n = static_cast<long long>(index.yearStart[year - LunarIndex::kFirstYear + 1]) - 1 - d;
        if (n >= 0) {
            const int j = index.YearOf(static_cast<int>(n));
            year = LunarIndex::kFirstYear + j;
            return static_cast<int>(n) - index.yearStart[j] + 1;
        }
    }
    int len = ChineseCalendarDB::GetYearDays(year);
    while (d >= len) {
        d -= len;
        --year;
        len = ChineseCalendarDB::GetYearDays(year);
    }
    return len - d;
}

} // namespace

bool ChineseDate::IsValidDate() const
{
    return IsValid(m_year, m_month, m_day);
}

bool ChineseDate::IsValid(int year, int month, int day)
{
    if (year < 1901 || year > 2078)
        return false;
    const LunarIndex &index = Index();
    const int i = year - LunarIndex::kFirstYear;
    if (month < 1 || month > index.months[i])
        return false;
    // GetMonthDays(year, month)
    const int length = index.monthStart[i][month] - index.monthStart[i][month - 1];
    return day >= 1 && day <= length;
}

// The leap month's position is the number of the month it follows plus one.
bool ChineseDate::IsLeapPosition(int year, int month)
{
    const int leap = ChineseCalendarDB::GetLeapMonth(year);
    return leap > 0 && month == leap + 1;
}

int ChineseDate::YearDay() const
{
    return SumMonthDays(m_year, m_month) + m_day;
}

bool ChineseDate::IsPrior(const ChineseDate &other) const
{
    return isPriorDate(m_year, m_month, m_day, other.m_year, other.m_month, other.m_day);
}

// DoDiff counts forward only.
int ChineseDate::Diff(const ChineseDate &other) const
{
    return IsPrior(other) ? -other.DoDiff(*this) : DoDiff(other);
}

int ChineseDate::DoDiff(const ChineseDate &ref) const
{
    LUNAR_CHECK(!IsPrior(ref));
    return SumYearDays(ref.m_year, m_year) + YearDay() - ref.YearDay();
}

bool ChineseDate::FromYearDay(int yearDay)
{
    if (yearDay < 1 || yearDay > ChineseCalendarDB::GetYearDays(m_year))
        return false;
    // The first month position whose end lies at or after the day.
    const LunarIndex &index = Index();
    const int i = m_year - LunarIndex::kFirstYear;
    const int k = index.MonthOf(i, yearDay - 1);
    m_month = k + 1;
    m_day = yearDay - index.monthStart[i][k];
    m_isLeapMonth = IsLeapPosition(m_year, m_month);
    LUNAR_CHECK(IsValidDate());
    return true;
}

bool ChineseDate::DoAdjustForward(int days)
{
    LUNAR_CHECK(days > 0);
    if (ChineseDate(2078, 12, 30).DoDiff(*this) < days)
        return false;
    int d = days + YearDay();
    SkipYearsForward(m_year, d);
    FromYearDay(d);
    return true;
}

bool ChineseDate::DoAdjustBackward(int days)
{
    LUNAR_CHECK(days > 0);
    if (DoDiff(ChineseDate(1901, 1, 1)) < days)
        return false;
    // Days counted back from the last day of the year.
    const int d = days + ChineseCalendarDB::GetYearDays(m_year) - YearDay();
    FromYearDay(SkipYearsBackward(m_year, d));
    return true;
}

SolarDate ChineseDate::ToSolarDate() const
{
    const int days = Diff(ChineseDate(2000, 1, 1));
    SolarDate tmp(2000, 2, 5);
    tmp.AdjustDays(days);
    LUNAR_CHECK(tmp.Diff(SolarDate(2000, 2, 5)) == days);
    return tmp;
}
