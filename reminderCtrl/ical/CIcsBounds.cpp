/*
 * Estimates by arithmetic, without expanding anything, how much work the recurrence rules of an
 * iCalendar tree would take, and words a message for the first limit passed. check() goes through
 * the events and time zones of each calendar and hands each rule to walkOf(). That combines three
 * answers: how surely a period gives an instance, how many it can give, and how many periods lie
 * in range. Steps and instances add up over the whole file, so many modest rules can also pass a
 * limit.
 */
#include "CIcsBounds.h"

#include "CIcsRuleSplit.h"

#include <QDate>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// Stands for "no limit". Small enough that seven times it still fits in qint64, which walkOf()
// needs, and exact as a double.
constexpr qint64 kHuge = qint64(1) << 50;

// Coarseness of a frequency or of the unit a BY part names.
enum Unit { Second, Minute, Hour, Day, Week, Month, Year };

// The enumerators run from fine to coarse, and the comparisons below depend on that order. A value
// not listed here counts as yearly.
Unit unitOf(icalrecurrencetype_frequency f)
{
    switch (f) {
    case ICAL_SECONDLY_RECURRENCE: return Second;
    case ICAL_MINUTELY_RECURRENCE: return Minute;
    case ICAL_HOURLY_RECURRENCE: return Hour;
    case ICAL_DAILY_RECURRENCE: return Day;
    case ICAL_WEEKLY_RECURRENCE: return Week;
    case ICAL_MONTHLY_RECURRENCE: return Month;
    default: return Year;
    }
}

