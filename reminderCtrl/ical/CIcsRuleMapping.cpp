#include "CIcsRuleMapping.h"

#include "CClock.h"
#include "CEvent.h"
#include "CEvtSeries.h"
#include "CIcsLunarRule.h"
#include "CRepeatRule.h"
#include "LunarDay.h"

#include <algorithm>
#include <memory>

namespace {

using Part = CIcsRuleSplit::Part;
using Moment = CIcsTime::Moment;

QByteArray toUtf8(const QString &s)
{
    return s.toUtf8();
}

QString ruleText(icalproperty *rrule)
{
    return QString::fromUtf8(icalproperty_get_value_as_string(rrule));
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

QString CIcsRuleMapping::rruleOf(int repeatSet, const QDate &start)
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

void CIcsRuleMapping::addTo(icalcomponent *ev, const IcsEvent &evt, CIcsMapping::Form form)
{
    const bool allDay = evt.changes.allDay;
    const QString rule = rruleOf(evt.repeatSet, evt.start.date());
    if (!rule.isEmpty()) {
        const QString value = rule + formPartOf(evt.changes, evt.repeatSet) + endPartOf(evt);
        if (form == CIcsMapping::Form::OtherCalendars && CRepeatRule::isLunarKind(evt.repeatSet)) {
            icalcomponent_add_property(ev, CIcsLunarRule::property(toUtf8(value)));
            // Its days, the skipped ones too (EXDATE takes them out), to
            // the end of the series or CIcsMapping::kYearsOfDates years from now.
            SeriesChanges end;
            end.until = evt.changes.until;
            end.count = evt.changes.count;
            const CRepeatRule series = CRepeatRule(evt.repeatSet, evt.start.date(), evt.start.time())
                                           .withChanges(QSharedPointer<const SeriesChanges>::create(end));
            const QDate horizon = std::max(CClock::now().date(), evt.start.date()).addYears(CIcsMapping::kYearsOfDates);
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
}

CIcsRuleMapping::Read CIcsRuleMapping::read(icalcomponent *ev, IcsEvent *event, const CIcsTime::Moment &start,
                                            const icaltimetype &dtstart, const CIcsTime::BadZones *badZones,
                                            QStringList *out)
{
    IcsEvent &evt = *event;
    QStringList &reasons = *out;
    Read result;
    auto refuse = [&](const QString &why) {
        result.refused = why;
        return result;
    };
    QList<Part> &parts = result.parts;
    parts = {{0, evt.start}};
    bool &heldWithEnd = result.heldWithEnd;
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

    result.lunarForm = bool(lunarRule);
    return result;
}
