#ifndef CICSTIME_H
#define CICSTIME_H

#include <QDateTime>
#include <QString>

#include <libical/ical.h>

// Times between a calendar file and the store: the device's zone, the
// properties written for a local time, and a property's time read as the
// device's local time through the zones the file or libical knows.
class CIcsTime
{
public:
    // A time of a property read as the device's local time.
    struct Moment {
        bool valid = false;
        bool isDate = false;
        QDateTime local;
        QString unknownTzid;
        icaltimezone *zone = nullptr; // the source's zone; null: floating or a date
    };

    // The device's time zone as libical knows it (never freed), and the
    // TZID written for it; null when libical has no such zone, and then
    // times are written in UTC.
    static icaltimezone *deviceZone(QString *tzid = nullptr);
    // The VTIMEZONE of the device's zone under its plain IANA name; null
    // when there is none. The caller owns it.
    static icalcomponent *deviceVTimezone();

    // A local date-time as DTSTART, DTEND, EXDATE or RECURRENCE-ID: wall
    // time with the device's TZID, UTC when the device has no zone libical
    // knows, or the date of an all-day event.
    static icalproperty *property(icalproperty_kind kind, const QDateTime &local, bool asDate);
    static icaltimetype wallTime(const QDateTime &dt);

    // The time t of prop, TZID resolved through comp's calendar, then
    // libical's own zones.
    static Moment momentOf(icalcomponent *comp, icalproperty *prop, icaltimetype t);
    // t as the device's local time; zone null: floating.
    static QDateTime localOf(icaltimetype t, icaltimezone *zone);

private:
    static icaltimezone *zoneOf(icalcomponent *comp, const char *tzid);
};

#endif
