/*
 * Turns stored events into VEVENTs and VEVENTs back into stored events. Going out, toVEvent writes
 * one event with its alarm and leaves the repeat to CIcsRuleMapping; toOverride reuses it for a
 * single changed occurrence. Coming in, fromVEvent, fromDetached and overrideOf all pass through
 * mapVEvent, which reads start, end, alert and repeat in that order, because the later steps count
 * from the earlier ones, and then makes one event of each part of the repeat. What it reports as
 * altered is gathered in reasons, and an empty list at the end is what makes the verdict Exact.
 */
#include "CIcsMapping.h"

#include "CEvtRecord.h"
#include "CIcsRuleMapping.h"
#include "CIcsRuleSplit.h"
#include "CIcsTime.h"
#include "CRepeatRule.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Written by toVEvent for a type other than 0 and read back by mapVEvent, so both must use the
// same name.
const char kTypeProperty[] = "X-REMINDERCTRL-TYPE";

// Leads beyond four weeks are no reminder a device would keep.
constexpr int kMaxLeadMinutes = 28 * 1440;

QByteArray toUtf8(const QString &s)
{
    return s.toUtf8();
}

QString when(const QDateTime &local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

bool CIcsMapping::leadIsStorable(int minutes)
{
    // Leads without a code of their own (code -1) are read back from the
    // remind and start columns, which hold any lead that is not negative;
    // a negative lead needs a code of its own.
    return minutes >= 0 || CEvtRecord::codeOfMinutes(minutes) != -1;
}

// The caller owns the calendar; components added to it are freed along with it.
icalcomponent *CIcsMapping::newCalendar()
{
    icalcomponent *cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
    icalcomponent_add_property(cal, icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal, icalproperty_new_prodid("-//reminderCtrl//reminderCtrl 1.0//ZH"));
    icalcomponent_add_property(cal, icalproperty_new_calscale("GREGORIAN"));
    if (icalcomponent *vtz = CIcsTime::deviceVTimezone())
        icalcomponent_add_component(cal, vtz);
    return cal;
}

// The caller owns the returned component. Title, description, end, type and alarm are left out
// when they have nothing to say, and mapVEvent has a fallback for each of them.
icalcomponent *CIcsMapping::toVEvent(const IcsEvent &evt, const QDateTime &stamp, Form form)
{
    icalcomponent *ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    // The bytes from toUtf8 live only until the end of the statement; that is enough here because
    // libical copies the string.
    icalcomponent_add_property(ev, icalproperty_new_uid(toUtf8(evt.uid).constData()));
    icaltimetype st = CIcsTime::wallTime(stamp.toUTC());
    // wallTime gives bare clock fields, already converted to UTC; the zone set here is what marks
    // them as UTC in the written DTSTAMP.
    st.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(st));
    const bool allDay = evt.changes.allDay;
    icalcomponent_add_property(ev, CIcsTime::property(ICAL_DTSTART_PROPERTY, evt.start, allDay));
    // DTEND must lie after DTSTART; without it a timed event lasts no time.
    // An all-day event's DTEND is the day after its last.
    if (allDay) {
        // An event from 3 May 00:00 to 5 May 23:59 has 5 May as its last day and gets DTEND 6 May.
        // Without a later end the start day is the last one, so DTEND is the day after the start.
        const QDate last = evt.end.isValid() && evt.end.date() > evt.start.date() ? evt.end.date() : evt.start.date();
        icalcomponent_add_property(ev, CIcsTime::property(ICAL_DTEND_PROPERTY, last.addDays(1), QTime(0, 0), true));
    } else if (evt.end.isValid() && evt.end > evt.start) {
        icalcomponent_add_property(ev, CIcsTime::property(ICAL_DTEND_PROPERTY, evt.end, false));
    }
    // An empty SUMMARY is a parse error to libical: an untitled event has none.
    if (!evt.title.isEmpty())
        icalcomponent_add_property(ev, icalproperty_new_summary(toUtf8(evt.title).constData()));
    if (!evt.content.isEmpty())
        icalcomponent_add_property(ev, icalproperty_new_description(toUtf8(evt.content).constData()));
    CIcsRuleMapping::addTo(ev, evt, form);
    if (evt.eventType != 0) {
        icalproperty *p = icalproperty_new_x(QByteArray::number(evt.eventType).constData());
        icalproperty_set_x_name(p, kTypeProperty);
        icalcomponent_add_property(ev, p);
    }
    // A negative lead means no alert and writes no VALARM; an event without a usable alarm is read
    // back as kNoAlert.
    if (evt.alertMins >= 0) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // DISPLAY needs a DESCRIPTION with a value.
        const QString text = evt.title.isEmpty() ? tr("提醒", "the alarm text of an untitled event") : evt.title;
        icalcomponent_add_property(alarm, icalproperty_new_description(toUtf8(text).constData()));
        icaltriggertype trigger;
        // A null time tells libical that the trigger is a duration and not a fixed moment;
        // mapVEvent makes the same test when it reads one.
        trigger.time = icaltime_null_time();
        // The offset counts from the start, so a lead is negative: 15 minutes become -900 seconds
        // (-PT15M). A lead above 40320 minutes is written as 40320.
        trigger.duration = icaldurationtype_from_int(-std::min(evt.alertMins, kMaxLeadMinutes) * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(ev, alarm);
    }
    return ev;
}

