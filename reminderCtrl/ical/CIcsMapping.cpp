#include "CIcsMapping.h"

#include "CClock.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CIcsLunarRule.h"
#include "CIcsRuleSplit.h"
#include "CIcsTime.h"
#include "CRepeatRule.h"
#include "LunarDay.h"

#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

const char kTypeProperty[] = "X-REMINDERCTRL-TYPE";

// Leads beyond four weeks are no reminder a device would keep.
constexpr int kMaxLeadMinutes = 28 * 1440;

QByteArray toUtf8(const QString &s)
{
    return s.toUtf8();
}

// The end of a series as RRULE parts. RFC 5545 allows one of UNTIL and
// COUNT; the store ends at whichever comes first, so that one is written.
QString endPartOf(const IcsEvent &evt)
{
    const SeriesChanges &c = evt.changes;
    if (!c.hasEnd())
        return QString();
    bool byCount = c.count > 0;
    if (byCount && c.until.isValid()) {
        const CRepeatRule rule = CRepeatRule(evt.repeatSet, evt.start.date(), evt.start.time())
                                     .withChanges(QSharedPointer<const SeriesChanges>::create(c));
        byCount = rule.lastDay().isValid() && rule.lastDay() <= c.until;
    }
    if (byCount)
        return QStringLiteral(";COUNT=") + QString::number(c.count);
    if (c.allDay)
        return QStringLiteral(";UNTIL=") + c.until.toString(QStringLiteral("yyyyMMdd"));
    // An UNTIL beside a DTSTART with a zone is UTC: the last moment of the day.
    const QDateTime last(c.until, QTime(23, 59, 59), Qt::LocalTime);
    return QStringLiteral(";UNTIL=") + last.toUTC().toString(QStringLiteral("yyyyMMdd'T'hhmmss'Z'"));
}

