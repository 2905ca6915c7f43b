/*
 * Translates between the iCalendar text of a calendar resource and IcsEvent values, in both
 * directions. Reading passes through withLunarRules, which turns a lunar series kept as dates back
 * into a rule, and then through the importer's plan. Writing builds a calendar from the mapping;
 * merged builds two of them, one for the server's event and one for the device's, and carries over
 * to the parsed server text the parts in which the two differ. If that text held the date form,
 * lunarOtherForm runs last and writes the dates anew. No state is kept between calls.
 */
#include "CCalDavResource.h"

#include "CIcsImporter.h"
#include "CIcsLunarRule.h"
#include "CIcsTime.h"
#include "CRepeatRule.h"

#include <QSharedPointer>

#include <memory>

namespace {

// Freeing a component frees its whole subtree, so a Component must outlive the raw pointers that
// masterOf and overridesOf take out of it.
struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

// The caller owns the result. The master event goes in first and an override follows for each
// moved occurrence, so a series with two moved days gives three VEVENTs.
icalcomponent *calendarOf(const IcsEvent &evt, const QDateTime &stamp)
{
    icalcomponent *cal = CIcsMapping::newCalendar();
    icalcomponent_add_component(cal, CIcsMapping::toVEvent(evt, stamp));
    for (auto it = evt.changes.moved.cbegin(); it != evt.changes.moved.cend(); ++it)
        icalcomponent_add_component(cal, CIcsMapping::toOverride(evt, it.key(), it.value(), stamp));
    return cal;
}

QByteArray textOf(icalcomponent *c)
{
    // The _r call hands over a buffer the caller must release, so the text is copied before the
    // free; a null buffer gives an empty array.
    char *text = icalcomponent_as_ical_string_r(c);
    QByteArray out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

QByteArray propText(icalproperty *p)
{
    char *text = icalproperty_as_ical_string_r(p);
    QByteArray out(text ? text : "");
    icalmemory_free_buffer(text);
    return out;
}

// The master is the first VEVENT without a RECURRENCE-ID. Null when the calendar has none, so
// callers must check.
icalcomponent *masterOf(icalcomponent *cal)
{
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY))
            return ev;
    return nullptr;
}

QList<icalcomponent *> overridesOf(icalcomponent *cal)
{
    QList<icalcomponent *> out;
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY))
            out.append(ev);
    return out;
}

// The properties the mapping writes; everything else of a server's event
// is the server's and stays as it is.
const icalproperty_kind kOwned[] = {ICAL_SUMMARY_PROPERTY, ICAL_DESCRIPTION_PROPERTY, ICAL_DTSTART_PROPERTY,
                                    ICAL_DTEND_PROPERTY,   ICAL_DURATION_PROPERTY,    ICAL_RRULE_PROPERTY,
                                    ICAL_EXDATE_PROPERTY,  ICAL_RDATE_PROPERTY};

// An X property is the mapping's own by its name prefix. Those of other programs fail this test
// and so stay in the server's event.
bool isOwnedX(icalproperty *p)
{
    const char *name = icalproperty_get_x_name(p);
    return name && QByteArray(name).startsWith("X-REMINDERCTRL-");
}

// The texts of one kind are joined in the order they stand, so the same dates in another order
// count as a difference. A kind that is absent gives an empty text, which is how an added or
// removed property shows.
QByteArray ownedText(icalcomponent *ev, icalproperty_kind kind)
{
    QByteArray out;
    for (icalproperty *p = icalcomponent_get_first_property(ev, kind); p;
         p = icalcomponent_get_next_property(ev, kind))
        if (kind != ICAL_X_PROPERTY || isOwnedX(p))
            out += propText(p);
    return out;
}