// Writes one changed occurrence as a VEVENT with the UID of its series. The changed times and
// texts come from change, while RECURRENCE-ID tells which occurrence is replaced. The caller owns
// the result.
icalcomponent *CIcsMapping::toOverride(const IcsEvent &evt, const QDate &original, const SeriesOverride &change,
                                       const QDateTime &stamp, Form form)
{
    IcsEvent one = evt;
    one.start = change.start;
    one.end = change.end;
    one.title = change.title;
    one.content = change.content;
    one.alertMins = change.alertMins;
    // The rule, its end and its skipped days belong to the series; left in the copy, they would
    // make toVEvent write the occurrence as a series of its own.
    one.repeatSet = 0;
    one.changes = SeriesChanges();
    // An occurrence of an all-day series that was moved to 09:00 must be written with its time;
    // only one starting at 00:00 can stay a plain date.
    one.changes.allDay = evt.changes.allDay && change.start.time() == QTime(0, 0);
    icalcomponent *ev = toVEvent(one, stamp, form);
    // This is the slot the series itself gives the occurrence: the original day at the series'
    // start time, as a date if the series is all-day. It stays the same wherever the change moved
    // the start.
    icalcomponent_add_property(ev, CIcsTime::property(ICAL_RECURRENCEID_PROPERTY,
                                                QDateTime(original, evt.start.time(), Qt::LocalTime),
                                                evt.changes.allDay));
    return ev;
}

namespace {

using Part = CIcsRuleSplit::Part;
using Moment = CIcsTime::Moment;

} // namespace

CIcsMapping::Mapped CIcsMapping::fromVEvent(icalcomponent *ev, const CIcsTime::BadZones *badZones)
{
    return mapVEvent(ev, false, badZones);
}

// Maps an occurrence whose series cannot take it as an event of its own. A refused one comes back
// unchanged with its reason; otherwise the added reason rules out Exact, so the verdict is set to
// Approximated.
CIcsMapping::Mapped CIcsMapping::fromDetached(icalcomponent *ev, const QDate &original,
                                              const CIcsTime::BadZones *badZones)
{
    Mapped m = mapVEvent(ev, true, badZones);
    if (m.events.isEmpty())
        return m;
    // Occurrences of one series share its UID, so the original day is added behind a # to keep
    // them apart.
    for (IcsEvent &e : m.events)
        e.uid += QStringLiteral("#") + original.toString(QStringLiteral("yyyyMMdd"));
    m.reasons.prepend(tr("它所属的重复不在文件里，这一次作为单独的提醒导入"));
    m.verdict = Mapped::Approximated;
    return m;
}

