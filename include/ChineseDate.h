#ifndef CHINESEDATE_H
#define CHINESEDATE_H

#include "LunarCheck.h"

#include <climits>

class SolarDate;

// A lunar date of the years 1901..2078 (Gregorian 1901-02-19..2079-02-01).
// The month is a month position (1..13 in a year with a leap month); a date
// produced by SolarDate::ToChineseDate carries the display month instead and
// is only for reading.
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

private:
    bool FromYearDay(int yearDay);
    int DoDiff(const ChineseDate &ref) const;
    bool DoAdjustForward(int days);
    bool DoAdjustBackward(int days);

    int m_year;
    int m_month;
    int m_day;
};

#endif
