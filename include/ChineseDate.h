#ifndef CHINESEDATE_H
#define CHINESEDATE_H

#include "LunarCheck.h"

class SolarDate;

// A lunar date. The month is a month position (1..13 in a year with a leap
// month); a date produced by SolarDate::ToChineseDate carries the display
// month instead and is only for reading.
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
    bool AdjustDays(int days);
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
