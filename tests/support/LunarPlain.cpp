/*
 * Turns lunar dates into day counts and back by adding up month and year lengths. A date becomes a
 * 1-based day of its year, shifts carry that number across years, and FromYearDay splits it into
 * month and day again. Both conversions count from one anchor, solar 2000-02-05, which is lunar
 * 2000-01-01. Months are positions with the leap month counted in line, until ToChineseDate
 * renumbers them for display.
 */
#include "LunarPlain.h"

#include "ChineseCalendarDB.h"
#include "ChineseDate.h"
#include "SolarDate.h"

namespace LunarPlain {

namespace {

int DoDiff(const Date &date, const Date &ref)
{
    LUNAR_CHECK(!IsPrior(date, ref));
    int days = 0;
    for (int y = ref.year; y < date.year; ++y)
        days += ChineseCalendarDB::GetYearDays(y);
    return days + YearDay(date) - YearDay(ref);
}

bool FromYearDay(Date &date, int yearDay)
{
    if (yearDay < 1 || yearDay > ChineseCalendarDB::GetYearDays(date.year))
        return false;
    int month = 1;
    while (yearDay > ChineseCalendarDB::GetMonthDays(date.year, month)) {
        yearDay -= ChineseCalendarDB::GetMonthDays(date.year, month);
        ++month;
    }
    date.month = month;
    date.day = yearDay;
    LUNAR_CHECK(IsValidDate(date));
    return true;
}

bool DoAdjustForward(Date &date, int days)
{
    LUNAR_CHECK(days > 0);
    // Refused before date is touched, so the walk below stays within 2078.
    if (DoDiff(Date{2078, 12, 30}, date) < days)
        return false;
    int d = days + YearDay(date);
    while (d > ChineseCalendarDB::GetYearDays(date.year)) {
        d -= ChineseCalendarDB::GetYearDays(date.year);
        ++date.year;
    }
    FromYearDay(date, d);
    return true;
}

bool DoAdjustBackward(Date &date, int days)
{
    LUNAR_CHECK(days > 0);
    if (DoDiff(date, Date{1901, 1, 1}) < days)
        return false;
    int len = ChineseCalendarDB::GetYearDays(date.year);
    // Days back from the year's last day: day 5 of a 354-day year less 10 gives 359, so one year
    // comes off and 5 remain, day 350 if the year before has 355.
    int d = days + len - YearDay(date);
    while (d >= len) {
        d -= len;
        --date.year;
        len = ChineseCalendarDB::GetYearDays(date.year);
    }
    FromYearDay(date, len - d);
    return true;
}

} // namespace

bool IsValidDate(const Date &date)
{
    // Year before month before day, as each lookup relies on the values already tested.
    return date.year >= 1901 && date.year <= 2078 && date.month >= 1
        && date.month <= ChineseCalendarDB::GetYearMonths(date.year) && date.day >= 1
        && date.day <= ChineseCalendarDB::GetMonthDays(date.year, date.month);
}

int YearDay(const Date &date)
{
    int days = 0;
    for (int p = 1; p < date.month; ++p)
        days += ChineseCalendarDB::GetMonthDays(date.year, p);
    return days + date.day;
}

bool IsPrior(const Date &date, const Date &other)
{
    if (date.year != other.year)
        return date.year < other.year;
    if (date.month != other.month)
        return date.month < other.month;
    return date.day < other.day;
}

int Diff(const Date &date, const Date &other)
{
    return IsPrior(date, other) ? -DoDiff(other, date) : DoDiff(date, other);
}

bool AdjustDays(Date &date, int days)
{
    if (days > 0)
        return DoAdjustForward(date, days);
    // The lowest int has no positive counterpart, so it is refused before the negation could
    // overflow.
    if (days < 0)
        return days != -2147483647 - 1 && DoAdjustBackward(date, -days);
    return true;
}

bool ToChineseDate(const SolarDate &solar, ChineseDate &out)
{
    if (solar.IsPrior(SolarDate(1901, 12, 19)) || SolarDate(2079, 2, 1).IsPrior(solar))
        return false;
    const int days = solar.Diff(SolarDate(2000, 2, 5));
    Date tmp{2000, 1, 1};
    AdjustDays(tmp, days);
    LUNAR_CHECK(Diff(tmp, Date{2000, 1, 1}) == days);
    out = ChineseDate(tmp.year, tmp.month, tmp.day);
    // With leap month 4, position 5 shows as 4 and position 6 as 5.
    const int leap = ChineseCalendarDB::GetLeapMonth(tmp.year);
    if (leap > 0 && tmp.month > leap)
        out.SetMonth(tmp.month - 1);
    return true;
}

SolarDate ToSolarDate(const Date &date)
{
    // Negative for dates before the anchor, which moves the solar date back.
    const int days = Diff(date, Date{2000, 1, 1});
    SolarDate tmp(2000, 2, 5);
    tmp.AdjustDays(days);
    LUNAR_CHECK(tmp.Diff(SolarDate(2000, 2, 5)) == days);
    return tmp;
}

} // namespace LunarPlain