void replaceOwned(icalcomponent *into, icalcomponent *from, icalproperty_kind kind)
{
    // Removal waits until the walk is over, because libical keeps the position of the walk in the
    // component itself.
    QList<icalproperty *> drop;
    for (icalproperty *p = icalcomponent_get_first_property(into, kind); p;
         p = icalcomponent_get_next_property(into, kind))
        if (kind != ICAL_X_PROPERTY || isOwnedX(p))
            drop.append(p);
    for (icalproperty *p : drop) {
        icalcomponent_remove_property(into, p);
        icalproperty_free(p);
    }
    // Clones go in, since a property belongs to one component and from still frees its own. When
    // from has none of the kind, into ends up without it too.
    for (icalproperty *p = icalcomponent_get_first_property(from, kind); p;
         p = icalcomponent_get_next_property(from, kind))
        if (kind != ICAL_X_PROPERTY || isOwnedX(p))
            icalcomponent_add_property(into, icalproperty_new_clone(p));
}

QByteArray alarmsText(icalcomponent *ev)
{
    QByteArray out;
    for (icalcomponent *a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT))
        out += textOf(a);
    return out;
}

// Upper bound on the RDATE lines lunarOtherForm writes for one series.
constexpr int kMaxLunarDates = 400;

void dropAll(icalcomponent *ev, icalproperty_kind kind)
{
    QList<icalproperty *> drop;
    for (icalproperty *p = icalcomponent_get_first_property(ev, kind); p; p = icalcomponent_get_next_property(ev, kind))
        drop.append(p);
    for (icalproperty *p : drop) {
        icalcomponent_remove_property(ev, p);
        icalproperty_free(p);
    }
}

// The rule of a lunar series in that form back in place of its dates, for
// the mapping: the dates are the rule's as the series was first written (a
// device edit leaves them as they were), none of them an extra date.
QByteArray withLunarRules(const QByteArray &body)
{
    // Without the marker the body goes back byte for byte and is not parsed.
    if (!body.contains(CIcsLunarRule::kProperty))
        return body;
    Component cal(icalparser_parse_string(body.constData()));
    if (!cal)
        return body;
    bool changed = false;
    for (icalcomponent *ev = icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT)) {
        // An RRULE already in the event wins, and the dates beside it are left alone.
        if (icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY))
            continue;
        icalproperty *rrule = CIcsLunarRule::ruleOf(ev);
        if (!rrule)
            continue;
        // The dates go when the rule comes in; left in place, the mapping would meet them beside
        // the rule as extra dates.
        dropAll(ev, ICAL_RDATE_PROPERTY);
        icalcomponent_add_property(ev, rrule);
        changed = true;
    }
    return changed ? textOf(cal.get()) : body;
}

} // namespace

// why must not be null. Events and a reason can come back together: in a body with one usable and
// one refused item, the first gives its events and the second fills *why. The first reason found
// is kept, and carried items are passed over without one.
QList<IcsEvent> CCalDavResource::eventsOf(const QByteArray &body, QString *why)
{
    QList<IcsEvent> out;
    const CIcsImporter::Plan p = CIcsImporter::plan(withLunarRules(body));
    if (!p.ok) {
        *why = p.message;
        return out;
    }
    for (const CIcsImporter::Item &item : p.items) {
        if (item.carried || item.mapped.verdict == CIcsMapping::Mapped::Refused) {
            if (!item.carried && why->isEmpty())
                *why = item.mapped.reasons.join(QStringLiteral("; "));
            continue;
        }
        out += item.mapped.events;
    }
    return out;
}

