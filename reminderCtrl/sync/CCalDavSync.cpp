/*
 * Runs one two-way sync between the local store and a CalDAV calendar as a chain of asynchronous
 * requests, each step starting the next from its reply. start prepares the store and looks for a
 * calendar if none is given; the pull steps fill m_gone and m_fetched; apply writes these in one
 * transaction; push then works through m_queue entry by entry. An upload or delete refused with
 * 412 goes back through reread and apply before the queue is started again. fail and finish end
 * the run, and m_done keeps them from reporting twice.
 */
#include "CCalDavSync.h"

#include "CClock.h"
#include "CDavMultistatus.h"
#include "CDbConnection.h"
#include "CEvent.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CIcsImporter.h"
#include "CIcsTime.h"
#include "CIcsUidTable.h"
#include "CRepeatRule.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <QSet>
#include <QSharedPointer>

#include <algorithm>
#include <memory>

namespace {

// Lets a unique_ptr free a whole component tree on every return path. Pointers taken from inside
// the tree die with it.
struct ComponentDeleter {
    void operator()(icalcomponent *c) const { icalcomponent_free(c); }
};
using Component = std::unique_ptr<icalcomponent, ComponentDeleter>;

const QByteArray kXmlHead = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

// Depth 0 asks about the addressed resource alone, depth 1 about its direct members as well.
CDavClient::Headers depth(const char *d)
{
    return {{QByteArrayLiteral("Depth"), QByteArray(d)}};
}

// Needed for sync tokens and hrefs, which come from the server and may hold an ampersand or angle
// bracket that would break the request's XML.
QByteArray xmlEscape(const QString &s)
{
    return s.toHtmlEscaped().toUtf8();
}

// Times are compared to the minute, the precision insertEvent writes. 09:00:30 from a server and
// 09:00 from the store are therefore the same time.
QString whenOf(const QDateTime &dt)
{
    return dt.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

// The UID is left out on purpose: apply uses this to see whether the device and the server hold
// the same content, having already matched the two by link or UID.
bool sameEvent(const IcsEvent &a, const IcsEvent &b)
{
    return a.title == b.title && a.content == b.content && whenOf(a.start) == whenOf(b.start)
           && whenOf(a.end) == whenOf(b.end) && a.repeatSet == b.repeatSet && a.alertMins == b.alertMins
           && a.eventType == b.eventType && a.changes == b.changes;
}

// The events a server resource gives the store, none when it cannot.
QByteArray withLunarRules(const QByteArray &body);

// why must not be null. Carried and refused items are skipped while the others still give their
// events, so a list with events and a reason in *why can come back together. The first refusal's
// reasons are kept.
QList<IcsEvent> eventsOf(const QByteArray &body, QString *why)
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

// The first day from today on which the event can still occur; null when none.
QDate nextDay(const QList<IcsEvent> &events, const QDate &today)
{
    QDate best;
    for (const IcsEvent &e : events) {
        QDate d;
        // A one-off event that began before today and has not ended counts as today: one from 1 to
        // 5 May gives 3 May on 3 May. Without this case the search from today would pass over its
        // start and find no day for it.
        if (e.end.isValid() && e.start.date() < today && e.end.date() >= today && e.repeatSet == 0)
            d = today;
        else
            d = CRepeatRule(e.repeatSet, e.start.date(), e.start.time())
                    .withChanges(QSharedPointer<const SeriesChanges>::create(e.changes))
                    .firstDayFrom(today);
        // The earliest valid day among the events wins, so a resource of several parts is ranked
        // by the part that comes up first.
        if (d.isValid() && (!best.isValid() || d < best))
            best = d;
    }
    return best;
}

// Gathers the row, the series changes and the UID. False means the query failed or the event is
// gone; a missing UID is no failure and leaves out->uid as it was.
bool readEvent(CDbConnection &db, int id, IcsEvent *out)
{
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"), {QString::number(id)}))
            != 0
        || db.rows() < 1)
        return false;
    std::unique_ptr<CEvent> e(CEvtRecord::decode(db.result(), db.columns(), nullptr));
    out->title = e->getEvtTitle();
    out->content = e->getEvtContent();
    out->start = e->getStartDateTime();
    out->end = e->getEndDateTime();
    out->repeatSet = e->getRepeatSet();
    out->alertMins = e->getAlartMinsBeforeEvt();
    out->eventType = e->getEventType();
    CEvtSeries(db).changesOf(id, &out->changes);
    if (db.read(CSqlStatement::fill(QStringLiteral("select uid from icsEventUid where evtId = %1;"), {QString::number(id)}))
            == 0
        && db.rows() > 0)
        out->uid = QString::fromUtf8(db.cell(1, 0));
    return true;
}

// Returns the new row's id, or -1. The order is fixed: the id comes from last_insert_rowid right
// after the insert, and the changes and the UID are stored under it. A late failure leaves the row
// behind, so apply calls this inside its transaction and rolls back.
int insertEvent(CDbConnection &db, const IcsEvent &e)
{
    CEvent evt;
    const QString form = QStringLiteral("yyyy-MM-dd hh:mm");
    evt.saveEvent(e.start.toString(form) + QLatin1Char(' ') + e.end.toString(form) + QLatin1Char(' ')
                      + QString::number(e.repeatSet) + QLatin1Char(' ') + QString::number(e.eventType),
                  e.alertMins, e.title, e.content);
    CEvtEditor::settleServed(evt, CClock::now());
    if (db.write(CEvtRecord::insertStatement(evt)) != 0)
        return -1;
    if (db.read(QStringLiteral("select last_insert_rowid();")) != 0 || db.rows() < 1)
        return -1;
    const int id = QByteArray(db.cell(1, 0)).toInt();
    if (!e.changes.isEmpty() && !CEvtSeries(db).setChanges(id, e.changes))
        return -1;
    // Parts of one split series share a UID: the first keeps it.
    if (!e.uid.isEmpty())
        db.write(CSqlStatement::fill(QStringLiteral("insert or ignore into icsEventUid (evtId, uid) values (%1, %2);"),
                                     {QString::number(id), CSqlStatement::quote(e.uid)}));
    return id;
}

// Replaces an existing UID, which keepCopy relies on to give a conflict's copy a new one.
bool setUid(CDbConnection &db, int id, const QString &uid)
{
    return db.write(CSqlStatement::fill(QStringLiteral("insert or replace into icsEventUid (evtId, uid) values (%1, %2);"),
                                        {QString::number(id), CSqlStatement::quote(uid)}))
           == 0;
}

// The caller owns the returned tree. The zone goes in before the events whose times may name it,
// and each moved occurrence becomes a VEVENT of its own after the master. The stamp is passed in
// rather than read here, so that two calendars built for a comparison carry the same one.
icalcomponent *calendarOf(const IcsEvent &evt, const QDateTime &stamp)
{
    icalcomponent *cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//reminderCtrl//reminderCtrl 1.0//ZH"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    if (icalcomponent *vtz = CIcsTime::deviceVTimezone())
        icalcomponent_add_component(cal, vtz);
    icalcomponent_add_component(cal, CIcsMapping::toVEvent(evt, stamp));
    for (auto it = evt.changes.moved.cbegin(); it != evt.changes.moved.cend(); ++it)
        icalcomponent_add_component(cal, CIcsMapping::toOverride(evt, it.key(), it.value(), stamp));
    return cal;
}

// The _r variant gives a buffer the caller must release; copying first lets the result outlive it.
// Null becomes an empty array.
QByteArray textOf(icalcomponent *c)
{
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

// A resource holds one series as a master and its overrides, told apart by RECURRENCE-ID. Null
// when there is no master, for instance when just overrides are present.
icalcomponent *masterOf(icalcomponent *cal)
{
    for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT))
        if (!icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY))
            return ev;
    return nullptr;
}

// The pointers are collected first so that a caller can remove these components without disturbing
// the walk that found them.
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

// The prefix marks the X properties the mapping may replace. One with another name, or with none,
// is the server's.
bool isOwnedX(icalproperty *p)
{
    const char *name = icalproperty_get_x_name(p);
    return name && QByteArray(name).startsWith("X-REMINDERCTRL-");
}

