/*
 * Decides from the two dates alone whether an event falls on a day, with no occurrence before the
 * start date.
 */
#include "CRepeatRule.h"

#include "CEvent.h"

bool CRepeatRule::occursOn(int repeatSet, const QDate &startDate, const QDate &day)
{
    // Two invalid dates compare equal, so they must be rejected before the comparisons.
    if (!startDate.isValid() || !day.isValid())
        return false;
    switch (repeatSet) {
    case CEvent::EVERY_NEVER:
        return day == startDate;
    case CEvent::EVERY_DAY:
        return day >= startDate;
    case CEvent::EVERY_WEEK:
        return day >= startDate && day.dayOfWeek() == startDate.dayOfWeek();
    case CEvent::EVERY_MONTH:
        // Months without that day of the month are skipped, not clamped.
        return day >= startDate && day.day() == startDate.day();
    case CEvent::EVERY_YEAR:
        // A 29 February start recurs only in leap years.
        return day >= startDate && day.month() == startDate.month() && day.day() == startDate.day();
    default:
        return false;
    }
}
