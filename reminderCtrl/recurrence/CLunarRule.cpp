/*
 * Works out lunar repeats on lunar day numbers instead of dates. A day becomes a number, the
 * number a period (a lunar month or a lunar year), and candidate() turns the period into its one
 * occurrence. The queries compare that occurrence with the day and step at most one period, so
 * none of them walks day by day.
 */
#include "CLunarRule.h"

#include "CEvent.h"
#include "LunarDay.h"

#include <algorithm>
#include <climits>

CLunarRule::CLunarRule(int kind, const QDate &start)
{
    LunarDay lunar;
    if ((kind != CEvent::EVERY_LUNAR_MONTH && kind != CEvent::EVERY_LUNAR_YEAR) || !start.isValid()
        || !LunarDay::of(start, lunar))
        return;
    m_monthly = kind == CEvent::EVERY_LUNAR_MONTH;
    m_start = lunar.number;
    m_day = lunar.day;
    m_month = lunar.month;
    m_leap = lunar.leap;
}

int CLunarRule::candidate(int p) const
{
    int g = p;
    if (m_monthly) {
        if (p >= LunarDay::monthCount())
            return INT_MAX;
    } else {
        if (p >= LunarDay::yearCount())
            return INT_MAX;
        const int leap = LunarDay::leapPosition(p);
        // Positions count from 0 with the leap month in line: with a leap month 4, month 4 is at
        // position 3, the leap month at 4 and month 5 at 4 + 1 = 5.
        int position = m_month - 1 + (leap >= 0 && leap < m_month ? 1 : 0);
        if (m_leap && leap == m_month)
            position = leap;
        g = LunarDay::monthOfYear(p, position);
    }
    return LunarDay::monthFirst(g) + std::min(m_day, LunarDay::monthLength(g)) - 1;
}

int CLunarRule::periodOf(int number) const
{
    return m_monthly ? LunarDay::monthOfNumber(number) : LunarDay::yearOfNumber(number);
}

bool CLunarRule::occursOn(const QDate &day) const
{
    const qint64 n = LunarDay::numberOf(day);
    if (n < m_start || n > LunarDay::lastNumber())
        return false;
    return candidate(periodOf(int(n))) == n;
}

QDate CLunarRule::firstDayFrom(const QDate &day) const
{
    const qint64 last = LunarDay::lastNumber();
    const qint64 wanted = std::max<qint64>(LunarDay::numberOf(day), m_start);
    if (wanted > last)
        return QDate();
    const int period = periodOf(int(wanted));
    // When this period's occurrence lies before the wanted day, the next period's is the answer;
    // beyond the last period candidate() gives INT_MAX, which fails the test against last.
    int found = candidate(period);
    if (found < wanted)
        found = candidate(period + 1);
    return found <= last ? LunarDay::dateOf(found) : QDate();
}

QDate CLunarRule::lastDayUntil(const QDate &day) const
{
    const qint64 wanted = std::min<qint64>(LunarDay::numberOf(day), LunarDay::lastNumber());
    if (wanted < m_start)
        return QDate();
    // The first period's occurrence is the start itself, so a period
    // whose occurrence comes later has one before it.
    const int period = periodOf(int(wanted));
    int found = candidate(period);
    if (found > wanted)
        found = candidate(period - 1);
    return LunarDay::dateOf(found);
}