// Joins the texts of one kind for comparison. Order counts, and an absent kind gives an empty
// text, so an EXDATE the device added compares as empty against one line and is seen as a change.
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
    // Collected first and removed afterwards, as libical keeps the position of the walk inside the
    // component.
    QList<icalproperty *> drop;
    for (icalproperty *p = icalcomponent_get_first_property(into, kind); p;
         p = icalcomponent_get_next_property(into, kind))
        if (kind != ICAL_X_PROPERTY || isOwnedX(p))
            drop.append(p);
    for (icalproperty *p : drop) {
        icalcomponent_remove_property(into, p);
        icalproperty_free(p);
    }
    // Clones are added because from keeps and later frees its own properties. If it has none of
    // this kind, the effect is a plain removal.
    for (icalproperty *p = icalcomponent_get_first_property(from, kind); p;
         p = icalcomponent_get_next_property(from, kind))
        if (kind != ICAL_X_PROPERTY || isOwnedX(p))
            icalcomponent_add_property(into, icalproperty_new_clone(p));
}

// The alarms as one text, so that a changed, added or removed alarm all show up as one difference.
QByteArray alarmsText(icalcomponent *ev)
{
    QByteArray out;
    for (icalcomponent *a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT))
        out += textOf(a);
    return out;
}

// The server's resource with only what the device changed replaced: each
// property the mapping writes is compared between the mapping of the
// server's event (base) and the device's event (next).
QByteArray mergedText(const QByteArray &serverText, const IcsEvent &base, const IcsEvent &next, const QDateTime &stamp)
{
    // Three trees are built: the server's own text, which is edited and returned, and the mappings
    // of base and next, which are just compared and cloned from. Sharing one stamp keeps the stamp
    // from looking like a change.
    Component server(icalparser_parse_string(serverText.constData()));
    Component b(calendarOf(base, stamp));
    Component n(calendarOf(next, stamp));
    icalcomponent *sm = server ? masterOf(server.get()) : nullptr;
    icalcomponent *bm = masterOf(b.get());
    icalcomponent *nm = masterOf(n.get());
    // An unreadable server text, or a tree without a master, leaves nothing to merge into; the
    // mapping of next then stands for the whole resource.
    if (!sm || !bm || !nm)
        return textOf(n.get());
    bool changed = false;
    for (icalproperty_kind kind : kOwned) {
        // The server's own spelling of a value is not looked at here. If base and next agree on a
        // kind, the server's property stays even where the mapping would write it differently.
        if (ownedText(bm, kind) != ownedText(nm, kind)) {
            replaceOwned(sm, nm, kind);
            changed = true;
        }
    }
    // Kept apart from the loop because the X kind also covers other programs' properties; the
    // prefix test inside the helpers leaves those in place.
    if (ownedText(bm, ICAL_X_PROPERTY) != ownedText(nm, ICAL_X_PROPERTY)) {
        replaceOwned(sm, nm, ICAL_X_PROPERTY);
        changed = true;
    }
    // Alarms are exchanged as a set. A changed lead time thus replaces the server's alarms, while
    // a changed title leaves them as they are.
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
    // Overrides are compared whole, including properties outside kOwned, and replaced together.
    // The server's are removed from its tree first, or a moved day would stand there twice.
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
        // Stamp and sequence move just when something changed, so that other clients can tell this
        // version from the one before.
        icalcomponent_set_dtstamp(sm, icaltime_from_timet_with_zone(stamp.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone()));
        // SEQUENCE 3 becomes 4. An event that carries none is not given one.
        icalproperty *seq = icalcomponent_get_first_property(sm, ICAL_SEQUENCE_PROPERTY);
        if (seq)
            icalproperty_set_sequence(seq, icalproperty_get_sequence(seq) + 1);
        // A zone the device's times name and the server's text lacks.
        for (icalcomponent *tz = icalcomponent_get_first_component(n.get(), ICAL_VTIMEZONE_COMPONENT); tz;
             tz = icalcomponent_get_next_component(n.get(), ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *id = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY);
            const char *tzid = id ? icalproperty_get_tzid(id) : nullptr;
            // Matched by TZID: the server's own definition of a zone stays, and a missing one is
            // added because the device's times may refer to it.
            if (tzid && !icalcomponent_get_timezone(server.get(), tzid))
                icalcomponent_add_component(server.get(), icalcomponent_new_clone(tz));
        }
    }
    QByteArray out = textOf(server.get());
    // iCalendar lines end in CRLF, the last one too.
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// The name lunarOtherForm writes and withLunarRules looks for. Both must use the same one, and its
// prefix makes isOwnedX count it as the mapping's own.
const char kLunarRule[] = "X-REMINDERCTRL-RRULE";
// Cap on the dates written for one series. A lunar month has about 29.5 days, so a monthly series
// gives about 371 dates in the 30-year window below and ends before the cap.
constexpr int kMaxLunarDates = 400;

// The first matching property, still owned by the event; null when the event carries none.
icalproperty *lunarRuleOf(icalcomponent *ev)
{
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY)) {
        const char *name = icalproperty_get_x_name(p);
        if (name && qstrcmp(name, kLunarRule) == 0)
            return p;
    }
    return nullptr;
}

// Takes out the properties of one kind whoever wrote them, and frees them. Pointers to them are
// dead afterwards.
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

// Our lunar series in the form a server without RSCALE keeps: the rule as
// X-REMINDERCTRL-RRULE and its dates as RDATE, so that other calendars show
// the days and the device reads the rule back.
QByteArray lunarOtherForm(const QByteArray &text, const IcsEvent &evt)
{
    Component cal(icalparser_parse_string(text.constData()));
    icalcomponent *ev = cal ? masterOf(cal.get()) : nullptr;
    icalproperty *rrule = ev ? icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY) : nullptr;
    icalproperty *dtstart = ev ? icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY) : nullptr;
    // Unreadable text, or a master without RRULE or DTSTART, goes back as it came, since there is
    // no rule or no pattern for the dates.
    if (!rrule || !dtstart)
        return text;
    // Rule and start are copied as text before dropAll frees the RRULE. From
    // RRULE:RSCALE=CHINESE;FREQ=YEARLY the part after the colon is kept, and withLunarRules puts
    // the RRULE: back in front when reading.
    const QByteArray rule = propText(rrule).trimmed().mid(int(qstrlen("RRULE:")));
    const QByteArray start = propText(dtstart).trimmed();
    // The last colon, as a quoted parameter value may contain one and a date value cannot.
    const int colon = start.lastIndexOf(':');
    const QByteArray params = start.mid(int(qstrlen("DTSTART")), colon - int(qstrlen("DTSTART")));
    const QByteArray value = start.mid(colon + 1);
    dropAll(ev, ICAL_RRULE_PROPERTY);
    dropAll(ev, ICAL_RDATE_PROPERTY);
    // A carrier from an earlier pass is removed, so that the event ends up with one rule and not
    // an old and a new one.
    if (icalproperty *old = lunarRuleOf(ev)) {
        icalcomponent_remove_property(ev, old);
        icalproperty_free(old);
    }
    icalproperty *x = icalproperty_new_x(rule.constData());
    icalproperty_set_x_name(x, kLunarRule);
    icalcomponent_add_property(ev, x);
    const CRepeatRule r = CRepeatRule(evt.repeatSet, evt.start.date(), evt.start.time())
                              .withChanges(QSharedPointer<const SeriesChanges>::create(evt.changes));
    // The window is 30 years from the start, cut short by the series' own last day where it has
    // one.
    QDate limit = evt.start.date().addYears(30);
    if (r.lastDay().isValid() && r.lastDay() < limit)
        limit = r.lastDay();
    int n = 0;
    // Starts one day after the first occurrence, which DTSTART already gives, and goes on from the
    // day after each hit, so no date comes twice. The loop ends at an invalid day, at the limit or
    // at the cap, whichever is met first.
    for (QDate d = r.baseFirstDayFrom(evt.start.date().addDays(1)); d.isValid() && d <= limit && n < kMaxLunarDates;
         d = r.baseFirstDayFrom(d.addDays(1)), ++n) {
        // The dates copy the zone parameters and the time of DTSTART: from ;TZID=Asia/Shanghai and
        // 20240210T090000, the day 2025-01-29 gives RDATE;TZID=Asia/Shanghai:20250129T090000. For
        // a plain date value mid(8) is empty and no time follows.
        const QByteArray line = "RDATE" + params + ':' + d.toString(QStringLiteral("yyyyMMdd")).toLatin1() + value.mid(8);
        if (icalproperty *p = icalproperty_new_from_string(line.constData()))
            icalcomponent_add_property(ev, p);
    }
    QByteArray out = textOf(cal.get());
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// The rule of that form back in place of its dates, for the mapping.
QByteArray withLunarRules(const QByteArray &body)
{
    // A quick search of the raw bytes spares the parse for bodies without the marker and returns
    // them untouched.
    if (!body.contains(kLunarRule))
        return body;
    Component cal(icalparser_parse_string(body.constData()));
    if (!cal)
        return body;
    bool changed = false;
    for (icalcomponent *ev = icalcomponent_get_first_component(cal.get(), ICAL_VEVENT_COMPONENT); ev;
         ev = icalcomponent_get_next_component(cal.get(), ICAL_VEVENT_COMPONENT)) {
        icalproperty *x = lunarRuleOf(ev);
        // Events that still have an RRULE are left alone; the exact rule takes precedence over the
        // carrier.
        if (!x || icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY))
            continue;
        const char *rule = icalproperty_get_x(x);
        const QByteArray line = QByteArray("RRULE:") + QByteArray(rule ? rule : "");
        // Made before anything is removed: if the text is no valid rule, the event keeps its dates
        // and is mapped as a list of them.
        icalproperty *rrule = rule ? icalproperty_new_from_string(line.constData()) : nullptr;
        if (!rrule)
            continue;
        // The dates were worked out from this rule, so they give way to it; kept, they would count
        // as extra dates of the series.
        dropAll(ev, ICAL_RDATE_PROPERTY);
        icalcomponent_add_property(ev, rrule);
        changed = true;
    }
    // The tree is written out again just when a rule was put back; otherwise the caller gets the
    // bytes it passed in.
    return changed ? textOf(cal.get()) : body;
}

