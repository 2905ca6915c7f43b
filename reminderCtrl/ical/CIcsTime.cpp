/*
 * Converts between Qt's local date-times and libical's time values, in both directions. For
 * writing, property() asks deviceZone() how to express a time, and deviceVTimezone() supplies the
 * definition its TZID refers to. For reading, momentOf() checks the fields, zoneOf() resolves the
 * TZID and localOf() does the conversion. The system zone is asked for again on each call, so a
 * TZID and its VTIMEZONE agree only while the device keeps its zone.
 */
#include "CIcsTime.h"

#include <QTimeZone>

#include <algorithm>

icaltimezone *CIcsTime::deviceZone(QString *tzid)
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // UTC counts as no zone here, which sends property() down its UTC branch instead of writing a
    // TZID.
    icaltimezone *zone = id.isEmpty() || id == "UTC" ? nullptr : icaltimezone_get_builtin_timezone(id.constData());
    if (tzid)
        *tzid = zone ? QString::fromLatin1(id) : QString();
    return zone;
}

icalcomponent *CIcsTime::deviceVTimezone()
{
    QString tzid;
    icaltimezone *zone = deviceZone(&tzid);
    icalcomponent *builtin = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!builtin)
        return nullptr;
    // libical names its zones "/freeassociation.sourceforge.net/Area/City";
    // other programs look the plain IANA name up.
    icalcomponent *vtz = icalcomponent_new_clone(builtin);
    // Only the clone is renamed, since the built-in component belongs to libical. The new name
    // must equal the TZID that property() writes, or readers could not match the two.
    icalproperty *p = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY);
    if (p)
        icalproperty_set_tzid(p, tzid.toUtf8().constData());
    return vtz;
}

icaltimetype CIcsTime::wallTime(const QDateTime &dt)
{
    icaltimetype t = icaltime_null_time();
    const QDate d = dt.date();
    const QTime tm = dt.time();
    t.year = d.year();
    t.month = d.month();
    t.day = d.day();
    t.hour = tm.hour();
    t.minute = tm.minute();
    t.second = tm.second();
    t.is_date = 0;
    return t;
}

icalproperty *CIcsTime::property(icalproperty_kind kind, const QDateTime &local, bool asDate)
{
    QString tzid;
    icaltimezone *zone = deviceZone(&tzid);
    icaltimetype t;
    if (asDate) {
        // icaltime_null_date() leaves the time of day at -1, which libical's
        // expansion carries into every instance.
        t = icaltime_null_date();
        t.hour = t.minute = t.second = 0;
        t.year = local.date().year();
        t.month = local.date().month();
        t.day = local.date().day();
    } else if (zone) {
        t = wallTime(local);
    } else {
        // For a device at +08:00 whose zone libical lacks, 09:00 local is written as 01:00 UTC.
        t = wallTime(local.toUTC());
        t.zone = icaltimezone_get_utc_timezone();
    }
    icalproperty *p = nullptr;
    switch (kind) {
    case ICAL_DTSTART_PROPERTY: p = icalproperty_new_dtstart(t); break;
    case ICAL_DTEND_PROPERTY: p = icalproperty_new_dtend(t); break;
    case ICAL_EXDATE_PROPERTY: p = icalproperty_new_exdate(t); break;
    default: p = icalproperty_new_recurrenceid(t); break;
    }
    // wallTime() sets no zone, so without this parameter the value would read as floating.
    if (zone && !asDate)
        icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.toUtf8().constData()));
    return p;
}

icaltimezone *CIcsTime::zoneOf(icalcomponent *comp, const char *tzid)
{
    icaltimezone *zone = nullptr;
    // VTIMEZONEs sit in the calendar, above the event, hence the climb through the parents. A
    // definition in the file wins over libical's zone of the same name.
    for (icalcomponent *c = comp; c && !zone; c = icalcomponent_get_parent(c))
        zone = icalcomponent_get_timezone(c, tzid);
    if (!zone)
        zone = icaltimezone_get_builtin_timezone_from_tzid(tzid);
    // The lookup before this one expects libical's own prefixed TZIDs; this one takes plain names
    // such as Europe/Berlin.
    if (!zone)
        zone = icaltimezone_get_builtin_timezone(tzid);
    return zone;
}

QDateTime CIcsTime::localOf(icaltimetype t, icaltimezone *zone)
{
    // QTime rejects second 60, so a leap second 23:59:60 becomes 23:59:59.
    if (!zone)
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, std::min(t.second, 59)),
                         Qt::LocalTime);
    t.zone = zone;
    return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, zone)), Qt::LocalTime);
}

CIcsTime::Moment CIcsTime::momentOf(icalcomponent *comp, icalproperty *prop, icaltimetype t)
{
    Moment m;
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return m;
    if (t.year < 1000 || t.year > 9999 || !QDate::isValid(t.year, t.month, t.day))
        return m;
    // A date returns before any zone lookup, so a TZID cannot shift it to a neighbouring day.
    if (t.is_date) {
        m.valid = true;
        m.isDate = true;
        m.local = QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0), Qt::LocalTime);
        return m;
    }
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return m;
    // UTC is tested first, so a TZID on a UTC time is ignored. With neither, the zone stays null
    // and the time is read as floating.
    if (icaltime_is_utc(t)) {
        m.zone = icaltimezone_get_utc_timezone();
    } else if (icalparameter *p = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER)) {
        const char *tzid = icalparameter_get_tzid(p);
        m.zone = tzid ? zoneOf(comp, tzid) : nullptr;
        if (!m.zone) {
            m.unknownTzid = QString::fromUtf8(tzid ? tzid : "");
            return m;
        }
    }
    m.local = localOf(t, m.zone);
    m.valid = m.local.isValid();
    return m;
}
