/*
 * Turns times of a calendar file into the device's local time and back, with libical holding the
 * zones and ICU translating names libical does not have. Reading runs from momentOf through
 * zoneOf, which resolves the TZID, to localOf, which converts. Zone names are tried from the
 * surest source to the loosest: the file's own definition, libical's zones, ICU's aliases and
 * Windows IDs, then display names. Writing runs through property, which asks deviceZone whether to
 * write wall time with a TZID or UTC. Between calls, fixed patterns aside, just deviceZone keeps
 * state, a cache per thread.
 */
#include "CIcsTime.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <unicode/locid.h>
#include <unicode/strenum.h>
#include <unicode/timezone.h>
#include <unicode/tznames.h>

#include <algorithm>
#include <memory>

namespace {

QByteArray utf8Of(const icu::UnicodeString &s)
{
    std::string out;
    s.toUTF8String(out);
    return QByteArray::fromStdString(out);
}

icu::UnicodeString unicodeOf(const QByteArray &s)
{
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.constData(), s.size()));
}

// ICU's canonical ID of a system zone name or alias; empty when none.
QByteArray canonicalOf(const QByteArray &name)
{
    // ICU also answers for custom forms such as GMT+8, with system left false; those are refused
    // because they name no zone of the database.
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString canonical;
    UBool system = false;
    icu::TimeZone::getCanonicalID(unicodeOf(name), canonical, system, status);
    if (U_FAILURE(status) || !system)
        return QByteArray();
    return utf8Of(canonical);
}

// The standard offset in milliseconds, without daylight saving. INT32_MIN stands for no zone and
// equals no offset a display name can give.
int rawOffsetOf(const QByteArray &name)
{
    std::unique_ptr<icu::TimeZone> z(icu::TimeZone::createTimeZone(unicodeOf(name)));
    return z ? z->getRawOffset() : INT32_MIN;
}

// A Windows display name, "(UTC+08:00) Beijing, Chongqing, Hong Kong,
// Urumqi": a zone of one of its cities at its standard offset, else the
// metazone whose English name the rest is ("Eastern Time (US & Canada)").
QByteArray fromDisplayName(const QByteArray &text)
{
    static const QRegularExpression form(
        QStringLiteral("^\\((?:UTC|GMT)(?:([+-])(\\d{1,2}):(\\d\\d))?\\)\\s*(.+)$"));
    const QRegularExpressionMatch m = form.match(QString::fromUtf8(text));
    if (!m.hasMatch())
        return QByteArray();
    // In milliseconds, to compare with ICU's raw offset: (UTC-05:30) gives -(5 * 3600 + 30 * 60) *
    // 1000 = -19800000. A bare (UTC) has empty captures, which read as 0.
    const int offset = (m.captured(1) == QLatin1String("-") ? -1 : 1)
                       * (m.captured(2).toInt() * 3600 + m.captured(3).toInt() * 60) * 1000;
    const QString rest = m.captured(4).trimmed();
    // The word boundaries around "and" keep a name like Auckland whole.
    QStringList cities = rest.split(QRegularExpression(QStringLiteral("\\s*(?:,|\\band\\b)\\s*")),
                                    Qt::SkipEmptyParts);
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::StringEnumeration> ids(icu::TimeZone::createEnumeration());
    // Read into a list once, because an enumeration runs through one time and the IDs are searched
    // again for each city.
    QList<QByteArray> all;
    for (const char *id = ids ? ids->next(nullptr, status) : nullptr; id && U_SUCCESS(status);
         id = ids->next(nullptr, status))
        all.append(QByteArray(id));
    for (QString city : qAsConst(cities)) {
        // Hong Kong becomes /hong_kong, which ends asia/hong_kong. The slash makes the city match
        // the whole last part of an ID, not the tail of a longer word.
        city.remove(QRegularExpression(QStringLiteral("\\(.*\\)"))).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QByteArray tail = '/' + city.trimmed().toUtf8().toLower();
        // A slash with one byte or none, as an empty piece leaves, says too little to pick a zone.
        if (tail.size() < 3)
            continue;
        // The offset has to agree as well as the city. Cities are tried in the order the name
        // lists them, and the first hit decides.
        for (const QByteArray &id : qAsConst(all))
            if (id.toLower().endsWith(tail) && rawOffsetOf(id) == offset)
                return canonicalOf(id);
    }
    QString plain = rest;
    plain.remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)\\s*$")));
    // Reset because ICU calls do nothing when handed a status that already failed, and the
    // enumeration above may have left one.
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::TimeZoneNames> names(icu::TimeZoneNames::createInstance(icu::Locale::getEnglish(), status));
    if (U_FAILURE(status) || !names)
        return QByteArray();
    std::unique_ptr<icu::StringEnumeration> zones(names->getAvailableMetaZoneIDs(status));
    const icu::UnicodeString wanted = unicodeOf(plain.toUtf8());
    for (const icu::UnicodeString *mz = zones ? zones->snext(status) : nullptr; mz && U_SUCCESS(status);
         mz = zones->snext(status)) {
        // Compared exactly, letter case included. "Eastern Time (US & Canada)" has lost its
        // bracket by now, and "Eastern Time" is the long generic name of a metazone.
        icu::UnicodeString generic, standard, reference;
        names->getMetaZoneDisplayName(*mz, UTZNM_LONG_GENERIC, generic);
        names->getMetaZoneDisplayName(*mz, UTZNM_LONG_STANDARD, standard);
        if (generic != wanted && standard != wanted)
            continue;
        // 001 is the region code for the world, so this is the metazone's general reference zone
        // rather than one country's. The offset is checked just when the text gave one.
        names->getReferenceZoneID(*mz, "001", reference);
        const QByteArray id = utf8Of(reference);
        if (!id.isEmpty() && (m.captured(2).isEmpty() || rawOffsetOf(id) == offset))
            return id;
    }
    return QByteArray();
}

