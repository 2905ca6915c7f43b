#ifndef GREGORIANREPEATORACLE_H
#define GREGORIANREPEATORACLE_H

// The Gregorian repeat rules stated from the calendar alone, as reference
// for the recurrence engine and the store's statements: one-time, daily,
// weekly, monthly and yearly (kinds 0..4); monthly and yearly events skip
// the months and years that lack their day.

#include <QDate>

namespace GregorianRepeatOracle {

inline bool occursOn(int kind, const QDate &start, const QDate &day)
{
    const qint64 n = start.daysTo(day);
    if (!start.isValid() || !day.isValid() || n < 0)
        return false;
    switch (kind) {
    case 0: return n == 0;
    case 1: return true;
    case 2: return n % 7 == 0;
    case 3: return day.day() == start.day();
    case 4: return day.day() == start.day() && day.month() == start.month();
    }
    return false;
}

} // namespace GregorianRepeatOracle

#endif
