#ifndef CICSLUNARRULE_H
#define CICSLUNARRULE_H

#include <QByteArray>

#include <libical/ical.h>

// The exact rule of a lunar series written for other calendars, which read
// RSCALE as a Gregorian rule or refuse it: the series goes as its dates
// (RDATE) with its RRULE value beside them in X-REMINDERCTRL-RRULE. The
// file export and the sync's form for servers without RSCALE write it; the
// import and the sync read it back here.
class CIcsLunarRule
{
public:
    static const char kProperty[];

    // The property that carries rule (an RRULE value); the caller owns it.
    static icalproperty *property(const QByteArray &rule);
    // The lunar RRULE (RSCALE=CHINESE) vevent carries that way, as an RRULE
    // property the caller owns; null when it carries none.
    static icalproperty *ruleOf(icalcomponent *vevent);
    // Takes every such property out of vevent.
    static void drop(icalcomponent *vevent);
};

#endif