// libical replaces a property value it cannot parse by an X-LIC-ERROR property holding a message.
// This collects those messages from the event and its alarms, but only for properties that bear on
// the times, the repeat or the status. *startLost tells a DTSTART that was unreadable from one
// that was never there.
QStringList CIcsMapping::parseNotes(icalcomponent *ev, bool *startLost)
{
    // Captures the property name from the wording of libical's message, such as DTSTART in "for
    // DTSTART property". A message worded otherwise captures nothing and is passed over.
    static const QRegularExpression about(QStringLiteral("\\b(?:for|in) ([A-Z][A-Z0-9-]*) property"));
    static const QStringList read = QStringLiteral("DTSTART DTEND DURATION RRULE RDATE EXDATE RECURRENCE-ID STATUS TRIGGER")
                                        .split(QLatin1Char(' '));
    *startLost = false;
    QStringList out;
    QList<icalcomponent *> parts{ev};
    for (icalcomponent *a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT))
        parts.append(a);
    for (icalcomponent *c : qAsConst(parts)) {
        for (icalproperty *p = icalcomponent_get_first_property(c, ICAL_XLICERROR_PROPERTY); p;
             p = icalcomponent_get_next_property(c, ICAL_XLICERROR_PROPERTY)) {
            const QString text = QString::fromUtf8(icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "");
            const QString name = about.match(text).captured(1);
            if (!read.contains(name))
                continue;
            // The rejected value is taken from behind the last colon of the message and cut to 40
            // characters, which keeps the note short.
            const int colon = text.lastIndexOf(QLatin1Char(':'));
            const QString value = colon < 0 ? QString() : text.mid(colon + 1).trimmed().left(40);
            const QString note = text.startsWith(QLatin1String("No value")) || value.isEmpty()
                                     ? tr("%1 没有值").arg(name)
                                     : tr("%1 的值“%2”读不出").arg(name, value);
            if (name == QLatin1String("DTSTART"))
                *startLost = true;
            // Two alarms with the same broken TRIGGER give one note, not two.
            if (!out.contains(note))
                out << note;
        }
    }
    return out;
}

