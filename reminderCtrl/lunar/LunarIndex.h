#ifndef LUNARINDEX_H
#define LUNARINDEX_H

#include <cstdint>

// Day numbers of the lunar calendar, derived at compile time from the month
// tables of ChineseCalendarDB (the definition is in ChineseCalendarDB.cpp).
// A lunar day number counts the days from lunar 1901-01-01 (day number 0).
// With it the lunar arithmetic needs no loop over years or months; the
// results are the same as summing GetYearDays and GetMonthDays.
// Internal to the library: the public interface is SolarDate, ChineseDate and
// ChineseCalendarDB.
struct LunarIndex
{
    static constexpr int kFirstYear = 1901;
    static constexpr int kYears = 180;
    // Blocks of 256 days, shorter than every lunar year (353 days or more),
    // so that a block touches at most two lunar years.
    static constexpr int kBlockShift = 8;
    static constexpr int kBlocks = (kYears * 385 + 255) / 256;

    // Day number of new year's day of the year kFirstYear + i; element
    // kYears is the day after the last day of the last year.
    int32_t yearStart[kYears + 1];
    // monthStart[i][k]: days from new year's day to the first day of month
    // position k + 1; from k = number of month positions on, the year length.
    uint16_t monthStart[kYears][14];
    // Number of month positions (12 or 13).
    uint8_t months[kYears];
    // Year index of the day number b << kBlockShift (the last year for the
    // blocks past the end).
    uint8_t blockYear[kBlocks];

    static bool HasYear(int year) { return year >= kFirstYear && year < kFirstYear + kYears; }

    int YearLength(int i) const { return yearStart[i + 1] - yearStart[i]; }

    // Year index of day number n, 0 <= n < yearStart[kYears].
    int YearOf(int n) const
    {
        int i = blockYear[n >> kBlockShift];
        if (n >= yearStart[i + 1])
            ++i;
        return i;
    }

    // 0-based month position of day e of the year index i, 0 <= e < YearLength(i).
    // Months have 29 or 30 days, so the position k satisfies 29k <= e < 30(k + 1):
    // it is e / 30 or the next one (e / 29 exceeds e / 30 by less than one for
    // e < 385).
    int MonthOf(int i, int e) const
    {
        int k = e / 30;
        if (e >= monthStart[i][k + 1])
            ++k;
        return k;
    }

    // Derives the index from the tables of ChineseCalendarDB.
    static constexpr LunarIndex Build();

    static const LunarIndex sm_index;
};

#endif
