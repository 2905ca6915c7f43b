/*
 * Keeps the skipped days sorted and compares changes by value.
 */
#include "SeriesChanges.h"

void SeriesChanges::addSkipped(const QDate &day)
{
    // The binary search in isSkipped relies on this order.
    auto at = std::lower_bound(skipped.begin(), skipped.end(), day);
    if (at == skipped.end() || *at != day)
        skipped.insert(at, day);
}

bool SeriesChanges::operator==(const SeriesChanges &o) const
{
    // Served and snoozed marks are left out: changes differing only there compare equal.
    return skipped == o.skipped && moved == o.moved && until == o.until && count == o.count && allDay == o.allDay
           && interval == o.interval && weekdays == o.weekdays && monthWeek == o.monthWeek
           && monthLastDay == o.monthLastDay;
}
