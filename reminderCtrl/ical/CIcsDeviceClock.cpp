/*
 * Turns times of a zone into wall seconds on the device's clock, plain integers that can be
 * compared and subtracted. The constructor chooses the device's zone once, and wallOf converts
 * through it, or through QDateTime where there is none. steady subtracts fieldsOf from wallOf to
 * get the shift at dtstart, then looks for a week that differs.
 */
#include "CIcsDeviceClock.h"

#include "CIcsRuleSplit.h"
#include "CIcsTime.h"

#include <QTimeZone>

#include <algorithm>

CIcsDeviceClock::CIcsDeviceClock()
{
    m_device = CIcsTime::deviceZone();
    if (!m_device && (QTimeZone::systemTimeZoneId().isEmpty() || QTimeZone::systemTimeZoneId() == "UTC"))
        m_device = icaltimezone_get_utc_timezone();
}

qint64 CIcsDeviceClock::fieldsOf(const icaltimetype &t)
{
    // A leap second's 60 counts as 59, so 23:59:60 gives 86399 and stays in its day.
    return QDate(t.year, t.month, t.day).toJulianDay() * 86400 + t.hour * 3600 + t.minute * 60 + std::min(t.second, 59);
}

qint64 CIcsDeviceClock::wallOf(icaltimetype t, icaltimezone *zone) const
{
    if (!zone || zone == m_device)
        return fieldsOf(t);
    if (m_device) {
        icaltimezone_convert_time(&t, zone, m_device);
        return fieldsOf(t);
    }
    const QDateTime local = CIcsTime::localOf(t, zone);
    return CIcsRuleSplit::wallOf(local.date(), local.time());
}

bool CIcsDeviceClock::steady(icaltimetype dtstart, icaltimezone *zone, int weeks) const
{
    if (!zone)
        return true;
    dtstart.zone = zone;
    const qint64 shift = wallOf(dtstart, zone) - fieldsOf(dtstart);
    for (int week = 1; week <= weeks; ++week) {
        icaltimetype t = icaltime_add(dtstart, icaldurationtype_from_int(week * 7 * 86400));
        if (wallOf(t, zone) - fieldsOf(t) != shift)
            return false;
    }
    return true;
}