QString when(const QDateTime &local)
{
    return local.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

QList<int> byList(const short *values, int size)
{
    QList<int> out;
    for (int i = 0; i < size && values[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i)
        out.append(values[i]);
    return out;
}

// The repeat's form beyond its kind (SeriesChanges) as RRULE parts, and
// back: exactly the rules the engine's forms give, from a DTSTART that is
// one of their days.
const char *const kDayNames[8] = {"", "MO", "TU", "WE", "TH", "FR", "SA", "SU"};

QString formPartOf(const SeriesChanges &c, int repeatSet)
{
    if (!c.hasForm() || repeatSet < CEvent::EVERY_DAY || repeatSet > CEvent::EVERY_YEAR)
        return QString();
    QString part;
    if (c.interval > 1)
        part += QStringLiteral(";INTERVAL=") + QString::number(c.interval);
    if (repeatSet == CEvent::EVERY_WEEK && c.weekdays) {
        QStringList names;
        for (int d = 1; d <= 7; ++d) {
            if (c.weekdays & (1 << d))
                names << QLatin1String(kDayNames[d]);
        }
        part += QStringLiteral(";BYDAY=") + names.join(QLatin1Char(','));
    } else if (repeatSet == CEvent::EVERY_MONTH && c.monthLastDay) {
        part += QStringLiteral(";BYMONTHDAY=-1");
    } else if (repeatSet == CEvent::EVERY_MONTH && c.monthWeek != 0) {
        for (int d = 1; d <= 7; ++d) {
            if (c.weekdays & (1 << d)) {
                part += QStringLiteral(";BYDAY=") + QString::number(c.monthWeek) + QLatin1String(kDayNames[d]);
                break;
            }
        }
    }
    return part;
}

// The store's kind and form of a Gregorian rule, when they give exactly its
// days; kind 0 when they do not.
int formOfRule(const icalrecurrencetype &rule, const QList<int> &byDay, const QList<int> &byMonthDay,
               const QList<int> &byMonth, bool otherBy, const QDate &start, SeriesChanges *form)
{
    if (!byMonth.isEmpty() || otherBy || rule.interval > CEvtSeries::kMaxInterval)
        return 0;
    SeriesChanges f;
    f.interval = qMax<int>(1, rule.interval);
    int kind = 0;
    auto iso = [](int d) {
        const int dow = int(icalrecurrencetype_day_day_of_week(short(d))); // 1 Sunday .. 7 Saturday
        return dow == 1 ? 7 : dow - 1;
    };
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        if (!byMonthDay.isEmpty())
            return 0;
        // Every 7n days is every n weeks; every day of some weekdays is a week of them.
        if (byDay.isEmpty() && f.interval % 7 != 0) {
            kind = CEvent::EVERY_DAY;
            break;
        }
        if (byDay.isEmpty())
            f.interval /= 7;
        else if (f.interval > 1)
            return 0;
        Q_FALLTHROUGH();
    case ICAL_WEEKLY_RECURRENCE:
        if (!byMonthDay.isEmpty())
            return 0;
        for (int d : byDay) {
            if (icalrecurrencetype_day_position(short(d)) != 0)
                return 0;
            f.weekdays |= 1 << iso(d);
        }
        kind = CEvent::EVERY_WEEK;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        // Every 12n months on the start's day is every n years.
        if (byDay.isEmpty() && byMonthDay.isEmpty() && f.interval % 12 == 0) {
            f.interval /= 12;
            kind = CEvent::EVERY_YEAR;
            break;
        }
        if (byDay.isEmpty() && byMonthDay.size() == 1 && byMonthDay.first() == -1) {
            f.monthLastDay = true;
        } else if (byMonthDay.isEmpty() && byDay.size() == 1) {
            const int position = icalrecurrencetype_day_position(short(byDay.first()));
            if (!((position >= 1 && position <= 5) || position == -1))
                return 0;
            f.monthWeek = position;
            f.weekdays = 1 << iso(byDay.first());
        } else if (!byDay.isEmpty() || byMonthDay.size() > 1
                   || (byMonthDay.size() == 1 && byMonthDay.first() != start.day())) {
            return 0;
        }
        kind = CEvent::EVERY_MONTH;
        break;
    case ICAL_YEARLY_RECURRENCE:
        kind = byDay.isEmpty() && byMonthDay.isEmpty() ? int(CEvent::EVERY_YEAR) : 0;
        break;
    default:
        return 0;
    }
    // A plain rule of a kind is the kind's own; a DTSTART off the form's
    // days is an occurrence the engine would add.
    if (kind == 0 || !f.hasForm())
        return 0;
    if ((f.weekdays && kind == CEvent::EVERY_WEEK && !(f.weekdays & (1 << start.dayOfWeek())))
        || (f.monthWeek != 0 && !(f.weekdays & (1 << start.dayOfWeek()))))
        return 0;
    if (f.monthWeek != 0 || f.monthLastDay) {
        // The start itself must be the month's candidate.
        const QDate last(start.year(), start.month(), start.daysInMonth());
        const bool ok = f.monthLastDay ? start == last
                        : f.monthWeek > 0 ? (start.day() - 1) / 7 + 1 == f.monthWeek
                                          : start.day() + 7 > start.daysInMonth();
        if (!ok)
            return 0;
    }
    form->interval = f.interval;
    form->weekdays = f.weekdays;
    form->monthWeek = f.monthWeek;
    form->monthLastDay = f.monthLastDay;
    return kind;
}

} // namespace

QString CIcsMapping::rruleOf(int repeatSet, const QDate &start)
{
    switch (repeatSet) {
    case 1: return QStringLiteral("FREQ=DAILY");
    case 2: return QStringLiteral("FREQ=WEEKLY");
    case 3: return QStringLiteral("FREQ=MONTHLY");
    case 4: return QStringLiteral("FREQ=YEARLY");
    default: break;
    }
    LunarDay lunar;
    if (!CRepeatRule::isLunarKind(repeatSet) || !LunarDay::of(start, lunar))
        return QString();
    // SKIP=BACKWARD is the store's rule for what a year or month lacks: a
    // leap month falls back to the regular month, day 30 to day 29.
    if (repeatSet == 5)
        return QStringLiteral("RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=%1;SKIP=BACKWARD").arg(lunar.day);
    return QStringLiteral("RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=%1%2;BYMONTHDAY=%3;SKIP=BACKWARD")
        .arg(lunar.month)
        .arg(lunar.leap ? QStringLiteral("L") : QString())
        .arg(lunar.day);
}

