#ifndef SOLARDATE_H
#define SOLARDATE_H

#include "LunarCheck.h"

class ChineseDate;

// A Gregorian date, valid from 0001-01-01 on.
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
    bool AdjustDays(int days);
    bool ToChineseDate(ChineseDate &out) const;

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