// libical's zone of an IANA name, or of a name ICU holds for the same zone.
icaltimezone *builtinOf(const QByteArray &name)
{
    if (!CIcsTime::isZoneName(name))
        return nullptr;
    if (icaltimezone *z = icaltimezone_get_builtin_timezone(name.constData()))
        return z;
    // ICU's canonical ID may be the older spelling, Asia/Calcutta for Asia/Kolkata, so a zone
    // libical holds under one name is found through the other. The list of equivalents includes
    // the name itself, which was already tried.
    const icu::UnicodeString id = unicodeOf(name);
    const int n = icu::TimeZone::countEquivalentIDs(id);
    for (int i = 0; i < n; ++i) {
        const QByteArray other = utf8Of(icu::TimeZone::getEquivalentID(id, i));
        if (other != name && CIcsTime::isZoneName(other))
            if (icaltimezone *z = icaltimezone_get_builtin_timezone(other.constData()))
                return z;
    }
    return nullptr;
}

} // namespace

bool CIcsTime::isZoneName(const QByteArray &tzid)
{
    if (tzid.isEmpty() || tzid.size() > 64 || tzid.startsWith('/') || tzid.contains(".."))
        return false;
    // Spaces, commas, colons and brackets fall outside the set, so "China Standard Time" is no
    // zone name and goes on to the Windows lookups in ianaNameOf.
    return std::all_of(tzid.begin(), tzid.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' || c == '_'
               || c == '-' || c == '+';
    });
}

QByteArray CIcsTime::ianaNameOf(const QByteArray &tzid, bool *guessed)
{
    if (guessed)
        *guessed = false;
    // Wider than the 64 bytes of isZoneName, since display names list several cities.
    if (tzid.isEmpty() || tzid.size() > 200)
        return QByteArray();
    if (isZoneName(tzid)) {
        // An alias, or the form of the RFC's examples (US-Eastern).
        QByteArray canonical = canonicalOf(tzid);
        // US-Eastern is tried as US/Eastern. The name goes first as it stands because some real
        // ones have a hyphen, such as America/Port-au-Prince.
        if (canonical.isEmpty())
            canonical = canonicalOf(QByteArray(tzid).replace('-', '/'));
        if (!canonical.isEmpty())
            return canonical;
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString windows;
    // No region is given, so ICU answers with the default zone of the Windows ID: China Standard
    // Time gives Asia/Shanghai. An ID it does not know leaves the string empty without an error,
    // hence the length test.
    icu::TimeZone::getIDForWindowsID(unicodeOf(tzid), nullptr, windows, status);
    if (U_SUCCESS(status) && windows.length() > 0)
        return utf8Of(windows);
    const QByteArray shown = fromDisplayName(tzid);
    if (!shown.isEmpty() && guessed)
        *guessed = true;
    return shown;
}

icaltimezone *CIcsTime::deviceZone(QString *tzid)
{
    const QByteArray id = QTimeZone::systemTimeZoneId();
    // libical's lookup compares names one by one: once per zone the system
    // names, not per written time.
    thread_local QByteArray lastId;
    // A null answer is cached as well, because the test compares the ID and not the zone. The ID
    // is read anew at each call, so a changed system zone is noticed.
    thread_local icaltimezone *lastZone = nullptr;
    if (id != lastId) {
        // UTC counts as no zone here: callers then write plain UTC times instead of a TZID that
        // would need a definition.
        lastZone = id.isEmpty() || id == "UTC" ? nullptr : icaltimezone_get_builtin_timezone(id.constData());
        lastId = id;
    }
    icaltimezone *zone = lastZone;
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
    icalproperty *p = icalcomponent_get_first_property(vtz, ICAL_TZID_PROPERTY);
    if (p)
        icalproperty_set_tzid(p, tzid.toUtf8().constData());
    return vtz;
}

// Copies the fields as they read, whatever the time spec of dt, and sets no zone; a caller that
// means UTC sets it afterwards. Milliseconds are dropped.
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
    return property(kind, local.date(), local.time(), asDate);
}