bool CIcsMapping::leadIsStorable(int minutes)
{
    // Leads without a code of their own (code -1) are read back from the
    // remind and start columns, which hold any lead that is not negative;
    // a negative lead needs a code of its own.
    return minutes >= 0 || CEvtRecord::codeOfMinutes(minutes) != -1;
}

icalcomponent *CIcsMapping::toVEvent(const IcsEvent &evt, const QDateTime &stamp, Form form)
{
    icalcomponent *ev = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(ev, icalproperty_new_uid(toUtf8(evt.uid).constData()));
    icaltimetype st = CIcsTime::wallTime(stamp.toUTC());
    st.zone = icaltimezone_get_utc_timezone();
    icalcomponent_add_property(ev, icalproperty_new_dtstamp(st));
    const bool allDay = evt.changes.allDay;
    icalcomponent_add_property(ev, CIcsTime::property(ICAL_DTSTART_PROPERTY, evt.start, allDay));
    // DTEND must lie after DTSTART; without it a timed event lasts no time.
    // An all-day event's DTEND is the day after its last.
    if (allDay) {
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
    const QString rule = rruleOf(evt.repeatSet, evt.start.date());
    if (!rule.isEmpty()) {
        const QString value = rule + formPartOf(evt.changes, evt.repeatSet) + endPartOf(evt);
        if (form == Form::OtherCalendars && CRepeatRule::isLunarKind(evt.repeatSet)) {
            icalcomponent_add_property(ev, CIcsLunarRule::property(toUtf8(value)));
            // Its days, the skipped ones too (EXDATE takes them out), to
            // the end of the series or kYearsOfDates years from now.
            SeriesChanges end;
            end.until = evt.changes.until;
            end.count = evt.changes.count;
            const CRepeatRule series = CRepeatRule(evt.repeatSet, evt.start.date(), evt.start.time())
                                           .withChanges(QSharedPointer<const SeriesChanges>::create(end));
            const QDate horizon = std::max(CClock::now().date(), evt.start.date()).addYears(kYearsOfDates);
            series.forEachDayBetween(evt.start.date().addDays(1), horizon, [&](const QDate &day) {
                icalcomponent_add_property(
                    ev, CIcsTime::property(ICAL_RDATE_PROPERTY, day, evt.start.time(), allDay));
            });
        } else {
            // The value alone through libical's rule reader, not its parser.
            icalrecurrencetype r = icalrecurrencetype_from_string(toUtf8(value).constData());
            if (r.freq != ICAL_NO_RECURRENCE)
                icalcomponent_add_property(ev, icalproperty_new_rrule(r));
            // The property keeps a copy of the scale's name.
            icalmemory_free_buffer(r.rscale);
            icalerror_clear_errno();
        }
        for (const QDate &day : evt.changes.skipped)
            icalcomponent_add_property(
                ev, CIcsTime::property(ICAL_EXDATE_PROPERTY, day, evt.start.time(), allDay));
    }
    if (evt.eventType != 0) {
        icalproperty *p = icalproperty_new_x(QByteArray::number(evt.eventType).constData());
        icalproperty_set_x_name(p, kTypeProperty);
        icalcomponent_add_property(ev, p);
    }
    if (evt.alertMins >= 0) {
        icalcomponent *alarm = icalcomponent_new(ICAL_VALARM_COMPONENT);
        icalcomponent_add_property(alarm, icalproperty_new_action(ICAL_ACTION_DISPLAY));
        // DISPLAY needs a DESCRIPTION with a value.
        const QString text = evt.title.isEmpty() ? tr("提醒", "the alarm text of an untitled event") : evt.title;
        icalcomponent_add_property(alarm, icalproperty_new_description(toUtf8(text).constData()));
        icaltriggertype trigger;
        trigger.time = icaltime_null_time();
        trigger.duration = icaldurationtype_from_int(-std::min(evt.alertMins, kMaxLeadMinutes) * 60);
        icalcomponent_add_property(alarm, icalproperty_new_trigger(trigger));
        icalcomponent_add_component(ev, alarm);
    }
    return ev;
}

icalcomponent *CIcsMapping::toOverride(const IcsEvent &evt, const QDate &original, const SeriesOverride &change,
                                       const QDateTime &stamp, Form form)
{
    IcsEvent one = evt;
    one.start = change.start;
    one.end = change.end;
    one.title = change.title;
    one.content = change.content;
    one.alertMins = change.alertMins;
    one.repeatSet = 0;
    one.changes = SeriesChanges();
    one.changes.allDay = evt.changes.allDay && change.start.time() == QTime(0, 0);
    icalcomponent *ev = toVEvent(one, stamp, form);
    icalcomponent_add_property(ev, CIcsTime::property(ICAL_RECURRENCEID_PROPERTY,
                                                QDateTime(original, evt.start.time(), Qt::LocalTime),
                                                evt.changes.allDay));
    return ev;
}

namespace {

using Part = CIcsRuleSplit::Part;
using Moment = CIcsTime::Moment;

QString ruleText(icalproperty *rrule)
{
    return QString::fromUtf8(icalproperty_get_value_as_string(rrule));
}

} // namespace

CIcsMapping::Mapped CIcsMapping::fromVEvent(icalcomponent *ev, const CIcsTime::BadZones *badZones)
{
    return mapVEvent(ev, false, badZones);
}

CIcsMapping::Mapped CIcsMapping::fromDetached(icalcomponent *ev, const QDate &original,
                                              const CIcsTime::BadZones *badZones)
{
    Mapped m = mapVEvent(ev, true, badZones);
    if (m.events.isEmpty())
        return m;
    for (IcsEvent &e : m.events)
        e.uid += QStringLiteral("#") + original.toString(QStringLiteral("yyyyMMdd"));
    m.reasons.prepend(tr("它所属的重复不在文件里，这一次作为单独的提醒导入"));
    m.verdict = Mapped::Approximated;
    return m;
}

QStringList CIcsMapping::parseNotes(icalcomponent *ev, bool *startLost)
{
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
            const int colon = text.lastIndexOf(QLatin1Char(':'));
            const QString value = colon < 0 ? QString() : text.mid(colon + 1).trimmed().left(40);
            const QString note = text.startsWith(QLatin1String("No value")) || value.isEmpty()
                                     ? tr("%1 没有值").arg(name)
                                     : tr("%1 的值“%2”读不出").arg(name, value);
            if (name == QLatin1String("DTSTART"))
                *startLost = true;
            if (!out.contains(note))
                out << note;
        }
    }
    return out;
}