// Makes a file name from a UID: ASCII letters, digits, hyphen, underscore and dot stay, anything
// else becomes an underscore, so ab/c@host gives ab_c_host. At 120 characters it is cut off.
// putEvent adds the extension and asks the server to create the file just when the name is free.
QString safeName(const QString &uid)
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

} // namespace

// One line per fact, for reading by a person. The counts are printed even when zero, while the
// calendar, the lists and the failure details appear just when there is something to tell.
QString CSyncReport::toText() const
{
    QString t;
    if (!calendar.isEmpty())
        t += QStringLiteral("calendar: %1\n").arg(calendar);
    for (const QString &d : discovery)
        t += QStringLiteral("discovery: %1\n").arg(d);
    for (const QString &c : calendars)
        t += QStringLiteral("found calendar: %1\n").arg(c);
    t += QStringLiteral("from the server: %1 added, %2 changed, %3 deleted\n").arg(addedHere).arg(changedHere).arg(deletedHere);
    t += QStringLiteral("to the server: %1 added, %2 changed, %3 deleted\n").arg(addedThere).arg(changedThere).arg(deletedThere);
    t += QStringLiteral("conflicts: %1\n").arg(conflicts.size());
    for (const QString &c : conflicts)
        t += QStringLiteral("  conflict (the server's version stands, the device's kept as a copy): %1\n").arg(c);
    for (const QString &c : notAccepted)
        t += QStringLiteral("  not accepted by the server: %1\n").arg(c);
    t += QStringLiteral("left on the server: %1\n").arg(leftOnServer);
    t += QStringLiteral("waiting for the server: %1\n").arg(pending);
    if (!ok) {
        t += QStringLiteral("failed: %1\n").arg(reason);
        if (!fingerprint.isEmpty())
            t += QStringLiteral("certificate SHA-256: %1\n").arg(QString::fromLatin1(fingerprint));
        if (!redirectTo.isEmpty())
            t += QStringLiteral("redirected to: %1\n").arg(redirectTo);
        if (retryAfterSecs > 0)
            t += QStringLiteral("retry in %1 s\n").arg(retryAfterSecs);
    }
    return t;
}

CCalDavSync::CCalDavSync(CDbConnection &db, const Account &account, QObject *parent)
    : QObject(parent), m_db(db), m_account(account)
{
    // Registered so that the report can travel through a queued signal connection.
    qRegisterMetaType<CSyncReport>();
    CDavClient::Settings s;
    s.user = account.user;
    s.password = account.password;
    s.allowPlainHttp = account.allowPlainHttp;
    s.pinnedSha256 = account.pinnedSha256;
    s.timeoutMs = account.timeoutMs;
    s.maxBytes = account.maxBytes;
    s.confirmedRedirect = account.confirmedRedirect;
    // The client is a child of this object and goes with it, so the replies' lambdas may use this.
    m_client = new CDavClient(s, this);
}

// Doubles from 30 seconds: the first failure waits 30, the second 60, the seventh 1920. The eighth
// would be 3840 and is held at 3600. Capping the shift at 7 keeps the number from overflowing
// after a long row of failures.
int CCalDavSync::backoffSecs(int failures)
{
    if (failures <= 0)
        return 0;
    return qMin(3600, 30 << qMin(failures - 1, 7));
}

// Resolving against the account's address lets an href be a bare path, as servers commonly send
// it, or a full URL.
QUrl CCalDavSync::urlOf(const QString &href) const
{
    return m_account.url.resolved(QUrl(href));
}

// Drops scheme, host and query and keeps the percent-encoding. Hrefs serve as keys in the store
// and in the hashes below, so they must all be brought to this one form.
QString CCalDavSync::hrefOf(const QUrl &url) const
{
    return url.path(QUrl::FullyEncoded);
}

// A server names only members of the calendar: nothing elsewhere on it is
// taken, changed or deleted because an answer named it.
bool CCalDavSync::inCalendar(const QString &href) const
{
    // Needs m_report.calendar, which run sets before any pull. For /dav/cal the href
    // /dav/cal/a.ics passes, while /dav/cal/, /dav/cal/x/a.ics and a name holding %2F do not.
    QString self = m_report.calendar;
    if (!self.endsWith(QLatin1Char('/')))
        self += QLatin1Char('/');
    return href.startsWith(self) && href.size() > self.size() && !href.mid(self.size()).contains(QLatin1Char('/'))
           && !href.contains(QStringLiteral("/../")) && !href.contains(QStringLiteral("%2F"), Qt::CaseInsensitive);
}