// Writes one of three forms: a date, wall time with the device's TZID, or UTC. A new property kind
// needs its own case in the switch, since the default makes a RECURRENCE-ID.
icalproperty *CIcsTime::property(icalproperty_kind kind, const QDate &day, const QTime &time, bool asDate)
{
    QString tzid;
    icaltimezone *zone = deviceZone(&tzid);
    icaltimetype t;
    if (asDate) {
        // icaltime_null_date() leaves the time of day at -1, which libical's
        // expansion carries into every instance.
        t = icaltime_null_date();
        t.hour = t.minute = t.second = 0;
        t.year = day.year();
        t.month = day.month();
        t.day = day.day();
    } else if (zone) {
        // The fields go in unconverted and t has no zone; the TZID parameter added at the end says
        // how to read them.
        t = icaltime_null_time();
        t.year = day.year();
        t.month = day.month();
        t.day = day.day();
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    } else {
        // The one branch that needs a real local date-time, as it converts. The UTC zone on t
        // makes libical write the trailing Z.
        t = wallTime(QDateTime(day, time, Qt::LocalTime).toUTC());
        t.zone = icaltimezone_get_utc_timezone();
    }
    icalproperty *p = nullptr;
    switch (kind) {
    case ICAL_DTSTART_PROPERTY: p = icalproperty_new_dtstart(t); break;
    case ICAL_DTEND_PROPERTY: p = icalproperty_new_dtend(t); break;
    case ICAL_EXDATE_PROPERTY: p = icalproperty_new_exdate(t); break;
    case ICAL_RDATE_PROPERTY: {
        icaldatetimeperiodtype r;
        // RDATE takes a time or a period; the null period marks this one as a plain time.
        r.time = t;
        r.period = icalperiodtype_null_period();
        p = icalproperty_new_rdate(r);
        break;
    }
    default: p = icalproperty_new_recurrenceid(t); break;
    }
    // TZID goes with wall time alone: a date has no zone, and a UTC time already names its own.
    if (zone && !asDate)
        icalproperty_add_parameter(p, icalparameter_new_tzid(tzid.toUtf8().constData()));
    return p;
}

icaltimezone *CIcsTime::zoneOf(icalcomponent *comp, const char *tzid, QString *note)
{
    icaltimezone *zone = nullptr;
    // Climbs from comp towards the calendar, because VTIMEZONEs are children of the calendar and
    // not of the event. A definition in the file therefore wins over libical's zone of the same
    // name.
    for (icalcomponent *c = comp; c && !zone; c = icalcomponent_get_parent(c))
        zone = icalcomponent_get_timezone(c, tzid);
    if (zone)
        return zone;
    // Names only, never a path: libical would open the file a TZID names.
    // A prefix of a program's own ("/freeassociation.sourceforge.net/",
    // "/mozilla.org/20050126_1/") goes before the name.
    static const QRegularExpression prefix(
        QStringLiteral("^/[A-Za-z0-9-]+(?:\\.[A-Za-z0-9-]+)+/(?:\\d{8}_\\d+/)?(?:Tzfile/)?"));
    QByteArray id(tzid);
    const QRegularExpressionMatch m = prefix.match(QString::fromUtf8(id));
    // The slash has to go, as isZoneName refuses a leading one. The matched prefix is plain ASCII,
    // so its length in characters is also its length in bytes. A path without a dotted first part,
    // such as /Europe/Berlin, does not match and finds no zone.
    if (m.hasMatch())
        id = id.mid(m.capturedLength());
    bool guessed = false;
    zone = builtinOf(id);
    if (!zone) {
        const QByteArray iana = ianaNameOf(id, &guessed);
        // Back through builtinOf, since the name ICU gives may be one libical lists under another
        // spelling.
        zone = iana.isEmpty() ? nullptr : builtinOf(iana);
        if (zone && guessed && note)
            *note = tr("时区“%1”按 %2 读").arg(QString::fromUtf8(tzid), QString::fromUtf8(iana));
    }
    return zone;
}