QByteArray CCalDavResource::newText(const IcsEvent &evt, const QDateTime &stamp)
{
    Component cal(calendarOf(evt, stamp));
    QByteArray out = textOf(cal.get());
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// base and next go through the same mapping with the same stamp, so a difference between them is a
// change of the event and not of the way the server writes it. A new title replaces SUMMARY, for
// example, while a LOCATION, which is not among the owned kinds, stays.
QByteArray CCalDavResource::merged(const QByteArray &serverText, const IcsEvent &base, const IcsEvent &next, const QDateTime &stamp)
{
    Component server(icalparser_parse_string(serverText.constData()));
    Component b(calendarOf(base, stamp));
    Component n(calendarOf(next, stamp));
    icalcomponent *sm = server ? masterOf(server.get()) : nullptr;
    icalcomponent *bm = masterOf(b.get());
    icalcomponent *nm = masterOf(n.get());
    // With no master on one side there is nothing to lay the change over, so the plain mapping of
    // next is the result.
    if (!sm || !bm || !nm)
        return textOf(n.get());
    // The server holds the series as its dates with our rule beside them
    // (it refused RSCALE): after a change those dates are the old rule's,
    // so the text is merged in the exact form and its dates written anew.
    bool otherForm = false;
    if (!icalcomponent_get_first_property(sm, ICAL_RRULE_PROPERTY)) {
        // The rule is read out before its carrier is dropped, then added as RRULE, so that the
        // comparisons below work on the exact form.
        if (icalproperty *rule = CIcsLunarRule::ruleOf(sm)) {
            otherForm = true;
            dropAll(sm, ICAL_RDATE_PROPERTY);
            CIcsLunarRule::drop(sm);
            icalcomponent_add_property(sm, rule);
        }
    }
    bool changed = false;
    for (icalproperty_kind kind : kOwned) {
        if (ownedText(bm, kind) != ownedText(nm, kind)) {
            replaceOwned(sm, nm, kind);
            changed = true;
        }
    }
    // X properties are compared apart from kOwned, because that kind is shared with other programs
    // and needs the prefix test.
    if (ownedText(bm, ICAL_X_PROPERTY) != ownedText(nm, ICAL_X_PROPERTY)) {
        replaceOwned(sm, nm, ICAL_X_PROPERTY);
        changed = true;
    }
    // Alarms are not matched one by one: a change in any of them replaces the server's whole set,
    // and without a change the server's alarms stay as they are.
    if (alarmsText(bm) != alarmsText(nm)) {
        QList<icalcomponent *> drop;
        for (icalcomponent *a = icalcomponent_get_first_component(sm, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(sm, ICAL_VALARM_COMPONENT))
            drop.append(a);
        for (icalcomponent *a : drop) {
            icalcomponent_remove_component(sm, a);
            icalcomponent_free(a);
        }
        for (icalcomponent *a = icalcomponent_get_first_component(nm, ICAL_VALARM_COMPONENT); a;
             a = icalcomponent_get_next_component(nm, ICAL_VALARM_COMPONENT))
            icalcomponent_add_component(sm, icalcomponent_new_clone(a));
        changed = true;
    }
    QByteArray baseOverrides, nextOverrides;
    for (icalcomponent *o : overridesOf(b.get()))
        baseOverrides += textOf(o);
    for (icalcomponent *o : overridesOf(n.get()))
        nextOverrides += textOf(o);
    // Overrides are compared as one joined text and swapped as a set, so moving one more day also
    // rewrites the days moved before.
    if (baseOverrides != nextOverrides) {
        for (icalcomponent *o : overridesOf(server.get())) {
            icalcomponent_remove_component(server.get(), o);
            icalcomponent_free(o);
        }
        for (icalcomponent *o : overridesOf(n.get()))
            icalcomponent_add_component(server.get(), icalcomponent_new_clone(o));
        changed = true;
    }
    if (changed) {
        icalcomponent_set_dtstamp(sm, icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone()));
        icalproperty *seq = icalcomponent_get_first_property(sm, ICAL_SEQUENCE_PROPERTY);
        // An existing SEQUENCE goes up by one, 3 to 4 for example; an event without one is given
        // none.
        if (seq)
            icalproperty_set_sequence(seq, icalproperty_get_sequence(seq) + 1);
        // A zone the device's times name and the server's text lacks.
        for (icalcomponent *tz = icalcomponent_get_first_component(n.get(), ICAL_VTIMEZONE_COMPONENT); tz;
             tz = icalcomponent_get_next_component(n.get(), ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *id = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY);
            const char *tzid = id ? icalproperty_get_tzid(id) : nullptr;
            // Zones are matched by TZID, so a definition the server already has is neither doubled
            // nor overwritten.
            if (tzid && !icalcomponent_get_timezone(server.get(), tzid))
                icalcomponent_add_component(server.get(), icalcomponent_new_clone(tz));
        }
    }
    // Without a change the date form goes back exactly as the server sent it. With one, the RRULE
    // put in above is turned into dates again, worked out from next.
    if (otherForm)
        return changed ? lunarOtherForm(textOf(server.get()), next) : serverText;
    QByteArray out = textOf(server.get());
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// Text that cannot be parsed, or whose master lacks RRULE or DTSTART, comes back unchanged.
QByteArray CCalDavResource::lunarOtherForm(const QByteArray &text, const IcsEvent &evt)
{
    Component cal(icalparser_parse_string(text.constData()));
    icalcomponent *ev = cal ? masterOf(cal.get()) : nullptr;
    icalproperty *rrule = ev ? icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY) : nullptr;
    icalproperty *dtstart = ev ? icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY) : nullptr;
    if (!rrule || !dtstart)
        return text;
    // The texts are copied out here because dropAll below frees the RRULE.
    // RRULE:RSCALE=CHINESE;FREQ=YEARLY leaves RSCALE=CHINESE;FREQ=YEARLY.
    const QByteArray rule = propText(rrule).trimmed().mid(int(qstrlen("RRULE:")));
    const QByteArray start = propText(dtstart).trimmed();
    // The last colon parts the parameters from the value: a quoted parameter may hold a colon, a
    // date value holds none.
    const int colon = start.lastIndexOf(':');
    const QByteArray params = start.mid(int(qstrlen("DTSTART")), colon - int(qstrlen("DTSTART")));
    const QByteArray value = start.mid(colon + 1);
    dropAll(ev, ICAL_RRULE_PROPERTY);
    dropAll(ev, ICAL_RDATE_PROPERTY);
    CIcsLunarRule::drop(ev);
    icalcomponent_add_property(ev, CIcsLunarRule::property(rule));
    const CRepeatRule r = CRepeatRule(evt.repeatSet, evt.start.date(), evt.start.time())
                              .withChanges(QSharedPointer<const SeriesChanges>::create(evt.changes));
    // The dates run for 30 years from the start, or to the last day of the series if that comes
    // sooner.
    QDate limit = evt.start.date().addYears(30);
    if (r.lastDay().isValid() && r.lastDay() < limit)
        limit = r.lastDay();
    int n = 0;
    // The search begins the day after the start, since DTSTART itself already stands for the first
    // occurrence. Going on from d plus one day keeps a day from being found twice.
    for (QDate d = r.baseFirstDayFrom(evt.start.date().addDays(1)); d.isValid() && d <= limit && n < kMaxLunarDates;
         d = r.baseFirstDayFrom(d.addDays(1)), ++n) {
        // Each date takes over the parameters and time of DTSTART. With
        // DTSTART;TZID=Asia/Shanghai:20240210T090000 and the day 2025-01-29 the line is
        // RDATE;TZID=Asia/Shanghai:20250129T090000. A plain date value has nothing after its eight
        // digits, so no time is added.
        const QByteArray line = "RDATE" + params + ':' + d.toString(QStringLiteral("yyyyMMdd")).toLatin1() + value.mid(8);
        if (icalproperty *p = icalproperty_new_from_string(line.constData()))
            icalcomponent_add_property(ev, p);
    }
    QByteArray out = textOf(cal.get());
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// Characters outside ASCII letters, digits, hyphen, underscore and dot become one underscore each,
// so ab/c@host gives ab_c_host. The result is cut to 120 characters and has no extension yet.
QString CCalDavResource::fileName(const QString &uid)
{
    QString out;
    for (const QChar c : uid) {
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_')
            || c == QLatin1Char('.'))
            out += c;
        else
            out += QLatin1Char('_');
    }
    return out.left(120);
}

