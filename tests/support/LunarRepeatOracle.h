#ifndef LUNARREPEATORACLE_H
#define LUNARREPEATORACLE_H

// The occurrences of the lunar repeat kinds worked out from the lunar
// engine's month lengths and conversions alone (ChineseCalendarDB,
// ChineseDate, SolarDate), month position by month position, as a check on
// the recurrence engine, which reads the day numbers instead.

#include "ChineseCalendarDB.h"
#include "ChineseDate.h"
#include "SolarDate.h"

#include <QDate>
#include <QList>

namespace LunarRepeatOracle {

const QDate kFirst(1901, 12, 19);
const QDate kLast(2079, 2, 1);

// A lunar date by month position, with its display month and whether the
// position is the leap month.
struct Position
{
    int year = 0;
    int position = 0; // 1-based, the leap month counted in line
    int day = 0;
    int display = 0;
    bool leap = false;
};

inline QDate toQDate(const SolarDate &d)
{
    return QDate(d.GetYear(), d.GetMonth(), d.GetDay());
}

inline int displayOf(int year, int position)
{
    const int leap = ChineseCalendarDB::GetLeapMonth(year);
    return leap > 0 && position > leap ? position - 1 : position;
}

inline bool isLeap(int year, int position)
{
    const int leap = ChineseCalendarDB::GetLeapMonth(year);
    return leap > 0 && position == leap + 1;
}

// The display month of ToChineseDate is position m or m + 1; the one that
// converts back to the day is its position.
inline bool positionOf(const QDate &date, Position &out)
{
    if (!date.isValid() || date < kFirst || date > kLast)
        return false;
    ChineseDate display;
    if (!SolarDate(date.year(), date.month(), date.day()).ToChineseDate(display))
        return false;
    const int y = display.GetYear();
    for (int p = display.GetMonth(); p <= display.GetMonth() + 1 && p <= ChineseCalendarDB::GetYearMonths(y); ++p) {
        if (display.GetDay() > ChineseCalendarDB::GetMonthDays(y, p))
            continue;
        if (toQDate(ChineseDate(y, p, display.GetDay()).ToSolarDate()) == date) {
            out.year = y;
            out.position = p;
            out.day = display.GetDay();
            out.display = displayOf(y, p);
            out.leap = isLeap(y, p);
            return true;
        }
    }
    return false;
}

// The day of the start's lunar day in month position p of year y: day 30
// falls on the last day of a month of 29 days.
inline QDate dayInMonth(int y, int p, int day)
{
    return toQDate(ChineseDate(y, p, qMin(day, ChineseCalendarDB::GetMonthDays(y, p))).ToSolarDate());
}

// Occurrence days of kind 5 (every lunar month) or 6 (every lunar year)
// from start, within from..to.
inline QList<QDate> occurrences(int kind, const QDate &start, const QDate &from, const QDate &to)
{
    QList<QDate> days;
    Position s;
    if (!positionOf(start, s))
        return days;
    auto keep = [&](const QDate &d) {
        if (d >= start && d >= from && d <= to && d <= kLast)
            days << d;
    };
    for (int y = s.year; y <= 2078; ++y) {
        const int months = ChineseCalendarDB::GetYearMonths(y);
        if (kind == 5) {
            for (int p = 1; p <= months; ++p)
                keep(dayInMonth(y, p, s.day));
            continue;
        }
        // The leap month of the start's number where the year has one and
        // the start lay in a leap month, else the regular month.
        const bool wantLeap = s.leap && ChineseCalendarDB::GetLeapMonth(y) == s.display;
        for (int p = 1; p <= months; ++p) {
            if (displayOf(y, p) == s.display && isLeap(y, p) == wantLeap)
                keep(dayInMonth(y, p, s.day));
        }
    }
    return days;
}

} // namespace LunarRepeatOracle

#endif