// A null zone means floating and gives false; localOf tests for that separately. A zone from the
// file is a different object from libical's even for the same place, so names are compared when
// the pointers differ.
bool CIcsTime::isDeviceZone(icaltimezone *zone)
{
    if (!zone)
        return false;
    QString tzid;
    icaltimezone *device = deviceZone(&tzid);
    if (zone == device)
        return true;
    if (tzid.isEmpty() || zone == icaltimezone_get_utc_timezone())
        return false;
    // Each answer copied at once: libical may free the last one on the next call.
    const char *location = icaltimezone_get_location(zone);
    if (location && tzid == QString::fromUtf8(location))
        return true;
    const char *id = icaltimezone_get_tzid(zone);
    return id && tzid == QString::fromUtf8(id);
}

// When no conversion is needed the fields are taken as they stand, with second 60 lowered to 59
// because QTime has no leap second: 23:59:60 becomes 23:59:59.
QDateTime CIcsTime::localOf(icaltimetype t, icaltimezone *zone)
{
    // The device's own zone needs no conversion, which before 1900 would
    // pass through two readings of the city's local mean time.
    if (!zone || isDeviceZone(zone))
        return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, std::min(t.second, 59)),
                         Qt::LocalTime);
    t.zone = zone;
    // Goes through seconds since the epoch: 09:00 in a zone at +09:00 is 00:00 UTC, which a device
    // at +08:00 shows as 08:00.
    return QDateTime::fromSecsSinceEpoch(qint64(icaltime_as_timet_with_zone(t, zone)), Qt::LocalTime);
}

// An early return leaves valid false, except for a date. A bad zone also sets badZone and its
// reason, so a caller can tell it from a malformed time.
CIcsTime::Moment CIcsTime::momentOf(icalcomponent *comp, icalproperty *prop, icaltimetype t, const BadZones *bad)
{
    Moment m;
    if (icaltime_is_null_time(t) || !icaltime_is_valid_time(t))
        return m;
    // Keeps to years of four digits and days the calendar has, before QDate and QTime are built
    // from the fields.
    if (t.year < 1000 || t.year > 9999 || !QDate::isValid(t.year, t.month, t.day))
        return m;
    // A date becomes local midnight and skips the zone lookup, so it stays the same day whatever
    // TZID the property has.
    if (t.is_date) {
        m.valid = true;
        m.isDate = true;
        m.local = QDateTime(QDate(t.year, t.month, t.day), QTime(0, 0), Qt::LocalTime);
        return m;
    }
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 60)
        return m;
    // Tested before the parameter: a time that is already UTC ignores a TZID beside it.
    if (icaltime_is_utc(t)) {
        m.zone = icaltimezone_get_utc_timezone();
    } else if (icalparameter *p = icalproperty_get_first_parameter(prop, ICAL_TZID_PARAMETER)) {
        const char *tzid = icalparameter_get_tzid(p);
        const QString name = QString::fromUtf8(tzid ? tzid : "");
        // Has to come before zoneOf, which searches the file first and could return the very
        // VTIMEZONE that was found unusable.
        if (bad && bad->contains(name)) {
            m.badZone = true;
            m.zoneNote = bad->value(name);
            return m;
        }
        m.zone = tzid ? zoneOf(comp, tzid, &m.zoneNote) : nullptr;
        // The zone stays null, so localOf reads the time as floating and the moment can still be
        // valid. An empty TZID is stored as two quote marks, so that unknownTzid is not empty and
        // still tells the caller.
        if (!m.zone)
            m.unknownTzid = name.isEmpty() ? QStringLiteral("\"\"") : name;
    }
    m.local = localOf(t, m.zone);
    m.valid = m.local.isValid();
    return m;
}