// libical ends a BY list with ICAL_RECURRENCE_ARRAY_MAX; the bound stops the scan in a list filled
// to its last slot.
int sizeOf(const short *list, int max)
{
    int n = 0;
    while (n < max && list[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// Lengths of the BY lists, 0 for a part the rule does not have. dayPositions holds the ordinal of
// each BYDAY entry: 0 for MO, 2 for 2MO, -1 for -1FR.
struct ByParts {
    int second, minute, hour, day, monthDay, yearDay, weekNo, month, setPos;
    QList<int> dayPositions;
};

ByParts partsOf(const icalrecurrencetype &r)
{
    ByParts b{};
    b.second = sizeOf(r.by_second, ICAL_BY_SECOND_SIZE);
    b.minute = sizeOf(r.by_minute, ICAL_BY_MINUTE_SIZE);
    b.hour = sizeOf(r.by_hour, ICAL_BY_HOUR_SIZE);
    b.day = sizeOf(r.by_day, ICAL_BY_DAY_SIZE);
    b.monthDay = sizeOf(r.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    b.yearDay = sizeOf(r.by_year_day, ICAL_BY_YEARDAY_SIZE);
    b.weekNo = sizeOf(r.by_week_no, ICAL_BY_WEEKNO_SIZE);
    b.month = sizeOf(r.by_month, ICAL_BY_MONTH_SIZE);
    b.setPos = sizeOf(r.by_set_pos, ICAL_BY_SETPOS_SIZE);
    for (int i = 0; i < b.day; ++i)
        b.dayPositions.append(icalrecurrencetype_day_position(r.by_day[i]));
    return b;
}

// Whether some period of the walk may give no instance, so that the walk
// can go on to kLastYear looking for one. Rules that give one in every
// period (or, for weekdays of a daily rule, in every seven) are not.
enum class Density { EveryPeriod, EverySeventh, Sparse };

Density densityOf(const icalrecurrencetype &r, const ByParts &b)
{
    // A set position may ask for more entries than a period has, so no period is certain to give
    // one.
    if (b.setPos > 0)
        return Density::Sparse;
    const Unit f = unitOf(r.freq);
    // A part as coarse as the frequency or coarser filters periods out; a finer one only adds
    // instances within a period. In an hourly rule BYHOUR=9 skips hours, while BYMINUTE=0,30 gives
    // two instances in each.
    const auto limits = [f](int n, Unit u) { return n > 0 && u >= f; };
    switch (f) {
    case Second:
    case Minute:
    case Hour:
        return limits(b.second, Second) || limits(b.minute, Minute) || limits(b.hour, Hour) || b.day || b.monthDay
                       || b.yearDay || b.weekNo || b.month
                   ? Density::Sparse
                   : Density::EveryPeriod;
    case Day: {
        if (b.monthDay || b.yearDay || b.weekNo || b.month)
            return Density::Sparse;
        if (b.day == 0)
            return Density::EveryPeriod;
        const bool plainDays = std::all_of(b.dayPositions.begin(), b.dayPositions.end(), [](int p) { return p == 0; });
        // A step that shares no factor with 7 meets every weekday within seven periods: INTERVAL=2
        // from a Monday gives Mon, Wed, Fri, Sun, Tue, Thu, Sat. INTERVAL=7 stays on one weekday
        // and may never match.
        return plainDays && std::gcd(std::max(1, int(r.interval)), 7) == 1 ? Density::EverySeventh : Density::Sparse;
    }
    case Week:
        // BYDAY is left out because it picks days inside the week, and every week has them all.
        return b.month || b.monthDay || b.yearDay || b.weekNo ? Density::Sparse : Density::EveryPeriod;
    case Month: {
        if (b.month || b.yearDay || b.weekNo)
            return Density::Sparse;
        bool every = true;
        // Every month has days 1 to 28, counted from either end; one entry beyond that is enough
        // to call the rule sparse, which errs towards more steps.
        for (int i = 0; i < b.monthDay; ++i)
            every = every && std::abs(int(r.by_month_day[i])) <= 28;
        // Each weekday comes at least four times in a month, but a fifth is not certain.
        for (int p : b.dayPositions)
            every = every && std::abs(p) <= 4;
        // Both together meet only on some days.
        return every && !(b.monthDay && b.day) ? Density::EveryPeriod : Density::Sparse;
    }
    default:
        // At most some 560 periods to kLastYear: no need to tell.
        return b.second || b.minute || b.hour || b.day || b.monthDay || b.yearDay || b.weekNo || b.month
                   ? Density::Sparse
                   : Density::EveryPeriod;
    }
}

// Instances one period can give, at most.
qint64 perPeriod(const icalrecurrencetype &r, const ByParts &b)
{
    const Unit f = unitOf(r.freq);
    qint64 days = 1;
    // Only the first day part present, in this order, sets the number of days. Another part beside
    // it is not multiplied in, and the result is cut to the days a period can have.
    if (f == Year) {
        if (b.yearDay)
            days = b.yearDay;
        else if (b.weekNo)
            days = qint64(b.weekNo) * 7;
        else if (b.monthDay)
            days = qint64(b.month ? b.month : 12) * b.monthDay;
        else if (b.day) {
            days = 0;
            // An ordinal entry gives one day per listed month, or one in the year; a plain weekday
            // gives up to 5 per month or 53 a year. BYMONTH=3,6 with BYDAY=MO,1TU gives 10 + 2 =
            // 12.
            for (int p : b.dayPositions)
                days += p != 0 ? (b.month ? b.month : 1) : (b.month ? 5 * b.month : 53);
        } else if (b.month)
            days = b.month;
        days = std::min<qint64>(days, 366);
    } else if (f == Month) {
        if (b.monthDay)
            days = b.monthDay;
        else if (b.day) {
            days = 0;
            for (int p : b.dayPositions)
                days += p != 0 ? 1 : 5;
        }
        days = std::min<qint64>(days, 31);
    } else if (f == Week && b.day) {
        days = std::min(b.day, 7);
    }
    // Time parts finer than the frequency multiply: a daily rule with BYHOUR=9,17 and
    // BYMINUTE=0,30 gives 1 * 2 * 2 = 4. Those that are not finer filter instead and count as 1.
    const qint64 hours = f >= Day && b.hour ? b.hour : 1;
    const qint64 minutes = f >= Hour && b.minute ? b.minute : 1;
    const qint64 seconds = f >= Minute && b.second ? b.second : 1;
    qint64 n = days * hours * minutes * seconds;
    // Each set position picks at most one instance of the period.
    if (b.setPos)
        n = std::min<qint64>(n, b.setPos);
    return std::max<qint64>(n, 1);
}

// Whole periods of the rule from 'from' to the end of the day 'to'.
qint64 periodsBetween(const icalrecurrencetype &r, const icaltimetype &from, const QDate &to)
{
    // Fields are forced into range so that QDate gets a real date: 31 April becomes 30 April.
    const int year = std::clamp(from.year, 1, CIcsBounds::kLastYear);
    const QDate start(year, std::clamp(from.month, 1, 12), 1);
    const QDate first = start.addDays(std::clamp(from.day, 1, start.daysInMonth()) - 1);
    // An end that is missing or before the start leaves no periods, hence no steps.
    if (!to.isValid() || to < first)
        return 0;
    const double interval = std::max(1, int(r.interval));
    const double days = double(first.daysTo(to)) + 1;
    double n = 0;
    switch (unitOf(r.freq)) {
    case Second: n = days * 86400; break;
    case Minute: n = days * 1440; break;
    case Hour: n = days * 24; break;
    case Day: n = days; break;
    case Week: n = days / 7; break;
    case Month: n = double(to.year() - first.year()) * 12 + (to.month() - first.month()) + 1; break;
    default: n = double(to.year() - first.year()) + 1; break;
    }
    // The extra period covers a started one, so the count is rather too high than too low: every
    // second day from 1 to 10 January gives 10 / 2 + 1 = 6, where 5 occur.
    n = n / interval + 1;
    return n >= double(kHuge) ? kHuge : qint64(n);
}

// A null time becomes an invalid date, which callers read as "not given"; other values are forced
// into range as in periodsBetween().
QDate dayOf(const icaltimetype &t)
{
    if (icaltime_is_null_time(t))
        return QDate();
    const QDate d(std::clamp(t.year, 1, CIcsBounds::kLastYear), std::clamp(t.month, 1, 12), 1);
    return d.addDays(std::clamp(t.day, 1, d.daysInMonth()) - 1);
}

QString ruleText(const icalrecurrencetype &rule)
{
    icalrecurrencetype copy = rule;
    // This variant returns a buffer the caller owns, so the text is copied into a QString before
    // the buffer is freed. The rule is copied first because the call takes a non-const pointer.
    char *text = icalrecurrencetype_as_string_r(&copy);
    const QString out = QString::fromUtf8(text ? text : "").left(80);
    icalmemory_free_buffer(text);
    return out;
}

QString summaryOf(icalcomponent *c)
{
    const char *s = icalcomponent_get_summary(c);
    return QString::fromUtf8(s ? s : "").left(80);
}

} // namespace

// A stopAfter or windowYears of 0 means no such limit; the walk is then bounded by COUNT, UNTIL
// and kLastYear alone.
CIcsBounds::Walk CIcsBounds::walkOf(const icalrecurrencetype &rule, const icaltimetype &dtstart, int stopAfter,
                                    int windowYears)
{
    Walk w;
    const ByParts b = partsOf(rule);
    const Density density = densityOf(rule, b);
    const qint64 each = perPeriod(rule, b);
    const QDate last(kLastYear, 12, 31);
    QDate end = last;
    const QDate until = dayOf(rule.until);
    if (until.isValid())
        end = std::min(end, until);
    if (windowYears > 0 && dayOf(dtstart).isValid())
        end = std::min(end, dayOf(dtstart).addYears(windowYears));
    // One instance beyond stopAfter is still counted.
    const qint64 cap = stopAfter > 0 ? qint64(stopAfter) + 1 : kHuge;
    const qint64 count = rule.count > 0 ? qint64(rule.count) : kHuge;
    const qint64 within = periodsBetween(rule, dtstart, end);
    switch (density) {
    case Density::EveryPeriod:
        // With an instance in each period, the number of instances wanted also bounds the steps:
        // FREQ=DAILY;COUNT=10 takes 10.
        w.steps = std::min({within, cap, count});
        break;
    case Density::EverySeventh:
        // Up to seven periods may pass per instance, so FREQ=DAILY;BYDAY=MO;COUNT=10 is reckoned
        // at 70 steps.
        w.steps = std::min({within, 7 * std::min(cap, count)});
        break;
    case Density::Sparse:
        // Nothing found: the walk goes on past UNTIL and the window.
        w.steps = periodsBetween(rule, dtstart, last);
        break;
    }
    // Computed as a double since the product can exceed qint64. A sparse walk may step beyond the
    // end date, but only periods up to that date count towards instances.
    const double instances = double(std::min(within, w.steps)) * double(each);
    w.instances = std::min({instances >= double(kHuge) ? kHuge : qint64(instances), cap, count});
    return w;
}

QString CIcsBounds::check(icalcomponent *root)
{
    qint64 work = 0;
    qint64 zoneChanges = 0;
    QHash<QString, int> overrides;
    QList<icalcomponent *> calendars;
    // The root may be a calendar itself or a container of several. They are gathered first because
    // libical keeps the iteration position inside the component, and the loops below would move
    // that of the root.
    if (icalcomponent_isa(root) == ICAL_VCALENDAR_COMPONENT)
        calendars.append(root);
    for (icalcomponent *c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
         c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
        calendars.append(c);
    for (icalcomponent *cal : qAsConst(calendars)) {
        for (icalcomponent *ev = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); ev;
             ev = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
            if (icalcomponent_get_first_property(ev, ICAL_RECURRENCEID_PROPERTY)) {
                const char *uid = icalcomponent_get_uid(ev);
                // A new key starts at 0. The table outlives the calendar loop, so one UID is
                // counted across all calendars, and changed occurrences without a UID share the
                // empty key.
                const int n = ++overrides[QString::fromUtf8(uid ? uid : "")];
                if (n > kMaxOverridesPerSeries)
                    return tr("“%1”改过的单次太多（超过 %2 个）").arg(summaryOf(ev)).arg(kMaxOverridesPerSeries);
            }
            // Without a start there is nothing to walk from: no expansion.
            icalproperty *dp = icalcomponent_get_first_property(ev, ICAL_DTSTART_PROPERTY);
            // Read before the rule loop: another property lookup on the same event would move
            // libical's position among its RRULEs.
            const icaltimetype start = dp ? icalproperty_get_dtstart(dp) : icaltime_null_time();
            for (icalproperty *p = icaltime_is_null_time(start) ? nullptr
                                                                 : icalcomponent_get_first_property(ev, ICAL_RRULE_PROPERTY);
                 p;
                 p = icalcomponent_get_next_property(ev, ICAL_RRULE_PROPERTY)) {
                const icalrecurrencetype rule = icalproperty_get_rrule(p);
                const Walk w =
                    walkOf(rule, start, CIcsRuleSplit::kMaxInstances, CIcsRuleSplit::kCheckYears);
                if (w.steps > kMaxRuleSteps)
                    return tr("“%1”的重复规则 %2 展开要走 %3 步（上限 %4）")
                        .arg(summaryOf(ev), ruleText(rule))
                        .arg(w.steps)
                        .arg(kMaxRuleSteps);
                // Finding no instance still costs steps, and a step can give many instances, so
                // both count as work.
                work += w.steps + w.instances;
            }
        }
        for (icalcomponent *tz = icalcomponent_get_first_component(cal, ICAL_VTIMEZONE_COMPONENT); tz;
             tz = icalcomponent_get_next_component(cal, ICAL_VTIMEZONE_COMPONENT)) {
            icalproperty *idp = icalcomponent_get_first_property(tz, ICAL_TZID_PROPERTY);
            const char *tzid = idp ? icalproperty_get_tzid(idp) : nullptr;
            for (icalcomponent *o = icalcomponent_get_first_component(tz, ICAL_ANY_COMPONENT); o;
                 o = icalcomponent_get_next_component(tz, ICAL_ANY_COMPONENT)) {
                // One change for the start of the observance itself and one for each RDATE
                // property; its rules add theirs below.
                zoneChanges += 1 + icalcomponent_count_properties(o, ICAL_RDATE_PROPERTY);
                // libical leaves an observance without a start out.
                icalproperty *dp = icalcomponent_get_first_property(o, ICAL_DTSTART_PROPERTY);
                const icaltimetype start = dp ? icalproperty_get_dtstart(dp) : icaltime_null_time();
                for (icalproperty *p = icaltime_is_null_time(start)
                                           ? nullptr
                                           : icalcomponent_get_first_property(o, ICAL_RRULE_PROPERTY);
                     p;
                     p = icalcomponent_get_next_property(o, ICAL_RRULE_PROPERTY)) {
                    const icalrecurrencetype rule = icalproperty_get_rrule(p);
                    // Zone rules get neither an instance cap nor a window, unlike those of events.
                    const Walk w = walkOf(rule, start, 0, 0);
                    if (w.steps > kMaxRuleSteps)
                        return tr("时区 %1 的规则 %2 展开要走 %3 步（上限 %4）")
                            .arg(QString::fromUtf8(tzid ? tzid : "").left(80), ruleText(rule))
                            .arg(w.steps)
                            .arg(kMaxRuleSteps);
                    work += w.steps + w.instances;
                    // A yearly rule with one instance a year, from 2000 with UNTIL in 2006, adds 7
                    // + 1 = 8 changes.
                    zoneChanges += w.instances;
                }
                // The total runs over every zone of the file and is tested after each observance,
                // so the message gives the count reached so far.
                if (zoneChanges > kMaxZoneChanges)
                    return tr("时区的变化太多：展开会有 %1 个以上（上限 %2）").arg(zoneChanges).arg(kMaxZoneChanges);
            }
        }
        // Tested once per calendar on the running sum, events and zones together.
        if (work > kMaxFileWork)
            return tr("文件里的重复规则合起来展开要走 %1 步（上限 %2）").arg(work).arg(kMaxFileWork);
    }
    // A null string means that no limit was passed.
    return QString();
}