// Entry point of a sync. What can be checked at once fails at once; the rest happens in callbacks,
// so the call can return long before finished is emitted.
void CCalDavSync::start()
{
    if (!m_account.url.isValid() || m_account.url.host().isEmpty()) {
        fail(CSyncReport::Usage, QStringLiteral("the server address is no URL"));
        return;
    }
    // Handled before CSyncStore::ensure, so that looking for calendars does not even create the
    // sync's tables.
    if (m_account.discoverOnly) {
        // Before the person has chosen a calendar, the store stays as it is.
        m_account.calendar.clear();
        discover([this] {
            m_report.ok = true;
            m_done = true;
            emit finished(m_report);
        });
        return;
    }
    if (!CSyncStore::ensure(m_db)) {
        fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's tables"));
        return;
    }
    // The sync proper, kept as a lambda because it runs either at once or after discovery has
    // filled in m_account.calendar.
    auto run = [this] {
        m_calendar = urlOf(m_account.calendar);
        m_report.calendar = hrefOf(m_calendar);
        // Another calendar than last time: what was known of the old one
        // no longer says anything.
        const QString was = CSyncStore::state(m_db, QStringLiteral("calendar"));
        // The same path on another server is another calendar too. A store
        // synced before the origin was kept takes its origin as it is.
        const QString origin = m_calendar.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                                   | QUrl::RemoveUserInfo)
                                   .toString();
        const QString wasOrigin = CSyncStore::state(m_db, QStringLiteral("origin"));
        // A first sync comes through here too: no calendar is stored yet, so was is empty and
        // differs. A stored calendar of the same path counts as another one when a known origin
        // differs from the present one.
        if (was != m_report.calendar || (!wasOrigin.isEmpty() && wasOrigin != origin)) {
            // One transaction, so a failure leaves the old state whole. Resources, links and
            // waiting work of the old calendar are dropped, each event in the store is queued for
            // upload, and the empty token makes the next pull a full listing. The new calendar and
            // origin are saved along with it, or the reset would run again next time.
            bool ok = m_db.begin();
            ok = ok && m_db.write(QStringLiteral("delete from syncResource;")) == 0
                 && m_db.write(QStringLiteral("delete from syncLink;")) == 0
                 && m_db.write(QStringLiteral("delete from syncOutbox;")) == 0
                 && m_db.write(QStringLiteral("insert into syncOutbox (evtId, op) select id, 'put' from evtListTable;")) == 0
                 && CSyncStore::setState(m_db, QStringLiteral("calendar"), m_report.calendar)
                 && CSyncStore::setState(m_db, QStringLiteral("origin"), origin)
                 && CSyncStore::setState(m_db, QStringLiteral("token"), QString())
                 && CSyncStore::setState(m_db, QStringLiteral("ctag"), QString());
            if (!ok || !m_db.commit()) {
                m_db.rollback();
                fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's state"));
                return;
            }
        } else if (wasOrigin.isEmpty() && !CSyncStore::setState(m_db, QStringLiteral("origin"), origin)) {
            fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's state"));
            return;
        }
        // The server's changes are applied before the outbox is read. Conflicts are settled in
        // that step, which closes some entries, so a queue read earlier would upload work already
        // done.
        pull([this] {
            if (!apply())
                return;
            if (!CSyncStore::outbox(m_db, m_queue)) {
                fail(CSyncReport::Store, QStringLiteral("the outbox cannot be read"));
                return;
            }
            push(0);
        });
    };
    if (m_account.calendar.isEmpty())
        discover(run);
    else
        run();
}

// True means the run has ended and the caller must return without touching the reply. Transport
// failures, 401 and a missing status end here; any other status is left to the step, because 404
// means one thing for a calendar and another for a delete.
bool CCalDavSync::failOn(const CDavClient::Reply &reply, const char *step)
{
    if (reply.failure == CDavClient::Reply::None && reply.status != 401 && reply.status != 0)
        return false;
    switch (reply.failure) {
    // The fingerprint and, further down, the redirect target go into the report so that the person
    // can be asked to confirm them.
    case CDavClient::Reply::Untrusted:
        m_report.fingerprint = reply.fingerprint;
        fail(CSyncReport::Untrusted, QStringLiteral("%1: certificate not trusted").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::PlainHttp:
        fail(CSyncReport::PlainHttp, QStringLiteral("%1: plain HTTP not confirmed").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Redirect:
        m_report.redirectTo = reply.redirectTo.toString();
        fail(CSyncReport::Redirect, QStringLiteral("%1: %2").arg(QLatin1String(step), reply.error));
        break;
    case CDavClient::Reply::TooLarge:
        fail(CSyncReport::TooLarge, QStringLiteral("%1: response too large").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Timeout:
        fail(CSyncReport::Unreachable, QStringLiteral("%1: the server did not answer in time").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Network:
        fail(CSyncReport::Unreachable, QStringLiteral("%1: server unreachable (%2)").arg(QLatin1String(step), reply.error));
        break;
    case CDavClient::Reply::None:
        if (reply.status == 401)
            fail(CSyncReport::Auth, QStringLiteral("%1: wrong user name or password").arg(QLatin1String(step)));
        else
            fail(CSyncReport::Unreachable, QStringLiteral("%1: no answer").arg(QLatin1String(step)));
        break;
    }
    return true;
}

// RFC 6764: the well-known URL first (unless the address names a path of
// its own), then the address itself; the principal, its calendar home, the
// home's collections of events.
void CCalDavSync::discover(const Next &then)
{
    const QString path = m_account.url.path();
    if (path.isEmpty() || path == QLatin1String("/")) {
        principalAt(m_account.url.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), then, false);
    } else {
        principalAt(m_account.url, then, true);
    }
}

// Asks who the user is. lastTry tells whether the account's own address is still left to ask: a
// first answer without a principal moves on to it once, and a second one ends the discovery.
void CCalDavSync::principalAt(const QUrl &url, const Next &then, bool lastTry)
{
    m_report.discovery << QStringLiteral("PROPFIND current-user-principal %1").arg(hrefOf(url));
    const QByteArray body = kXmlHead
                            + "<d:propfind xmlns:d=\"DAV:\"><d:prop><d:current-user-principal/></d:prop></d:propfind>";
    m_client->send("PROPFIND", url, body, depth("0"), [this, url, then, lastTry](const CDavClient::Reply &r) {
        // Either half of this condition makes failOn end the run, so there is no way on from here.
        if (r.failure != CDavClient::Reply::None || r.status == 401) {
            failOn(r, "discovery");
            return;
        }
        // Any status but 207 gives an empty result, which the check for a missing principal below
        // then handles together with an answer that names none.
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        QString principal;
        for (const auto &resp : ms.responses)
            if (!resp.principal.isEmpty())
                principal = resp.principal;
        if (principal.isEmpty()) {
            if (!lastTry) {
                principalAt(m_account.url, then, true);
                return;
            }
            fail(CSyncReport::NoCalendar, QStringLiteral("discovery: the server names no principal (HTTP %1)").arg(r.status));
            return;
        }
        // Resolved against the URL that answered, not the one asked, as the two can differ after a
        // redirect.
        homeOf(r.url.resolved(QUrl(principal)), then);
    });
}

// The middle step of discovery: the principal names the collection that holds the user's
// calendars. An answer without one ends the run, as there is no other place to look.
void CCalDavSync::homeOf(const QUrl &principal, const Next &then)
{
    m_report.discovery << QStringLiteral("PROPFIND calendar-home-set %1").arg(hrefOf(principal));
    const QByteArray body = kXmlHead
                            + "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
                              "<c:calendar-home-set/></d:prop></d:propfind>";
    m_client->send("PROPFIND", principal, body, depth("0"), [this, principal, then](const CDavClient::Reply &r) {
        if (failOn(r, "discovery"))
            return;
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        QString home;
        for (const auto &resp : ms.responses)
            if (!resp.calendarHome.isEmpty())
                home = resp.calendarHome;
        if (home.isEmpty()) {
            fail(CSyncReport::NoCalendar, QStringLiteral("discovery: no calendar home (HTTP %1)").arg(r.status));
            return;
        }
        calendarsIn(r.url.resolved(QUrl(home)), then);
    });
}

// Depth 1 lists the members of the home. The names and paths are appended side by side, so
// calendars and calendarNames share their indexes.
void CCalDavSync::calendarsIn(const QUrl &home, const Next &then)
{
    m_report.discovery << QStringLiteral("PROPFIND calendars in %1").arg(hrefOf(home));
    const QByteArray body = kXmlHead
                            + "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"><d:prop>"
                              "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/></d:prop></d:propfind>";
    m_client->send("PROPFIND", home, body, depth("1"), [this, home, then](const CDavClient::Reply &r) {
        if (failOn(r, "discovery"))
            return;
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        for (const auto &resp : ms.responses) {
            // A calendar that does not say which components it takes is accepted; one that does
            // must name VEVENT, which leaves out pure task lists.
            if (resp.isCalendar && (!resp.hasComponentSet || resp.components.contains(QStringLiteral("VEVENT"))))
            {
                m_report.calendars << hrefOf(r.url.resolved(QUrl(resp.href)));
                m_report.calendarNames << resp.displayName;
            }
        }
        if (m_report.calendars.isEmpty()) {
            fail(CSyncReport::NoCalendar, QStringLiteral("discovery: no calendar of events in %1").arg(hrefOf(home)));
            return;
        }
        // Without a choice from the person the first calendar found is used, and then goes on with
        // it.
        m_account.calendar = m_report.calendars.first();
        then();
    });
}

// Hands on the token kept from the last sync; none kept means an empty one and a full listing.
void CCalDavSync::pull(const Next &then)
{
    syncCollection(CSyncStore::state(m_db, QStringLiteral("token")), then);
}

// Asks for what changed since token (RFC 6578). The answer gives hrefs and etags; the texts are
// read afterwards by fetch, and just for resources whose etag is not the known one.
void CCalDavSync::syncCollection(const QString &token, const Next &then)
{
    const QByteArray body = kXmlHead + "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + xmlEscape(token)
                            + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop>"
                              "</d:sync-collection>";
    m_client->send("REPORT", m_calendar, body, depth("0"), [this, token, then](const CDavClient::Reply &r) {
        if (failOn(r, "sync"))
            return;
        if (r.status == 404 || r.status == 410) {
            fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_report.calendar));
            return;
        }
        if (r.status != 207) {
            // A refused token: everything again. No sync-collection at all:
            // the etags of the whole calendar.
            if (!token.isEmpty() && (r.status == 403 || r.status == 409 || r.status == 400 || r.status == 412)) {
                qCDebug(lcReminder, "CCalDavSync-->>sync token refused (%d), full resync", r.status);
                // The second call has an empty token and so cannot enter this branch again: a
                // server that refuses that as well is asked for its ctag instead.
                syncCollection(QString(), then);
                return;
            }
            qCDebug(lcReminder, "CCalDavSync-->>no sync-collection (%d), etags instead", r.status);
            ctag(then);
            return;
        }
        const CDavMultistatus ms = CDavMultistatus::parse(r.body);
        if (!ms.ok) {
            fail(CSyncReport::Server, QStringLiteral("sync: the server's answer is no multistatus (%1)").arg(ms.error));
            return;
        }
        // Decides what a missing resource means. With an empty token the answer names everything
        // there is, with a token just the changes.
        m_fullListing = token.isEmpty();
        // Held in memory until apply commits. If a later step fails, the old token stays in the
        // store and the next sync is told of the same changes again.
        m_newToken = ms.syncToken;
        const QString self = m_report.calendar;
        for (const auto &resp : ms.responses) {
            const QString href = hrefOf(r.url.resolved(QUrl(resp.href)));
            // The calendar can appear in its own listing, with or without the closing slash; it is
            // no event and is skipped.
            if (href == self || href + QLatin1Char('/') == self || resp.isCollection || !inCalendar(href))
                continue;
            // In this report a 404 on a member tells of its removal and is no error.
            if (resp.status == 404)
                m_gone << href;
            else
                m_listed.insert(href, resp.etag);
        }
        QHash<QString, CSyncStore::Resource> known;
        CSyncStore::resources(m_db, known);
        // After a full listing, a resource that is known but not named has been deleted. After a
        // partial one it has merely not changed, and treating it alike would empty the store.
        if (m_fullListing)
            for (auto it = known.cbegin(); it != known.cend(); ++it)
                if (!m_listed.contains(it.key()))
                    m_gone << it.key();
        QStringList wanted;
        // Read again are the unknown resources, those with another etag and those without any,
        // since an empty etag cannot show that nothing changed. Uploads of the last sync usually
        // drop out here, as their new etag was kept.
        for (auto it = m_listed.cbegin(); it != m_listed.cend(); ++it)
            if (!known.contains(it.key()) || known.value(it.key()).etag != it.value() || it.value().isEmpty())
                wanted << it.key();
        fetch(wanted, 0, then);
    });
}

// Without sync-collection: the calendar's ctag says whether anything
// changed at all; only then the etags of every resource.
void CCalDavSync::ctag(const Next &then)
{
    const QByteArray body = kXmlHead
                            + "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"><d:prop>"
                              "<cs:getctag/></d:prop></d:propfind>";
    m_client->send("PROPFIND", m_calendar, body, depth("0"), [this, then](const CDavClient::Reply &r) {
        if (failOn(r, "sync"))
            return;
        if (r.status == 404 || r.status == 410) {
            fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_report.calendar));
            return;
        }
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        const QString now = ms.responses.isEmpty() ? QString() : ms.responses.first().ctag;
        // An unchanged calendar skips both listing and reading. then still runs, because the
        // device may have changes to send. A server without a ctag gives an empty one and goes on
        // to the full listing.
        if (!now.isEmpty() && now == CSyncStore::state(m_db, QStringLiteral("ctag"))) {
            qCDebug(lcReminder, "%s", "CCalDavSync-->>ctag unchanged, nothing new on the server");
            then();
            return;
        }
        listing(then);
    });
}

