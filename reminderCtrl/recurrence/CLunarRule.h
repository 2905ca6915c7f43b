#ifndef CLUNARRULE_H
#define CLUNARRULE_H

#include <QDate>

// The lunar kinds of CRepeatRule: the lunar day of the start (day 30 falls
// on day 29 in a month of 29 days), monthly in every lunar month, leap
// months included; yearly in the lunar month of the start, where a start in
// a leap month repeats in that leap month in the years that have it and in
// the regular month of its number in the others, and a start in a regular
// month never repeats in a leap month. Occurrences lie within the days the
// lunar engine converts; a start outside them never occurs.
class CLunarRule
{
public:
    // A rule that never occurs.
    CLunarRule() = default;
    // Never occurs for a kind that is not lunar.
    CLunarRule(int kind, const QDate &start);

    bool isValid() const { return m_start >= 0; }

    bool occursOn(const QDate &day) const;
    QDate firstDayFrom(const QDate &day) const;
    QDate lastDayUntil(const QDate &day) const;

private:
    // The occurrence in period p (a month index for the monthly kind, a
    // year index for the yearly one) as a lunar day number.
    int candidate(int p) const;
    int periodOf(int number) const;

    bool m_monthly = false;
    int m_start = -1; // lunar day number of the start
    int m_day = 0;
    int m_month = 0;  // display month of the start
    bool m_leap = false;
};

#endif
