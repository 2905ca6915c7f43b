#ifndef CHINESEDATE_H
#define CHINESEDATE_H

#include "LunarCheck.h"

#include <climits>

class SolarDate;

// A lunar date of the years 1901..2078: lunar 1901-01-01..2078-12-30
// (Gregorian 1901-02-19..2079-02-01), all of which ToSolarDate converts.
// Converted both ways: Gregorian 1901-12-19..2079-02-01 (SolarDate.h).
// The month is a month position (1..13 in a year with a leap month); a date
// produced by SolarDate::ToChineseDate carries the display month instead
// (the leap month has the number of the month it follows; IsLeapMonth()
// tells them apart) and is only for reading.
class ChineseDate
{
public:
    ChineseDate()
        : m_year(1901)
        , m_month(1)
        , m_day(1)
    {
    }

    ChineseDate(int year, int month, int day)
        : m_year(year)
        , m_month(month)
        , m_day(day)
    {
        LUNAR_CHECK(IsValidDate());
        m_isLeapMonth = IsLeapPosition(year, month);
    }

    int GetYear() const { return m_year; }
    int GetMonth() const { return m_month; }
    int GetDay() const { return m_day; }
    void SetMonth(int month) { m_month = month; }

    bool IsValidDate() const;
    int YearDay() const;
    bool IsPrior(const ChineseDate &other) const;
    int Diff(const ChineseDate &other) const;

    // Moves the date by days (negative: backwards); false, and the date
    // unchanged, when the result would leave lunar 1901-01-01..2078-12-30.
    bool AdjustDays(int days)
    {
        if (days > 0)
            return DoAdjustForward(days);
        if (days < 0) // -INT_MIN days leave the lunar range from every date
            return days != INT_MIN && DoAdjustBackward(-days);
        LUNAR_CHECK(IsValidDate());
        return true;
    }

    SolarDate ToSolarDate() const;

    // True when the day lies in its year's leap month, both for a month
    // position and for a display month from SolarDate::ToChineseDate
    // (SetMonth changes the number only).
    bool IsLeapMonth() const { return m_isLeapMonth; }
    // Whether ChineseDate(year, month, day) would be valid (month a month
    // position), to test before constructing: the constructor aborts.
    static bool IsValid(int year, int month, int day);

private:
    bool FromYearDay(int yearDay);
    int DoDiff(const ChineseDate &ref) const;
    bool DoAdjustForward(int days);
    bool DoAdjustBackward(int days);
    static bool IsLeapPosition(int year, int month);

    int m_year;
    int m_month;
    int m_day;
    bool m_isLeapMonth = false;
};

#endif