CIcsMapping::Mapped CIcsMapping::mapVEvent(icalcomponent *ev, bool asOverride, const CIcsTime::BadZones *badZones)
{
    Mapped m;
    IcsEvent evt;
    evt.uid = QString::fromUtf8(icalcomponent_get_uid(ev) ? icalcomponent_get_uid(ev) : "");
    evt.title = QString::fromUtf8(icalcomponent_get_summary(ev) ? icalcomponent_get_summary(ev) : "");
    evt.content = QString::fromUtf8(icalcomponent_get_description(ev) ? icalcomponent_get_description(ev) : "");
    QStringList &reasons = m.reasons;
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
    if (startLost)
        return refuse(notes.join(tr("；", "between two reasons")));
    if (!dtstartProp)
        return refuse(tr("没有开始时间（DTSTART）"));
    reasons += notes;
    // A zone named but not known is read as the device's time, and said;
    // a zone of the file that cannot be used refuses the event.
    auto zoneOk = [&](const Moment &at, const char *property) {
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
        if (e.valid && e.isDate == start.isDate)
            end = e.local;
    } else if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_DURATION_PROPERTY)) {
        const icaldurationtype d = icalproperty_get_duration(p);
        if (!icaldurationtype_is_bad_duration(d) && d.is_neg)
            return refuse(tr("DURATION 是负的（%1），结束会早于开始").arg(QString::fromLatin1(icaldurationtype_as_ical_string(d))));
        if (!icaldurationtype_is_bad_duration(d))
            end = start.local.addSecs(icaldurationtype_as_int(d));
    }
    end = end.addSecs(-end.time().second());
    if (end < evt.start) {
        reasons << tr("结束早于开始，按开始时间保存");
        end = evt.start;
    }
    if (start.isDate) {
        // The store keeps an all-day event from 00:00 to 23:59 of its last
        // day, with the all-day mark beside the row.
        evt.changes.allDay = true;
        end = QDateTime(end.date().addDays(end.date() > start.local.date() ? -1 : 0), QTime(23, 59), Qt::LocalTime);
    }
    evt.end = end;

    if (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_LOCATION_PROPERTY)) {
        const QString location = QString::fromUtf8(icalproperty_get_location(p) ? icalproperty_get_location(p) : "");
        if (!location.isEmpty()) {
            evt.content += (evt.content.isEmpty() ? QString() : QStringLiteral("\n")) + tr("地点：") + location;
            reasons << tr("地点写进了内容");
        }
    }
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY)) {
        if (qstrcmp(icalproperty_get_x_name(p), kTypeProperty) == 0) {
            bool ok = false;
            const int type = QByteArray(icalproperty_get_x(p)).trimmed().toInt(&ok);
            if (ok && type >= 0 && type <= 9)
                evt.eventType = type;
        }
    }

    // The alert: the earliest VALARM, as minutes before the start.
    QList<int> leads;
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
            secondsBefore = at.local.secsTo(evt.start);
        } else {
            secondsBefore = -qint64(icaldurationtype_as_int(trig.duration));
            icalparameter *rel = icalproperty_get_first_parameter(t, ICAL_RELATED_PARAMETER);
            if (rel && icalparameter_get_related(rel) == ICAL_RELATED_END)
                secondsBefore -= evt.start.secsTo(evt.end);
        }
        if (secondsBefore < 0 || secondsBefore % 60 != 0 || secondsBefore > qint64(kMaxLeadMinutes) * 60)
            leadApproximated = true;
        leads.append(int(std::clamp<qint64>((secondsBefore + 59) / 60, 0, kMaxLeadMinutes)));
    }
    if (leads.isEmpty()) {
        evt.alertMins = kNoAlert;
        if (!leadIsStorable(kNoAlert)) {
            evt.alertMins = 0;
            reasons << tr("不提醒暂时不能保存，改为准时提醒");
        }
    } else {
        evt.alertMins = *std::max_element(leads.begin(), leads.end());
        if (leads.size() > 1)
            reasons << tr("有 %n 个提醒，只保留了最早的一个（提前 %1 分钟）", "", leads.size()).arg(evt.alertMins);
        if (leadApproximated)
            reasons << tr("提醒时间不在开始之前的整分钟上，改为提前 %1 分钟").arg(evt.alertMins);
    }

    // The repeat.
    QList<Part> parts{{0, evt.start}};
    bool heldWithEnd = false; // the rule's end and skips go with its parts
    icalproperty *rrule = icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
    // A lunar series written for other calendars: its exact rule beside
    // its dates, which are then that rule's.
    std::unique_ptr<icalproperty, void (*)(icalproperty *)> lunarRule(nullptr, icalproperty_free);
    if (!rrule) {
        lunarRule.reset(CIcsLunarRule::ruleOf(ev));
        rrule = lunarRule.get();
    }
    if (rrule && icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY))
        reasons << tr("有几条重复规则，只用了第一条");
    if (rrule) {
        const icalrecurrencetype rule = icalproperty_get_rrule(rrule);
        const QString rscale = QString::fromLatin1(rule.rscale ? rule.rscale : "").toUpper();
        const QList<int> byDay = byList(rule.by_day, ICAL_BY_DAY_SIZE);
        const QList<int> byMonthDay = byList(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
        const QList<int> byMonth = byList(rule.by_month, ICAL_BY_MONTH_SIZE);
        const bool otherBy = !byList(rule.by_second, ICAL_BY_SECOND_SIZE).isEmpty()
                             || !byList(rule.by_minute, ICAL_BY_MINUTE_SIZE).isEmpty()
                             || !byList(rule.by_hour, ICAL_BY_HOUR_SIZE).isEmpty()
                             || !byList(rule.by_year_day, ICAL_BY_YEARDAY_SIZE).isEmpty()
                             || !byList(rule.by_week_no, ICAL_BY_WEEKNO_SIZE).isEmpty()
                             || !byList(rule.by_set_pos, ICAL_BY_SETPOS_SIZE).isEmpty();
        const QString once = tr("重复规则 %1 本机存不下，只保存了第一次").arg(ruleText(rrule));
        // The end: UNTIL as the last day whose occurrence is not after it.
        QDate until;
        if (!icaltime_is_null_time(rule.until)) {
            const Moment u = CIcsTime::momentOf(ev, rrule, rule.until, badZones);
            if (u.valid) {
                until = u.local.date();
                if (!u.isDate && !start.isDate && u.local.time() < evt.start.time())
                    until = until.addDays(-1);
            }
        }
        evt.changes.until = until;
        evt.changes.count = rule.count > 1 ? rule.count : 0;

        if (rule.count == 1) {
            // one occurrence: a one-time event exactly
        } else if (rscale == QLatin1String("CHINESE")) {
            // The store's lunar kinds: the lunar day of the start, in every
            // lunar month or in the start's lunar month every year.
            LunarDay lunar;
            if (!LunarDay::of(evt.start.date(), lunar))
                return refuse(tr("农历重复的开始 %1 不在 1901-12-19 到 2079-02-01 之间")
                                  .arg(evt.start.date().toString(Qt::ISODate)));
            const bool yearly = rule.freq == ICAL_YEARLY_RECURRENCE;
            const bool monthly = rule.freq == ICAL_MONTHLY_RECURRENCE;
            const bool plain = rule.interval <= 1 && byDay.isEmpty() && !otherBy && byMonthDay.size() <= 1
                               && (yearly ? byMonth.size() <= 1 : byMonth.isEmpty());
            const int day = byMonthDay.isEmpty() ? lunar.day : byMonthDay.first();
            const int month = byMonth.isEmpty() ? lunar.month : icalrecurrencetype_month_month(short(byMonth.first()));
            const bool leap = byMonth.isEmpty() ? lunar.leap : icalrecurrencetype_month_is_leap(short(byMonth.first()));
            const bool onStart = day == lunar.day && (!yearly || (month == lunar.month && leap == lunar.leap));
            if ((yearly || monthly) && plain && onStart) {
                parts = {{yearly ? int(CEvent::EVERY_LUNAR_YEAR) : int(CEvent::EVERY_LUNAR_MONTH),
                          evt.start}};
                heldWithEnd = true;
                if ((day == 30 || (yearly && leap)) && rule.skip != ICAL_SKIP_BACKWARD)
                    reasons << tr("缺这一天（闰月、三十）的年月本机提前到平月或二十九，不像 SKIP=%1 那样")
                                   .arg(QString::fromLatin1(icalrecur_skip_to_string(rule.skip)));
            } else {
                reasons << (onStart ? once : tr("农历规则与开始日不符，只保存了第一次"));
            }
        } else if (!rscale.isEmpty() && rscale != QLatin1String("GREGORIAN")) {
            return refuse(tr("本机没有 %1 历法的重复").arg(rscale));
        } else if (const int kind = CIcsRuleSplit::steadyOffset(dtstart, start.isDate ? nullptr : start.zone)
                                        ? formOfRule(rule, byDay, byMonthDay, byMonth, otherBy, evt.start.date(),
                                                     &evt.changes)
                                        : 0) {
            // A form of the store's, from a zone whose clock keeps its
            // distance to the device's: held exactly.
            parts = {{kind, evt.start}};
            heldWithEnd = true;
        } else {
            // Only rules that the store's kinds could hold are expanded:
            // an expansion is bounded only by libical, which can take
            // minutes over a rule that has no instance at all.
            bool positiveDays = std::all_of(byDay.begin(), byDay.end(), [](int d) {
                return icalrecurrencetype_day_position(short(d)) == 0;
            });
            bool positiveMonthDays = std::all_of(byMonthDay.begin(), byMonthDay.end(), [](int d) { return d > 0; });
            bool expandable = false;
            switch (rule.freq) {
            case ICAL_HOURLY_RECURRENCE:
                expandable = byDay.isEmpty() && byMonthDay.isEmpty() && byMonth.isEmpty() && !otherBy;
                break;
            case ICAL_DAILY_RECURRENCE:
            case ICAL_WEEKLY_RECURRENCE:
                expandable = positiveDays && byMonthDay.isEmpty() && byMonth.isEmpty() && !otherBy;
                break;
            case ICAL_MONTHLY_RECURRENCE:
                expandable = byDay.isEmpty() && positiveMonthDays && byMonth.isEmpty() && !otherBy;
                break;
            case ICAL_YEARLY_RECURRENCE:
                expandable = byDay.isEmpty() && positiveMonthDays && !otherBy;
                break;
            default:
                break;
            }
            CIcsRuleSplit::Result split;
            bool held = false;
            icaltimezone *zone = start.isDate ? nullptr : start.zone;
            const CIcsRuleSplit::End end{evt.changes.until, evt.changes.count};
            if (expandable) {
                held = CIcsRuleSplit::splitPlain(rule, dtstart, zone, evt.start, end, split);
                if (!held)
                    held = CIcsRuleSplit::split(CIcsRuleSplit::expand(rule, dtstart, zone), end, split);
            }
            if (held) {
                parts = split.parts;
                reasons += split.reasons;
                // DTSTART is an occurrence whether or not the rule yields it.
                if (!std::any_of(parts.begin(), parts.end(), [&](const Part &p) { return p.start == evt.start; })) {
                    const QList<QDateTime> own = CIcsRuleSplit::storeOccurrences(parts, evt.start, evt.start);
                    if (own.isEmpty())
                        parts.prepend({0, evt.start});
                }
                if (parts.size() > 1)
                    reasons << tr("重复规则 %1 拆成了 %n 个提醒（%2）", "", parts.size())
                                   .arg(ruleText(rrule), CIcsRuleSplit::kindsOf(parts));
                heldWithEnd = true;
            } else {
                reasons << once;
            }
        }
    }

    // Extra dates are one-time events of their own, but for the dates of
    // the lunar series restored.
    const bool lunarRestored = lunarRule && heldWithEnd && parts.size() == 1 && CRepeatRule::isLunarKind(parts.first().kind);
    const CRepeatRule restored = lunarRestored ? CRepeatRule(parts.first().kind, evt.start.date(), evt.start.time())
                                               : CRepeatRule();
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype r = icalproperty_get_rdate(p);
        const Moment at = CIcsTime::momentOf(ev, p, r.time, badZones);
        if (!zoneOk(at, "RDATE"))
            return refuse(at.zoneNote);
        if (lunarRestored && at.valid && restored.baseOccursOn(at.local.date())
            && (at.isDate || at.local.time() == evt.start.time()))
            continue;
        // An all-day event's extra dates are days, whatever the RDATE's form.
        if (at.valid && !at.isDate && !start.isDate) {
            parts.append({0, at.local});
            reasons << tr("另加的日期（RDATE）%1 保存为单独的提醒").arg(when(at.local));
        } else if (at.valid) {
            parts.append({0, QDateTime(at.local.date(), evt.start.time(), Qt::LocalTime)});
            reasons << tr("另加的日期（RDATE）%1 保存为单独的提醒").arg(at.local.date().toString(Qt::ISODate));
        } else {
            reasons << tr("另加的日期（RDATE）无法读出，没有保存");
        }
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
    if (!heldWithEnd) {
        if (!skipped.isEmpty() || evt.changes.hasEnd())
            reasons << tr("没有重复，跳过的日期和结束也就不用了");
        evt.changes.until = QDate();
        evt.changes.count = 0;
        skipped.clear();
    }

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
            if (parts[i].ownEnd) {
                e.changes.until = parts[i].until;
                e.changes.count = parts[i].count;
            }
            const CRepeatRule part(e.repeatSet, e.start.date(), e.start.time());
            for (const QDate &day : qAsConst(skipped))
                if (part.baseOccursOn(day))
                    e.changes.addSkipped(day);
        }
        if (i > 0 && !e.uid.isEmpty())
            e.uid += QStringLiteral("#") + QString::number(i + 1);
        m.events.append(e);
    }
    m.verdict = reasons.isEmpty() ? Mapped::Exact : Mapped::Approximated;
    return m;
}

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
        if (icalproperty_get_status(s) == ICAL_STATUS_CANCELLED) {
            *cancelled = true;
            return true;
        }
    }
    const Mapped m = mapVEvent(ev, true, badZones);
    if (m.events.isEmpty()) {
        *why = m.reasons.join(tr("；", "between two reasons"));
        return false;
    }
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
