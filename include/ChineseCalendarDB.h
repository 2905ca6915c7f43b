#ifndef CHINESECALENDARDB_H
#define CHINESECALENDARDB_H

#include <cstdint>
#include <exception>

struct LunarIndex;

// Month structure of the lunar years 1901..2080 and the Gregorian days of
// the 24 solar terms in the Gregorian years 1901..2080.
class ChineseCalendarDB
{
public:
    // Thrown by value for an argument outside the ranges below.
    class InvalidParamter : public std::exception
    {
    };

    ChineseCalendarDB() = delete;

    // Month arguments are month positions (the leap month counted in line).
    static int GetYearMonths(int year);
    static int GetMonthDays(int year, int month);
    static int GetYearDays(int year);
    static int GetLeapMonth(int year);
    // Gregorian year, term 1..24 in Gregorian order (term 7 is 清明).
    static int GetSolarTerm(int year, int term);

private:
    // LunarIndex derives its day numbers from the month tables at compile time.
    friend struct LunarIndex;

    static const uint16_t sm_leapMonth[180];
    static const uint32_t sm_monthDay[180];
    static const uint16_t sm_solarTerm[180][12];
};

#endif