// The last resort: the etags of the whole calendar in one answer. The result is prepared as in
// syncCollection, and both end in fetch.
void CCalDavSync::listing(const Next &then)
{
    const QByteArray body = kXmlHead
                            + "<d:propfind xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"><d:prop>"
                              "<d:getetag/><d:resourcetype/><cs:getctag/></d:prop></d:propfind>";
    m_client->send("PROPFIND", m_calendar, body, depth("1"), [this, then](const CDavClient::Reply &r) {
        if (failOn(r, "sync"))
            return;
        if (r.status == 404 || r.status == 410) {
            fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_report.calendar));
            return;
        }
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        if (!ms.ok) {
            fail(CSyncReport::Server, QStringLiteral("sync: the calendar cannot be listed (HTTP %1)").arg(r.status));
            return;
        }
        m_fullListing = true;
        const QString self = m_report.calendar;
        for (const auto &resp : ms.responses) {
            const QString href = hrefOf(r.url.resolved(QUrl(resp.href)));
            // The calendar's own entry brings the ctag that goes with this listing. It is saved by
            // apply together with the events.
            if (href == self || href + QLatin1Char('/') == self || resp.isCollection) {
                m_newCtag = resp.ctag;
                continue;
            }
            if (inCalendar(href))
                m_listed.insert(href, resp.etag);
        }
        QHash<QString, CSyncStore::Resource> known;
        CSyncStore::resources(m_db, known);
        // This listing is complete by nature, so known resources it does not name are gone.
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            if (!m_listed.contains(it.key()))
                m_gone << it.key();
        QStringList wanted;
        for (auto it = m_listed.cbegin(); it != m_listed.cend(); ++it)
            if (!known.contains(it.key()) || known.value(it.key()).etag != it.value() || it.value().isEmpty())
                wanted << it.key();
        fetch(wanted, 0, then);
    });
}

// Reads the texts in batches by calling itself from each reply. from is the index where the batch
// begins; with none left, or an empty list from the start, then runs at once.
void CCalDavSync::fetch(const QStringList &hrefs, int from, const Next &then)
{
    if (from >= hrefs.size()) {
        then();
        return;
    }
    QByteArray body = kXmlHead
                      + "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                        "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    const int to = qMin(hrefs.size(), from + kMultigetBatch);
    for (int i = from; i < to; ++i)
        body += "<d:href>" + xmlEscape(hrefs[i]) + "</d:href>";
    // The batch covers from up to but not including to, and the next call begins at to, so no href
    // is left out or asked for twice.
    body += "</c:calendar-multiget>";
    m_client->send("REPORT", m_calendar, body, depth("1"), [this, hrefs, to, then](const CDavClient::Reply &r) {
        if (failOn(r, "sync"))
            return;
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        if (!ms.ok) {
            fail(CSyncReport::Server, QStringLiteral("sync: the events cannot be read (HTTP %1)").arg(r.status));
            return;
        }
        for (const auto &resp : ms.responses) {
            const QString href = hrefOf(r.url.resolved(QUrl(resp.href)));
            // An href without a text, for example one deleted since the listing, is passed over,
            // and so is one outside the calendar.
            if (resp.calendarData.isEmpty() || !inCalendar(href))
                continue;
            m_fetched.append({href, resp.etag, resp.calendarData.toUtf8()});
        }
        fetch(hrefs, to, then);
    });
}

