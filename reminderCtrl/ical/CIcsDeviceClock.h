#ifndef CICSDEVICECLOCK_H
#define CICSDEVICECLOCK_H

#include <QtGlobal>

#include <libical/ical.h>

// A source's times as the device's clock shows them, through libical's own
// zone tables: no local QDateTime (and no mktime) per instance. A wall time
// is Julian day * 86400 plus the seconds of the day (CIcsRuleSplit::Wall).
class CIcsDeviceClock
{
public:
    CIcsDeviceClock();

    // t in zone (null: floating, or a date) on the device's clock.
    qint64 wallOf(icaltimetype t, icaltimezone *zone) const;
    // t's own fields, whatever its zone.
    static qint64 fieldsOf(const icaltimetype &t);
    // Whether zone keeps one offset to the device's clock, looked at every
    // week of weeks from dtstart: no summer time moves a rule's instances.
    bool steady(icaltimetype dtstart, icaltimezone *zone, int weeks) const;

private:
    icaltimezone *m_device = nullptr;
};

#endif
