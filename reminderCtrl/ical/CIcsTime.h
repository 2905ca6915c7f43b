#ifndef CICSTIME_H
#define CICSTIME_H

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QString>

#include <libical/ical.h>

// Times between a calendar file and the store: the device's zone, the
// properties written for a local time, and a property's time read as the
// device's local time through the zones the file or libical knows.
class CIcsTime
{
    Q_DECLARE_TR_FUNCTIONS(CIcsTime)

public:
    // A time of a property read as the device's local time.
    struct Moment {
        bool valid = false;
        bool isDate = false;
        QDateTime local;
        // Set when the TZID named no zone: the time is read as floating.
        QString unknownTzid;
        // Set when the TZID was read as another zone (a Windows name) or
        // names a VTIMEZONE of the file that cannot be used: for the report.
        QString zoneNote;
        bool badZone = false; // the file's VTIMEZONE of the TZID is unusable
        icaltimezone *zone = nullptr; // the source's zone; null: floating or a date
    };
    // The file's VTIMEZONEs that cannot be used, by TZID, with the reason.
    using BadZones = QHash<QString, QString>;

    // A TZID as it may be looked up in the system's zone database: letters,
    // digits, '/', '_', '-', '+', no "..", no leading '/'.
    static bool isZoneName(const QByteArray &tzid);
    // The IANA name a TZID of no VTIMEZONE stands for: itself, an alias
    // ICU knows, a Windows zone ID or display name; empty when none.
    // *guessed: read from a Windows display name, worth reporting.
    static QByteArray ianaNameOf(const QByteArray &tzid, bool *guessed = nullptr);

    // The device's time zone as libical knows it (never freed), and the
    // TZID written for it; null when libical has no such zone, and then
    // times are written in UTC.
    static icaltimezone *deviceZone(QString *tzid = nullptr);
    // The VTIMEZONE of the device's zone under its plain IANA name; null
    // when there is none. The caller owns it.
    static icalcomponent *deviceVTimezone();

    // A local date-time as DTSTART, DTEND, EXDATE, RDATE or RECURRENCE-ID: wall
    // time with the device's TZID, UTC when the device has no zone libical
    // knows, or the date of an all-day event.
    static icalproperty *property(icalproperty_kind kind, const QDateTime &local, bool asDate);
    // The same of a local day and time, without a local date-time built.
    static icalproperty *property(icalproperty_kind kind, const QDate &day, const QTime &time, bool asDate);
    static icaltimetype wallTime(const QDateTime &dt);

    // The time t of prop, TZID resolved through comp's calendar, then
    // libical's own zones.
    static Moment momentOf(icalcomponent *comp, icalproperty *prop, icaltimetype t, const BadZones *bad = nullptr);
    // Whether zone is the device's own (libical's, or a file's of its name):
    // its wall times are the device's as they stand.
    static bool isDeviceZone(icaltimezone *zone);
    // t as the device's local time; zone null: floating.
    static QDateTime localOf(icaltimetype t, icaltimezone *zone);

    // The zone a TZID names: the file's VTIMEZONE, else the system's zone of
    // its IANA name; null when none. *note as in Moment.
    static icaltimezone *zoneOf(icalcomponent *comp, const char *tzid, QString *note = nullptr);
};

#endif