// Writes what came from the server in one transaction, deletes marked as
// the sync's own so that they do not travel back.
bool CCalDavSync::apply()
{
    // Works on m_gone and m_fetched alone, so it serves the full pull as well as the single
    // resource of reread. Order matters: removals first, then resources that meet something on the
    // device, and last the new ones, which share the room still left. False means fail has already
    // been called.
    QList<CSyncStore::Outgoing> queue;
    QHash<int, QString> links;
    QHash<QString, CSyncStore::Resource> known;
    if (!m_db.begin()) {
        fail(CSyncReport::Store, QStringLiteral("the store is busy"));
        return false;
    }
    // Returns false so that a failing check can end the method in one statement. Rolling back
    // undoes the removals and conflict copies made up to then.
    auto abort = [this](const QString &why) {
        m_db.rollback();
        fail(CSyncReport::Store, why);
        return false;
    };
    if (!CSyncStore::beginQuiet(m_db) || !CSyncStore::outbox(m_db, queue) || !CSyncStore::links(m_db, links)
        || !CSyncStore::resources(m_db, known))
        return abort(QStringLiteral("the sync's tables cannot be read"));
    // The waiting work by event and by href. An event or href found here has been changed on the
    // device since it was last sent, which is what makes a server change a conflict. The sequence
    // number is kept to close exactly that entry.
    QHash<int, qint64> pendingPut;
    QHash<QString, qint64> pendingDelete;
    QHash<QString, QString> deletedEtag;
    for (const auto &o : queue) {
        if (o.isDelete) {
            pendingDelete.insert(o.href, o.seq);
            deletedEtag.insert(o.href, o.etag);
        } else {
            pendingPut.insert(o.evtId, o.seq);
        }
    }
    QHash<QString, int> pendingUid; // UID -> waiting event without a resource
    if (m_db.read(QStringLiteral("select u.evtId, u.uid from icsEventUid u where u.evtId not in (select evtId from syncLink) "
                                 "and u.evtId in (select evtId from syncOutbox where op = 'put');"))
        != 0)
        return abort(QStringLiteral("the UIDs cannot be read"));
    // Turned round to UID as key, since a new resource is matched against waiting events by UID.
    for (int r = 1; r <= m_db.rows(); ++r)
        pendingUid.insert(QString::fromUtf8(m_db.cell(r, 1)), QByteArray(m_db.cell(r, 0)).toInt());
    // Several events may hang on one href, when a series had to be stored in parts.
    QMultiHash<QString, int> holders;
    for (auto it = links.cbegin(); it != links.cend(); ++it)
        holders.insert(it.value(), it.key());

    // The device's version of a conflict: a copy of its own under a new UID.
    auto keepCopy = [&](int id) {
        // The title is noted for the report before the event is cut loose. The outbox entry stays
        // open on purpose: with the link gone and a new UID, the push that follows uploads the
        // copy as a new resource.
        IcsEvent local;
        readEvent(m_db, id, &local);
        m_report.conflicts << local.title;
        return CSyncStore::unlink(m_db, id) && setUid(m_db, id, CIcsUidTable::newUid());
    };
    // For events the device has not changed; nothing is lost, as the server's version replaces
    // them or the server has deleted them.
    auto removeHeld = [&](int id) {
        return m_db.write(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                              {QString::number(id)}))
               == 0;
    };

    // Collects the result over all the steps. Once it is false the short-circuit keeps further
    // guarded writes from running, and the check after the loop rolls back.
    bool ok = true;
    for (const QString &href : qAsConst(m_gone)) {
        for (int id : holders.values(href)) {
            // Deleted on the server but edited on the device: the edit survives as a copy. An
            // untouched event follows the delete.
            if (pendingPut.contains(id))
                ok = ok && keepCopy(id);
            else {
                ok = ok && removeHeld(id);
                ++m_report.deletedHere;
            }
        }
        // Both sides deleted it, so the waiting delete has nothing left to do.
        if (pendingDelete.contains(href))
            ok = ok && CSyncStore::doneDelete(m_db, pendingDelete.value(href));
        ok = ok && CSyncStore::dropResource(m_db, href);
    }

    // A resource new to the device, with its first day to come. It is not written yet, because
    // which ones fit can be told just after all of them are known.
    struct Candidate {
        CSyncStore::Resource res;
        QList<IcsEvent> events;
        QDate next;
    };
    QList<Candidate> candidates;
    const QDate today = CClock::now().date();
    for (const Remote &r : qAsConst(m_fetched)) {
        QString why;
        const QList<IcsEvent> events = eventsOf(r.body, &why);
        CSyncStore::Resource res;
        res.href = r.href;
        res.etag = r.etag;
        res.body = r.body;
        // A text that gives no events has no UID to offer, so the one known from before is kept.
        res.uid = events.isEmpty() ? known.value(r.href).uid : events.first().uid;
        const QList<int> held = holders.values(r.href);
        // Deleted on the device and unchanged on the server: the delete goes up.
        if (held.isEmpty() && pendingDelete.contains(r.href) && !r.etag.isEmpty() && deletedEtag.value(r.href) == r.etag)
            continue;
        if (events.isEmpty()) {
            qCDebug(lcReminder, "CCalDavSync-->>%s not held: %s", qPrintable(r.href), qPrintable(why.left(200)));
            for (int id : held)
                ok = ok && (pendingPut.contains(id) ? keepCopy(id) : removeHeld(id));
            // The text is still recorded, without the held mark, so the etag is known and the
            // resource is not read again until it changes.
            ok = ok && CSyncStore::dropResource(m_db, r.href) && CSyncStore::putResource(m_db, res);
            continue;
        }
        if (!held.isEmpty() || pendingDelete.contains(r.href)) {
            bool same = false;
            // Both sides changed, but perhaps to the same thing. This is tested just for one event
            // against one event; a series in parts goes the way of a conflict.
            if (held.size() == 1 && events.size() == 1 && pendingPut.contains(held.first())) {
                IcsEvent local;
                same = readEvent(m_db, held.first(), &local) && sameEvent(local, events.first());
            }
            if (same) {
                // No conflict: the waiting upload is closed and the server's new text and etag are
                // taken over as the base for later merges.
                ok = ok && CSyncStore::done(m_db, held.first(), pendingPut.value(held.first()));
                res.held = true;
                ok = ok && CSyncStore::putResource(m_db, res);
                continue;
            }
            // The server's version stands. Edited events become copies, the others are deleted and
            // written anew from the server's text below.
            for (int id : held)
                ok = ok && (pendingPut.contains(id) ? keepCopy(id) : removeHeld(id));
            if (pendingDelete.contains(r.href)) {
                // Deleted on the device, changed on the server: the server's stands.
                m_report.conflicts << events.first().title;
                ok = ok && CSyncStore::doneDelete(m_db, pendingDelete.value(r.href));
            }
            // Written whatever the room, because the device held this resource before; the limit
            // below applies to resources new to it.
            for (const IcsEvent &e : events) {
                const int id = insertEvent(m_db, e);
                ok = ok && id > 0 && CSyncStore::link(m_db, id, r.href);
            }
            res.held = true;
            ok = ok && CSyncStore::putResource(m_db, res);
            ++m_report.changedHere;
            continue;
        }
        // Not held, but a waiting event of the device has its UID (both
        // sides added it, or a first upload met it): one event, or a conflict.
        const int twin = pendingUid.value(res.uid, 0);
        if (twin > 0) {
            IcsEvent local;
            // The same event on both sides, typically an upload whose answer got lost. Linking it
            // to the href avoids a duplicate and a second upload.
            if (events.size() == 1 && readEvent(m_db, twin, &local) && sameEvent(local, events.first())) {
                ok = ok && CSyncStore::done(m_db, twin, pendingPut.value(twin)) && CSyncStore::link(m_db, twin, r.href);
                res.held = true;
                ok = ok && CSyncStore::putResource(m_db, res);
                continue;
            }
            // Same UID but different content: the device's event gets a new UID first, so that the
            // server's can be stored under the old one.
            ok = ok && keepCopy(twin);
            for (const IcsEvent &e : events) {
                const int id = insertEvent(m_db, e);
                ok = ok && id > 0 && CSyncStore::link(m_db, id, r.href);
            }
            res.held = true;
            ok = ok && CSyncStore::putResource(m_db, res);
            ++m_report.addedHere;
            continue;
        }
        candidates.append({res, events, nextDay(events, today)});
    }
    if (!ok)
        return abort(QStringLiteral("the server's changes cannot be written"));

    // The limit: what can still occur, nearest first, as long as the store
    // has room; the rest stays on the server, untouched.
    if (m_db.read(QStringLiteral("select count(*) from evtListTable;")) != 0 || m_db.rows() < 1)
        return abort(QStringLiteral("the store cannot be counted"));
    // Counted after the removals and replacements above, since they change what is free. It can be
    // negative in a store already over the limit, and then nothing new goes in.
    int room = kStoreLimit - QByteArray(m_db.cell(1, 0)).toInt();
    if (room > 0) {
        // Resources left on the server before may fit now.
        QSet<QString> fetched;
        for (const Remote &r : qAsConst(m_fetched))
            fetched.insert(r.href);
        // Left out are resources already held, those dealt with above and those without a kept
        // text. The rest can be offered again from that text, without asking the server.
        for (const CSyncStore::Resource &res : qAsConst(known)) {
            if (res.held || fetched.contains(res.href) || m_gone.contains(res.href) || res.body.isEmpty())
                continue;
            QString why;
            const QList<IcsEvent> events = eventsOf(res.body, &why);
            if (!events.isEmpty())
                candidates.append({res, events, nextDay(events, today)});
        }
    }
    // Resources with a day to come stand before those without, and nearer days before later ones.
    // Two on the same day keep their order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate &a, const Candidate &b) {
        if (a.next.isValid() != b.next.isValid())
            return a.next.isValid();
        return a.next < b.next;
    });
    for (Candidate &c : candidates) {
        // A resource goes in whole or not at all. With room for 3, one of two events leaves 1;
        // another of two is then passed over, but a single event after it still fits. Those that
        // have no day to come are not stored.
        if (c.next.isValid() && c.events.size() <= room) {
            for (const IcsEvent &e : qAsConst(c.events)) {
                const int id = insertEvent(m_db, e);
                ok = ok && id > 0 && CSyncStore::link(m_db, id, c.res.href);
            }
            room -= c.events.size();
            c.res.held = true;
            ++m_report.addedHere;
        }
        // Recorded whether held or not. One left out keeps its text here and is a candidate again
        // in the next run.
        ok = ok && CSyncStore::putResource(m_db, c.res);
    }
    // Closed inside the transaction, so that the mark for the sync's own deletes does not outlast
    // it.
    ok = ok && CSyncStore::endQuiet(m_db);
    // Token and ctag are committed with the events they describe; saved earlier, a failed run
    // would lose changes for good. reread leaves both empty, and then the stored values stay.
    if (!m_newToken.isEmpty())
        ok = ok && CSyncStore::setState(m_db, QStringLiteral("token"), m_newToken);
    if (!m_newCtag.isEmpty())
        ok = ok && CSyncStore::setState(m_db, QStringLiteral("ctag"), m_newCtag);
    if (!ok || !m_db.commit())
        return abort(QStringLiteral("the server's changes cannot be written"));
    return true;
}

