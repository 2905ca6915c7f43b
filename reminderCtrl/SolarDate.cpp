#include "SolarDate.h"

#include "ChineseCalendarDB.h"
#include "DateOrder.h"
#include "ChineseDate.h"
#include "LunarIndex.h"

const int SolarDate::sm_monthDay[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
const int SolarDate::sm_yearDays[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

namespace {
// Days of 400 Gregorian years.
constexpr int kCycleDays = 146097;
} // namespace

bool SolarDate::IsValidDate() const
{
    return IsValid(m_year, m_month, m_day);
}

bool SolarDate::IsValid(int year, int month, int day)
{
    if (year <= 0 || month < 1 || month > 12 || day < 1)
        return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = (month == 2 && leap) ? 29 : sm_monthDay[month - 1];
    return day <= length;
}

bool SolarDate::IsConvertible(int year, int month, int day)
{
    if (!IsValid(year, month, day))
        return false;
    const SolarDate date(year, month, day);
    return !date.IsPrior(SolarDate(1901, 12, 19)) && !SolarDate(2079, 2, 1).IsPrior(date);
}

bool SolarDate::IsLeapYear() const
{
    return (m_year % 4 == 0 && m_year % 100 != 0) || m_year % 400 == 0;
}

int SolarDate::GetYearDays() const
{
    return IsLeapYear() ? 366 : 365;
}

int SolarDate::YearDay() const
{
    return sm_yearDays[m_month - 1] + m_day + ((m_month > 2 && IsLeapYear()) ? 1 : 0);
}

int SolarDate::GetLeapYears(int year)
{
    if (year == 0)
        return 0;
    const int n = year - 1;
    return n / 4 - n / 100 + n / 400;
}

bool SolarDate::IsPrior(const SolarDate &other) const
{
    return isPriorDate(m_year, m_month, m_day, other.m_year, other.m_month, other.m_day);
}

// DoDiff counts forward only.
int SolarDate::Diff(const SolarDate &other) const
{
    return IsPrior(other) ? -other.DoDiff(*this) : DoDiff(other);
}

int SolarDate::DoDiff(const SolarDate &ref) const
{
    LUNAR_CHECK(!IsPrior(ref));
    return (m_year - ref.m_year) * 365 + GetLeapYears(m_year) - GetLeapYears(ref.m_year)
        + YearDay() - ref.YearDay();
}

bool SolarDate::FromYearDay(int yearDay)
{
    if (yearDay < 1 || yearDay > GetYearDays())
        return false;
    int i = 11;
    while (i > 0 && sm_yearDays[i] >= yearDay)
        --i;
    m_month = i + 1;
    m_day = yearDay - sm_yearDays[i];
    // The layout above is that of a common year: from March on a leap year
    // is one day further.
    if (m_month > 2 && IsLeapYear()) {
        if (m_day > 1) {
            --m_day;
        } else {
            --m_month;
            m_day = m_month == 2 ? 29 : sm_monthDay[m_month - 1];
        }
    }
    LUNAR_CHECK(IsValidDate());
    return true;
}

bool SolarDate::DoAdjustForward(int days)
{
    LUNAR_CHECK(days > 0);
    // Days counted from the end of the previous year.
    long long d = static_cast<long long>(days) + YearDay();
    m_year += static_cast<int>(d / kCycleDays) * 400;
    d %= kCycleDays;
    const int k = static_cast<int>(d / 365);
    const int leap = GetLeapYears(m_year + k) - GetLeapYears(m_year); // among year .. year + k - 1
    const int r = static_cast<int>(d) - 365 * k;
    if (r > leap) {
        m_year += k;
        FromYearDay(r - leap);
    } else {
        m_year += k - 1;
        FromYearDay(r + GetYearDays() - leap);
    }
    return true;
}

bool SolarDate::DoAdjustBackward(int days)
{
    LUNAR_CHECK(days > 0);
    if (DoDiff(SolarDate(1, 1, 1)) < days)
        return false;
    // Days counted back from December 31 of the date's year.
    long long d = static_cast<long long>(days) + GetYearDays() - YearDay();
    m_year -= static_cast<int>(d / kCycleDays) * 400;
    d %= kCycleDays;
    const int k = static_cast<int>(d / 365);
    const int leap = GetLeapYears(m_year + 1) - GetLeapYears(m_year - k + 1); // among year - k + 1 .. year
    const int r = static_cast<int>(d) - 365 * k;
    if (r >= leap) {
        m_year -= k;
        FromYearDay(GetYearDays() - (r - leap));
    } else {
        m_year += 1 - k;
        FromYearDay(leap - r);
    }
    return true;
}

bool SolarDate::ToChineseDate(ChineseDate &out) const
{
    if (IsPrior(SolarDate(1901, 12, 19)) || SolarDate(2079, 2, 1).IsPrior(*this))
        return false;
    const int days = Diff(SolarDate(2000, 2, 5));

    // The date days days after lunar 2000-01-01, that is
    // ChineseDate(2000, 1, 1) moved by AdjustDays(days), read off the lunar
    // day numbers instead of walking the years and months.
    const LunarIndex &index = LunarIndex::sm_index;
    const int n = index.yearStart[2000 - LunarIndex::kFirstYear] + days;
    const int i = index.YearOf(n);
    const int e = n - index.yearStart[i];
    const int k = index.MonthOf(i, e);
    const ChineseDate tmp(LunarIndex::kFirstYear + i, k + 1, e - index.monthStart[i][k] + 1);
    out = tmp;
    LUNAR_CHECK(tmp.Diff(ChineseDate(2000, 1, 1)) == days);

    // Month position to display month: the leap month takes the number of
    // the month it follows, the later months their own numbers.
    const int leapMonth = ChineseCalendarDB::GetLeapMonth(out.GetYear());
    if (leapMonth > 0 && out.GetMonth() > leapMonth)
        out.SetMonth(out.GetMonth() - 1);
    return true;
}
