#ifndef SOLARDATE_H
#define SOLARDATE_H

#include "LunarCheck.h"

#include <climits>

class ChineseDate;

// A Gregorian date, valid from 0001-01-01 on. Day counts are int, so the
// arithmetic covers the dates whose distance from 0001-01-01 fits an int
// (up to the year 5 879 000 or so). Converted both ways to and from lunar
// dates: Gregorian 1901-12-19..2079-02-01 (lunar 1901-11-09..2078-12-30).
class SolarDate
{
public:
    SolarDate(int year, int month, int day)
        : m_year(year)
        , m_month(month)
        , m_day(day)
    {
        LUNAR_CHECK(IsValidDate());
    }

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }

    bool IsValidDate() const;
    bool IsLeapYear() const;
    int GetYearDays() const;
    int YearDay() const;
    static int GetLeapYears(int year);
    bool IsPrior(const SolarDate &other) const;
    int Diff(const SolarDate &other) const;

    // Moves the date by days (negative: backwards); false, and the date
    // unchanged, when the result would lie before 0001-01-01.
    bool AdjustDays(int days)
    {
        if (days > 0)
            return DoAdjustForward(days);
        if (days < 0) // -INT_MIN days lead before 0001-01-01 from every date in range
            return days != INT_MIN && DoAdjustBackward(-days);
        LUNAR_CHECK(IsValidDate());
        return true;
    }

    // The lunar date with the display month (the leap month carries the
    // number of the month it follows); false, and out untouched, outside
    // 1901-12-19..2079-02-01.
    bool ToChineseDate(ChineseDate &out) const;

    // Whether SolarDate(year, month, day) would be valid, to test before
    // constructing: the constructor aborts on an invalid date.
    static bool IsValid(int year, int month, int day);
    // Whether the date is valid and ToChineseDate converts it.
    static bool IsConvertible(int year, int month, int day);

private:
    bool FromYearDay(int yearDay);
    int DoDiff(const SolarDate &ref) const;
    bool DoAdjustForward(int days);
    bool DoAdjustBackward(int days);

    int m_year;
    int m_month;
    int m_day;

    static const int sm_monthDay[12];
    static const int sm_yearDays[12];
};

#endif