// Fills the out parameters and returns the text to upload. An empty result has two meanings: with
// *split set the series cannot be sent as one resource, without it the event is gone.
QByteArray CCalDavSync::bodyFor(int evtId, QString *uid, QString *href, bool *split, IcsEvent *evt)
{
    *split = false;
    if (!readEvent(m_db, evtId, evt))
        return QByteArray();
    // An event made on the device gets its UID at the first upload. It is stored before sending,
    // so that a repeated attempt uses the same one and apply can match it if the answer was lost.
    if (evt->uid.isEmpty()) {
        evt->uid = CIcsUidTable::newUid();
        setUid(m_db, evtId, evt->uid);
    }
    *uid = evt->uid;
    int holders = 0;
    *href = CSyncStore::linkOf(m_db, evtId, &holders);
    const QDateTime stamp = CClock::now();
    if (!href->isEmpty()) {
        CSyncStore::Resource res;
        CSyncStore::resource(m_db, *href, &res);
        QString why;
        const QList<IcsEvent> base = res.body.isEmpty() ? QList<IcsEvent>() : eventsOf(res.body, &why);
        // Several events share this resource, on the device or in the server's text. Sending one
        // of them would overwrite the others' part of it.
        if (holders > 1 || base.size() > 1) {
            *split = true;
            return QByteArray();
        }
        // The kept server text is the base of the merge, so properties the device does not know
        // survive. With no usable text the code below writes the event from scratch.
        if (base.size() == 1) {
            // The server's UID is taken over, for the report's sake of one identity per resource
            // and so that overrides do not differ by UID alone.
            IcsEvent next = *evt;
            next.uid = base.first().uid;
            *uid = next.uid;
            return mergedText(res.body, base.first(), next, stamp);
        }
    }
    Component cal(calendarOf(*evt, stamp));
    QByteArray out = textOf(cal.get());
    if (!out.endsWith("\r\n"))
        out += "\r\n";
    return out;
}

// Works through the queue one entry at a time: the reply to one request calls push for the next,
// so no two uploads are under way together. Past the end, which an empty queue reaches at once,
// the sync is finished.
void CCalDavSync::push(int index)
{
    if (index >= m_queue.size()) {
        finish();
        return;
    }
    if (m_queue[index].isDelete)
        deleteEvent(index);
    else
        putEvent(index);
}

void CCalDavSync::putEvent(int index)
{
    // A copy, because the reply may come after m_queue has been read anew.
    const CSyncStore::Outgoing o = m_queue[index];
    QString uid, href;
    bool split = false;
    IcsEvent evt;
    const QByteArray body = bodyFor(o.evtId, &uid, &href, &split, &evt);
    if (split) {
        m_report.notAccepted << evt.title + QStringLiteral(" (a series the device holds in parts: changed on the device only)");
        // The entry is closed although nothing was sent, or the same refusal would come up in each
        // sync. The change stays on the device and the report says so.
        CSyncStore::done(m_db, o.evtId, o.seq);
        push(index + 1);
        return;
    }
    if (body.isEmpty()) { // gone since
        CSyncStore::done(m_db, o.evtId, o.seq);
        push(index + 1);
        return;
    }
    // The other form is used just for events the server has already refused in this run; see the
    // 400 below.
    const QByteArray sent = m_lunarForm.contains(o.evtId) ? lunarOtherForm(body, evt) : body;
    const bool isNew = href.isEmpty();
    CSyncStore::Resource known;
    if (!isNew)
        CSyncStore::resource(m_db, href, &known);
    CDavClient::Headers headers{{QByteArrayLiteral("Content-Type"), QByteArrayLiteral("text/calendar; charset=utf-8")}};
    if (isNew) {
        href = hrefOf(m_calendar.resolved(QUrl(safeName(uid) + QStringLiteral(".ics"))));
        // Create, but do not replace: if something already has this name, the server answers 412
        // and the resource is read instead of overwritten.
        headers.append({QByteArrayLiteral("If-None-Match"), QByteArrayLiteral("*")});
    } else if (!known.etag.isEmpty()) {
        // Replace just the version the device knows. A change made by someone else in between
        // gives 412 and not a lost edit.
        headers.append({QByteArrayLiteral("If-Match"), known.etag.toUtf8()});
    }
    m_client->send("PUT", urlOf(href), sent, headers, [this, index, o, uid, href, sent, isNew, evt](const CDavClient::Reply &r) {
        if (failOn(r, "upload"))
            return;
        if (r.status / 100 == 2) {
            // The text as sent becomes the base for the next merge. If the server returned no etag
            // the stored one is empty, which makes the next listing read the resource back.
            CSyncStore::Resource res{href, uid, QString::fromUtf8(r.etag), sent, true};
            // Resource, link and outbox entry are kept together. If the link were missing after a
            // closed entry, a later edit would be uploaded as a second event.
            bool ok = m_db.begin();
            // The ctag kept was read before this upload; a server whose ctag
            // is a hash of the contents can give it again for another state.
            ok = ok && CSyncStore::putResource(m_db, res) && CSyncStore::link(m_db, o.evtId, href)
                 && CSyncStore::done(m_db, o.evtId, o.seq) && CSyncStore::setState(m_db, QStringLiteral("ctag"), QString());
            if (!ok || !m_db.commit()) {
                m_db.rollback();
                fail(CSyncReport::Store, QStringLiteral("the store cannot keep what was uploaded"));
                return;
            }
            ++(isNew ? m_report.addedThere : m_report.changedThere);
            push(index + 1);
            return;
        }
        if (r.status == 412) {
            // Changed on the server since: read it again and let the rule decide.
            if (++m_rereads > kMaxRereads) {
                fail(CSyncReport::Server, QStringLiteral("upload: the server refuses every version (HTTP 412)"));
                return;
            }
            // The re-read may turn this entry into a conflict copy or close it, so the outbox is
            // read again and the queue starts at 0. Entries already sent were closed and do not
            // come back. m_rereads bounds how often this may happen in one run.
            reread(href, [this] {
                if (!CSyncStore::outbox(m_db, m_queue)) {
                    fail(CSyncReport::Store, QStringLiteral("the outbox cannot be read"));
                    return;
                }
                push(0);
            });
            return;
        }
        if (r.status == 400 && CRepeatRule::isLunarKind(evt.repeatSet) && !m_lunarForm.contains(o.evtId)) {
            qCDebug(lcReminder, "CCalDavSync-->>lunar rule refused (400), the dates and our rule instead");
            // Marked before the retry: the same event then sends its dates, and a second 400 falls
            // through to the refusal below instead of looping.
            m_lunarForm.insert(o.evtId);
            putEvent(index);
            return;
        }
        // The server objects to this one event, so the others still get their turn. The entry is
        // not closed and counts as waiting in the report.
        if (r.status == 400 || r.status == 415 || r.status == 422) {
            m_report.notAccepted << QStringLiteral("%1 (HTTP %2: %3)").arg(evt.title).arg(r.status)
                                        .arg(QString::fromUtf8(r.body.left(120)).simplified());
            push(index + 1);
            return;
        }
        if (r.status == 404 || r.status == 409) {
            fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_report.calendar));
            return;
        }
        // Anything else, a 500 for example, ends the run; entries not yet sent stay in the outbox
        // for the next one.
        fail(CSyncReport::Server, QStringLiteral("upload: the server answered HTTP %1").arg(r.status));
    });
}