// The common reader behind both kinds of import. asOverride lets a VEVENT with a RECURRENCE-ID
// through; otherwise it is refused, since it makes sense only together with its series. One VEVENT
// can give several events, because a repeat may need several parts and extra dates become events
// too.
CIcsMapping::Mapped CIcsMapping::mapVEvent(icalcomponent *ev, bool asOverride, const CIcsTime::BadZones *badZones)
{
    Mapped m;
    IcsEvent evt;
    evt.uid = QString::fromUtf8(icalcomponent_get_uid(ev) ? icalcomponent_get_uid(ev) : "");
    evt.title = QString::fromUtf8(icalcomponent_get_summary(ev) ? icalcomponent_get_summary(ev) : "");
    evt.content = QString::fromUtf8(icalcomponent_get_description(ev) ? icalcomponent_get_description(ev) : "");
    QStringList &reasons = m.reasons;
    // A refusal throws away the notes and events gathered so far, so a refused result carries just
    // its cause and no events.
    auto refuse = [&](const QString &why) {
        m.verdict = Mapped::Refused;
        m.reasons = QStringList{why};
        m.events.clear();
        return m;
    };

    if (!asOverride && icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY))
        return refuse(tr("单独改过的一次重复（RECURRENCE-ID）要和它的重复一起导入"));
    if (icalproperty *s = icalcomponent_get_first_property(ev, ICAL_STATUS_PROPERTY)) {
        if (icalproperty_get_status(s) == ICAL_STATUS_CANCELLED)
            return refuse(tr("事件已取消"));
    }

    bool startLost = false;
    const QStringList notes = parseNotes(ev, &startLost);
    icalproperty *dtstartProp = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
    // Tested before the missing DTSTART, so that the reason can quote the unreadable value. It
    // refuses the event even if a second DTSTART could be read.
    if (startLost)
        return refuse(notes.join(tr("；", "between two reasons")));
    if (!dtstartProp)
        return refuse(tr("没有开始时间（DTSTART）"));
    reasons += notes;
    // A zone named but not known is read as the device's time, and said;
    // a zone of the file that cannot be used refuses the event.
    auto zoneOk = [&](const Moment &at, const char *property) {
        // On false the caller must refuse with at.zoneNote. The note on an unknown zone holds the
        // property's name, so DTSTART and DTEND in the same zone give two notes, while ten EXDATEs
        // in it give one.
        if (at.badZone)
            return false;
        QString note;
        if (!at.unknownTzid.isEmpty())
            note = tr("%1 的时区“%2”本机不认识，按本机时间读").arg(QLatin1String(property), at.unknownTzid);
        else
            note = at.zoneNote;
        if (!note.isEmpty() && !reasons.contains(note))
            reasons << note;
        return true;
    };
    // This goes on from the get_first call for DTSTART above. libical keeps one property cursor
    // per component, so no other property walk over ev may come between the two calls.
    if (icalcomponent_get_next_property(ev, ICAL_DTSTART_PROPERTY))
        reasons << tr("有几个 DTSTART，用了第一个");
    const icaltimetype dtstart = icalproperty_get_dtstart(dtstartProp);
    const Moment start = CIcsTime::momentOf(ev, dtstartProp, dtstart, badZones);
    if (!zoneOk(start, "DTSTART"))
        return refuse(start.zoneNote);
    if (!start.valid)
        return refuse(tr("开始时间无效"));
    // Zones before 1900 keep the local mean time of their city: a time
    // would move by minutes on its way to the device.
    if (!start.isDate && start.zone && !CIcsTime::isDeviceZone(start.zone) && dtstart.year < 1900)
        return refuse(tr("开始时间早于 1900 年，换成本机时间会差几分钟"));
    // The store keeps whole minutes, as the event page enters them.
    if (start.local.time().second() != 0)
        reasons << tr("开始时间的秒数舍去了");
    evt.start = start.local.addSecs(-start.local.time().second());

    // The end: DTEND, else DURATION, else the start (a date: its day).
    QDateTime end = start.isDate ? start.local.addDays(1) : start.local;
    if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_DTEND_PROPERTY)) {
        const Moment e = CIcsTime::momentOf(ev, p, icalproperty_get_dtend(p), badZones);
        if (!zoneOk(e, "DTEND"))
            return refuse(e.zoneNote);
        // An invalid DTEND, or a date against a timed start and the reverse, is passed over, and
        // the default end set above stands.
        if (e.valid && e.isDate == start.isDate)
            end = e.local;
    } else if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(p);
        if (!icaldurationtype_is_bad_duration(d) && d.is_neg)
            return refuse(tr("DURATION 是负的（%1），结束会早于开始").arg(QString::fromLatin1(icaldurationtype_as_ical_string(d))));
        // For an all-day event the result is an exclusive end, just like DTEND: three days from 1
        // May give 4 May 00:00, which is turned into the last day below.
        if (!icaldurationtype_is_bad_duration(d))
            end = start.local.addSecs(icaldurationtype_as_int(d));
    }
    // The end loses its seconds like the start did, and before the comparison, so that both are
    // whole minutes when they are compared.
    end = end.addSecs(-end.time().second());
    if (end < evt.start) {
        reasons << tr("结束早于开始，按开始时间保存");
        end = evt.start;
    }
    if (start.isDate) {
        // The store keeps an all-day event from 00:00 to 23:59 of its last
        // day, with the all-day mark beside the row.
        evt.changes.allDay = true;
        // The end of a dated event is exclusive: a start on 3 May with an end on 6 May is kept
        // until 5 May 23:59. If the end is the start day itself, no day is taken off, or the event
        // would end before it began.
        end = QDateTime(end.date().addDays(end.date() > start.local.date() ? -1 : 0), QTime(23, 59), Qt::LocalTime);
    }
    evt.end = end;

    if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_LOCATION_PROPERTY)) {
        const QString location = QString::fromUtf8(icalproperty_get_location(p) ? icalproperty_get_location(p) : "");
        if (!location.isEmpty()) {
            // The place goes on a line of its own behind the description, or stands alone when
            // there is none.
            evt.content += (evt.content.isEmpty() ? QString() : QStringLiteral("\n")) + tr("地点：") + location;
            reasons << tr("地点写进了内容");
        }
    }
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), kTypeProperty) == 0) {
            bool ok = false;
            const int type = QByteArray(icalproperty_get_x(p)).trimmed().toInt(&ok);
            // Text that is no number, or a number outside 0 to 9, leaves the type as it was.
            if (ok && type >= 0 && type <= 9)
                evt.eventType = type;
        }
    }

    // The alert: the earliest VALARM, as minutes before the start.
    QList<int> leads;
    // Set when some alarm could not be kept at its exact time; the note is written after the loop,
    // when the lead finally chosen is known.
    bool leadApproximated = false;
    for (icalcomponent *a = icalcomponent_get_first_component(ev, ICAL_VALARM_COMPONENT); a;
         a = icalcomponent_get_next_component(ev, ICAL_VALARM_COMPONENT)) {
        icalproperty *t = icalcomponent_get_first_property(a, ICAL_TRIGGER_PROPERTY);
        if (!t)
            continue;
        const icaltriggertype trig = icalproperty_get_trigger(t);
        qint64 secondsBefore = 0;
        if (!icaltime_is_null_time(trig.time)) {
            const Moment at = CIcsTime::momentOf(ev, t, trig.time, badZones);
            if (!at.valid)
                continue;
            // Counted from the alarm to the start, so an alarm before the start is positive, as in
            // the branch below.
            secondsBefore = at.local.secsTo(evt.start);
        } else {
            secondsBefore = -qint64(icaldurationtype_as_int(trig.duration));
            icalparameter *rel = icalproperty_get_first_parameter(t, ICAL_RELATED_PARAMETER);
            // The offset counts from the end here, so the event's length is taken off. An alarm 30
            // minutes before the end of a one-hour event gives 1800 - 3600 = -1800, which is after
            // the start. This needs evt.end in its final form.
            if (rel && icalparameter_get_related(rel) == ICAL_RELATED_END)
                secondsBefore -= evt.start.secsTo(evt.end);
        }
        if (secondsBefore < 0 || secondsBefore % 60 != 0 || secondsBefore > qint64(kMaxLeadMinutes) * 60)
            leadApproximated = true;
        // Rounds up to whole minutes, so that the alert comes no later than asked: 90 seconds give
        // 149 / 60 = 2 minutes. An alarm after the start becomes 0, and one more than four weeks
        // ahead becomes 40320.
        leads.append(int(std::clamp<qint64>((secondsBefore + 59) / 60, 0, kMaxLeadMinutes)));
    }
    if (leads.isEmpty()) {
        evt.alertMins = kNoAlert;
        // If the store cannot hold the mark for no alert, the event alerts at its start and the
        // change is reported.
        if (!leadIsStorable(kNoAlert)) {
            evt.alertMins = 0;
            reasons << tr("不提醒暂时不能保存，改为准时提醒");
        }
    } else {
        // The largest lead is the earliest alarm: of 10 and 60 minutes, 60 is kept.
        evt.alertMins = *std::max_element(leads.begin(), leads.end());
        if (leads.size() > 1)
            reasons << tr("有 %n 个提醒，只保留了最早的一个（提前 %1 分钟）", "", leads.size()).arg(evt.alertMins);
        if (leadApproximated)
            reasons << tr("提醒时间不在开始之前的整分钟上，改为提前 %1 分钟").arg(evt.alertMins);
    }

    // The repeat.
    const CIcsRuleMapping::Read repeat = CIcsRuleMapping::read(ev, &evt, start, dtstart, badZones, &reasons);
    if (!repeat.refused.isEmpty())
        return refuse(repeat.refused);
    QList<Part> parts = repeat.parts;
    const bool heldWithEnd = repeat.heldWithEnd;

    // Extra dates are one-time events of their own, but for the dates of
    // the lunar series restored.
    const bool lunarRestored = repeat.lunarForm && heldWithEnd && parts.size() == 1 && CRepeatRule::isLunarKind(parts.first().kind);
    // The lunar rule as it runs from the event's start. A file that carries such a rule also lists
    // its dates as RDATE, and this is used to tell those dates from real extra ones.
    const CRepeatRule restored = lunarRestored ? CRepeatRule(parts.first().kind, evt.start.date(), evt.start.time())
                                               : CRepeatRule();
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        const Moment at = CIcsTime::momentOf(ev, p, r.time, badZones);
        if (!zoneOk(at, "RDATE"))
            return refuse(at.zoneNote);
        // The rule already yields this date, so keeping it would store the occurrence twice. A
        // date the rule does not fall on, or one at another time of day, is still kept as an extra
        // event.
        if (lunarRestored && at.valid && restored.baseOccursOn(at.local.date())
            && (at.isDate || at.local.time() == evt.start.time()))
            continue;
        // An all-day event's extra dates are days, whatever the RDATE's form.
        if (at.valid && !at.isDate && !start.isDate) {
            // Kind 0 marks a one-time part; the loop at the end clears its end and gives it no
            // skipped days.
            parts.append({0, at.local});
            reasons << tr("另加的日期（RDATE）%1 保存为单独的提醒").arg(when(at.local));
        } else if (at.valid) {
            // A bare date takes the event's own start time, which is 00:00 for an all-day event.
            parts.append({0, QDateTime(at.local.date(), evt.start.time(), Qt::LocalTime)});
            reasons << tr("另加的日期（RDATE）%1 保存为单独的提醒").arg(at.local.date().toString(Qt::ISODate));
        } else {
            reasons << tr("另加的日期（RDATE）无法读出，没有保存");
        }
        // Tested after each date and not after the loop, so a long list of dates is refused as
        // soon as it passes the limit.
        if (parts.size() > CIcsRuleSplit::kMaxZoneParts + CIcsRuleSplit::kMaxParts)
            return refuse(tr("另加的日期太多"));
    }
    // Skipped occurrences, by the device's day of their original start.
    QList<QDate> skipped;
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_EXDATE_PROPERTY)) {
        const Moment at = CIcsTime::momentOf(ev, p, icalproperty_get_exdate(p), badZones);
        if (!zoneOk(at, "EXDATE"))
            return refuse(at.zoneNote);
        if (at.valid)
            skipped.append(at.local.date());
        else
            reasons << tr("跳过的日期（EXDATE）无法读出，没有保存");
    }
    // With no rule to apply to, the end and the skipped days are cleared here, before evt is
    // copied into the parts.
    if (!heldWithEnd) {
        if (!skipped.isEmpty() || evt.changes.hasEnd())
            reasons << tr("没有重复，跳过的日期和结束也就不用了");
        evt.changes.until = QDate();
        evt.changes.count = 0;
        skipped.clear();
    }

    // The length is measured once and given to each part: an event from 09:00 to 10:30 has 5400
    // seconds, so a part starting at 14:00 ends at 15:30.
    const qint64 length = evt.start.secsTo(evt.end);
    for (int i = 0; i < parts.size(); ++i) {
        IcsEvent e = evt;
        e.repeatSet = parts[i].kind;
        e.start = parts[i].start.addSecs(-parts[i].start.time().second());
        e.end = e.start.addSecs(length);
        if (e.repeatSet == 0) {
            e.changes.until = QDate();
            e.changes.count = 0;
        } else {
            // A part with its own end replaces the one copied from evt; the others keep the end of
            // the whole series.
            if (parts[i].ownEnd) {
                e.changes.until = parts[i].until;
                e.changes.count = parts[i].count;
            }
            const CRepeatRule part(e.repeatSet, e.start.date(), e.start.time());
            // A skipped day is recorded only on the parts whose rule falls on it; a day that none
            // of them falls on is dropped.
            for (const QDate &day : qAsConst(skipped))
                if (part.baseOccursOn(day))
                    e.changes.addSkipped(day);
        }
        // The first part keeps the UID of the file and the following ones get #2, #3 and so on, so
        // they stay distinct. An empty UID stays empty.
        if (i > 0 && !e.uid.isEmpty())
            e.uid += QStringLiteral("#") + QString::number(i + 1);
        m.events.append(e);
    }
    m.verdict = reasons.isEmpty() ? Mapped::Exact : Mapped::Approximated;
    return m;
}