// The href and etag come from the outbox entry, since the event's own row is no longer there to
// look them up from.
void CCalDavSync::deleteEvent(int index)
{
    const CSyncStore::Outgoing o = m_queue[index];
    CDavClient::Headers headers;
    // Deletes just the version the device knew. If it has changed since, the server answers 412
    // and its version is read back.
    if (!o.etag.isEmpty())
        headers.append({QByteArrayLiteral("If-Match"), o.etag.toUtf8()});
    m_client->send("DELETE", urlOf(o.href), QByteArray(), headers, [this, index, o](const CDavClient::Reply &r) {
        if (failOn(r, "delete"))
            return;
        // Already gone is as good as deleted, so 404 and 410 close the entry too. This also
        // settles a delete whose first answer was lost.
        if (r.status / 100 == 2 || r.status == 404 || r.status == 410) {
            bool ok = m_db.begin();
            // The kept ctag is cleared as after an upload, because it describes the calendar
            // before this request.
            ok = ok && CSyncStore::doneDelete(m_db, o.seq) && CSyncStore::dropResource(m_db, o.href)
                 && CSyncStore::setState(m_db, QStringLiteral("ctag"), QString());
            if (!ok || !m_db.commit()) {
                m_db.rollback();
                fail(CSyncReport::Store, QStringLiteral("the store cannot keep what was deleted"));
                return;
            }
            ++m_report.deletedThere;
            push(index + 1);
            return;
        }
        if (r.status == 412) {
            if (++m_rereads > kMaxRereads) {
                fail(CSyncReport::Server, QStringLiteral("delete: the server refuses every version (HTTP 412)"));
                return;
            }
            // apply meets the pending delete with another etag: the server's version comes back as
            // an event and the entry is closed. If the resource has vanished instead, the entry is
            // closed as well.
            reread(o.href, [this] {
                if (!CSyncStore::outbox(m_db, m_queue)) {
                    fail(CSyncReport::Store, QStringLiteral("the outbox cannot be read"));
                    return;
                }
                push(0);
            });
            return;
        }
        fail(CSyncReport::Server, QStringLiteral("delete: the server answered HTTP %1").arg(r.status));
    });
}

// Reads one resource after a 412 and runs apply on it alone, which then decides between merge by
// replacement, copy and removal as for a normal pull.
void CCalDavSync::reread(const QString &href, const Next &then)
{
    m_client->send("GET", urlOf(href), QByteArray(), {}, [this, href, then](const CDavClient::Reply &r) {
        if (failOn(r, "re-read"))
            return;
        // What the pull brought has been applied already and must not be applied twice. Token and
        // ctag are emptied because one resource says nothing about the state of the whole
        // calendar.
        m_fetched.clear();
        m_gone.clear();
        m_newToken.clear();
        m_newCtag.clear();
        if (r.status == 404 || r.status == 410)
            m_gone << href;
        else if (r.status / 100 == 2)
            m_fetched.append({href, QString::fromUtf8(r.etag), r.body});
        else {
            fail(CSyncReport::Server, QStringLiteral("re-read: the server answered HTTP %1").arg(r.status));
            return;
        }
        // Without an etag the next upload would go out with no If-Match and could overwrite the
        // version just read.
        if (!m_fetched.isEmpty() && m_fetched.first().etag.isEmpty()) {
            fail(CSyncReport::Server, QStringLiteral("re-read: the server gives no etag"));
            return;
        }
        // A false result has already ended the run through fail, so then is not called.
        if (apply())
            then();
    });
}

// The first failure counts; later calls do nothing. The failure count is written after the
// rollback, so it stays when the step's own work is undone.
void CCalDavSync::fail(CSyncReport::Failure failure, const QString &reason)
{
    if (m_done)
        return;
    if (m_db.inTransaction())
        m_db.rollback();
    m_report.ok = false;
    m_report.failure = failure;
    m_report.reason = reason;
    // start can fail before the sync's tables exist, and a discovery may run without them; there
    // is nothing to count in then.
    if (CSyncStore::isSet(m_db)) {
        const int failures = CSyncStore::state(m_db, QStringLiteral("failures")).toInt() + 1;
        CSyncStore::setState(m_db, QStringLiteral("failures"), QString::number(failures));
        // Just these kinds get a waiting time, as they may pass by themselves. The others, such as
        // a wrong password or a missing calendar, need the person to act.
        if (failure == CSyncReport::Unreachable || failure == CSyncReport::Server || failure == CSyncReport::Store)
            m_report.retryAfterSecs = backoffSecs(failures);
        m_report.pending = CSyncStore::pending(m_db);
    }
    qCDebug(lcReminder, "CCalDavSync-->>failed: %s", qPrintable(reason));
    // Set before the signal, because a directly connected receiver runs inside the emit.
    m_done = true;
    emit finished(m_report);
}

void CCalDavSync::finish()
{
    if (m_done)
        return;
    // A complete run ends the row of failures, so the next one waits 30 seconds again.
    CSyncStore::setState(m_db, QStringLiteral("failures"), QStringLiteral("0"));
    int left = 0;
    QHash<QString, CSyncStore::Resource> known;
    // Counts the resources known but without an event here, whether for lack of room, no day to
    // come or a text the mapping refuses.
    if (CSyncStore::resources(m_db, known))
        for (const auto &r : qAsConst(known))
            left += !r.held;
    m_report.leftOnServer = left;
    m_report.pending = CSyncStore::pending(m_db);
    m_report.ok = true;
    m_done = true;
    qCDebug(lcReminder, "CCalDavSync-->>synced %s", qPrintable(m_report.calendar));
    emit finished(m_report);
}