// Reads a VEVENT with a RECURRENCE-ID as a change to one occurrence of its series. False means it
// cannot be used and *why says so. On true *original is set, and either *cancelled is true and
// *change was not touched, or *change holds the new times, texts and lead.
bool CIcsMapping::overrideOf(icalcomponent *ev, QDate *original, SeriesOverride *change, bool *cancelled,
                             QString *why, QStringList *notes, const CIcsTime::BadZones *badZones)
{
    *cancelled = false;
    notes->clear();
    icalproperty *rid = icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY);
    if (!rid) {
        *why = tr("没有 RECURRENCE-ID");
        return false;
    }
    const Moment at = CIcsTime::momentOf(ev, rid, icalproperty_get_recurrenceid(rid), badZones);
    if (at.badZone) {
        *why = at.zoneNote;
        return false;
    }
    if (!at.unknownTzid.isEmpty())
        *notes << tr("%1 的时区“%2”本机不认识，按本机时间读").arg(QStringLiteral("RECURRENCE-ID"), at.unknownTzid);
    if (!at.valid) {
        *why = tr("改过的那一次（RECURRENCE-ID）日期无效");
        return false;
    }
    *original = at.local.date();
    // The store changes one occurrence at a time; the following ones keep
    // the series' own times.
    if (icalparameter *range = icalproperty_get_first_parameter(rid, ICAL_RANGE_PARAMETER)) {
        if (icalparameter_get_range(range) == ICAL_RANGE_THISANDFUTURE)
            *notes << tr("RANGE=THISANDFUTURE：只改了 %1 这一次，以后的各次没有改").arg(original->toString(Qt::ISODate));
    }
    if (icalproperty *s = icalcomponent_get_first_property(ev, ICAL_STATUS_PROPERTY)) {
        // This has to be answered before mapVEvent is called, which refuses a cancelled event;
        // here a cancellation is a valid result.
        if (icalproperty_get_status(s) == ICAL_STATUS_CANCELLED) {
            *cancelled = true;
            return true;
        }
    }
    // Passing true is needed because this event has a RECURRENCE-ID, which mapVEvent would
    // otherwise refuse.
    const Mapped m = mapVEvent(ev, true, badZones);
    if (m.events.isEmpty()) {
        *why = m.reasons.join(tr("；", "between two reasons"));
        return false;
    }
    // A change describes a single occurrence, so only the first event is taken, and its repeat and
    // type are not carried over.
    const IcsEvent &e = m.events.first();
    change->start = e.start;
    change->end = e.end;
    change->title = e.title;
    change->content = e.content;
    change->alertMins = e.alertMins;
    for (const QString &r : m.reasons)
        if (!notes->contains(r))
            *notes << r;
    return true;
}
