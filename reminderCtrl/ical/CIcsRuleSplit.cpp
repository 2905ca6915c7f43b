#include "CIcsRuleSplit.h"

#include "CClock.h"
#include "CIcsDeviceClock.h"
#include "CRepeatRule.h"
#include "SeriesChanges.h"

#include <QSharedPointer>

#include <algorithm>

namespace {

using Wall = CIcsRuleSplit::Wall;
using Part = CIcsRuleSplit::Part;

// The key by which the instances of a rule fall into the store's repeats of
// one kind: the instances with one key are one store event.
qint64 partKey(int kind, Wall w, bool byTime)
{
    const QDate d = CIcsRuleSplit::dateOf(w);
    const qint64 time = byTime ? w % 86400 : 0;
    switch (kind) {
    case 1: return time;
    case 2: return d.dayOfWeek() * 86400LL + time;
    case 3: return d.day() * 86400LL + time;
    case 4: return (d.month() * 100 + d.day()) * 86400LL + time;
    default: return 0;
    }
}

QDateTime localOf(Wall w)
{
    return QDateTime(CIcsRuleSplit::dateOf(w), CIcsRuleSplit::timeOf(w), Qt::LocalTime);
}

// The instances from..to split by the key of a kind into store events, at
// most limit; empty when there would be more.
QList<Part> partsOf(int kind, const QVector<Wall> &walls, int from, int to, bool byTime, int limit)
{
    QList<Part> parts;
    QVector<qint64> seen;
    for (int i = from; i < to; ++i) {
        const qint64 key = partKey(kind, walls[i], byTime);
        if (seen.contains(key))
            continue;
        seen.append(key);
        if (seen.size() > limit)
            return {};
        parts.append(Part(kind, localOf(walls[i])));
    }
    return parts;
}

CRepeatRule ruleOf(const Part &p)
{
    const CRepeatRule rule(p.kind, p.start.date(), p.start.time());
    if (!p.ownEnd || (!p.until.isValid() && p.count <= 0))
        return rule;
    auto changes = QSharedPointer<SeriesChanges>::create();
    changes->until = p.until;
    changes->count = p.count;
    return rule.withChanges(changes);
}

// The store's occurrences of the parts from..to, in order.
QVector<Wall> storeWalls(const QList<Part> &parts, Wall from, Wall to)
{
    QVector<Wall> out;
    for (const Part &p : parts) {
        const QTime time = p.start.time();
        const CRepeatRule rule = ruleOf(p);
        rule.forEachDayBetween(CIcsRuleSplit::dateOf(from), CIcsRuleSplit::dateOf(to), [&](const QDate &d) {
            const Wall w = CIcsRuleSplit::wallOf(d, time);
            if (w >= from && w <= to)
                out.append(w);
        });
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The rule's end given to parts that together hold all of it. Several
// parts cannot share a count: it becomes the day of the last instance
// when the window saw it; else *countLost.
void applyEnd(QList<Part> &parts, const CIcsRuleSplit::End &end, const QVector<Wall> &walls, bool complete,
              bool *countLost)
{
    QDate until = end.until;
    int count = end.count;
    if (parts.size() > 1 && count > 0) {
        if (complete) {
            const QDate last = CIcsRuleSplit::dateOf(walls.last());
            until = until.isValid() ? std::min(until, last) : last;
        } else {
            *countLost = true;
        }
        count = 0;
    }
    for (Part &p : parts) {
        p.ownEnd = true;
        p.until = until;
        p.count = count;
    }
}

// A part that occurs once is a one-time event: so the report says what was
// stored.
void onceAsOneTime(QList<Part> &parts)
{
    for (Part &p : parts) {
        if (p.kind == 0 || !p.ownEnd || (!p.until.isValid() && p.count <= 0))
            continue;
        const CRepeatRule rule = ruleOf(p);
        if (!rule.lastDay().isValid())
            continue;
        const QDate first = rule.firstDayFrom(p.start.date());
        if (first.isValid() && !rule.firstDayFrom(first.addDays(1)).isValid()) {
            p.kind = 0;
            p.ownEnd = false;
            p.until = QDate();
            p.count = 0;
        }
    }
}

} // namespace

QList<QDateTime> CIcsRuleSplit::storeOccurrences(const QList<Part> &parts, const QDateTime &first, const QDateTime &last)
{
    QList<QDateTime> out;
    for (const Wall w : storeWalls(parts, wallOf(first.date(), first.time()), wallOf(last.date(), last.time())))
        out.append(localOf(w));
    return out;
}

QString CIcsRuleSplit::kindsOf(const QList<Part> &parts)
{
    int n[5] = {0, 0, 0, 0, 0};
    for (const Part &p : parts)
        if (p.kind >= 0 && p.kind <= 4)
            ++n[p.kind];
    QStringList out;
    if (n[0])
        out << tr("%n 个一次性", "", n[0]);
    if (n[1])
        out << tr("%n 个每天重复", "", n[1]);
    if (n[2])
        out << tr("%n 个每周重复", "", n[2]);
    if (n[3])
        out << tr("%n 个每月重复", "", n[3]);
    if (n[4])
        out << tr("%n 个每年重复", "", n[4]);
    return out.join(tr("、", "between two kinds"));
}

namespace {

bool none(const short *values)
{
    return values[0] == ICAL_RECURRENCE_ARRAY_MAX;
}

// Empty, or the one value v.
bool noneOr(const short *values, int v)
{
    return none(values) || (values[0] == v && values[1] == ICAL_RECURRENCE_ARRAY_MAX);
}

// The store's kind a rule is as it stands; 0 when none.
int plainKindOf(const icalrecurrencetype &rule, const QDate &start)
{
    if (rule.interval > 1 || (rule.rscale && qstricmp(rule.rscale, "GREGORIAN") != 0))
        return 0;
    if (!none(rule.by_second) || !none(rule.by_minute) || !none(rule.by_hour) || !none(rule.by_year_day)
        || !none(rule.by_week_no) || !none(rule.by_set_pos))
        return 0;
    // libical's weekdays: 1 Sunday .. 7 Saturday, no position.
    const int weekday = start.dayOfWeek() % 7 + 1;
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        return none(rule.by_day) && none(rule.by_month_day) && none(rule.by_month) ? 1 : 0;
    case ICAL_WEEKLY_RECURRENCE:
        return noneOr(rule.by_day, weekday) && none(rule.by_month_day) && none(rule.by_month) ? 2 : 0;
    case ICAL_MONTHLY_RECURRENCE:
        return none(rule.by_day) && noneOr(rule.by_month_day, start.day()) && none(rule.by_month) ? 3 : 0;
    case ICAL_YEARLY_RECURRENCE:
        return none(rule.by_day) && noneOr(rule.by_month_day, start.day()) && noneOr(rule.by_month, start.month())
                   ? 4
                   : 0;
    default:
        return 0;
    }
}

// The weekdays (1 Monday .. 7 Sunday) of a rule that is weekly parts as it
// stands: WEEKLY or DAILY on a set of weekdays, every week, the start on
// one of them unless the rule has no COUNT (a start off the rule is an
// occurrence of its own, which a count would include); empty for any other
// rule.
QList<int> weekdaysOf(const icalrecurrencetype &rule, const QDate &start)
{
    if (rule.interval > 1 || (rule.rscale && qstricmp(rule.rscale, "GREGORIAN") != 0)
        || (rule.freq != ICAL_WEEKLY_RECURRENCE && rule.freq != ICAL_DAILY_RECURRENCE) || none(rule.by_day))
        return {};
    if (!none(rule.by_second) || !none(rule.by_minute) || !none(rule.by_hour) || !none(rule.by_year_day)
        || !none(rule.by_week_no) || !none(rule.by_set_pos) || !none(rule.by_month_day) || !none(rule.by_month))
        return {};
    QList<int> days;
    for (int i = 0; i < ICAL_BY_DAY_SIZE && rule.by_day[i] != ICAL_RECURRENCE_ARRAY_MAX; ++i) {
        if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
            return {};
        const int libical = int(icalrecurrencetype_day_day_of_week(rule.by_day[i])); // 1 Sunday .. 7 Saturday
        const int day = libical == 1 ? 7 : libical - 1;
        if (day < 1 || day > 7)
            return {};
        if (!days.contains(day))
            days.append(day);
    }
    if (!days.contains(start.dayOfWeek()) && rule.count > 0)
        return {};
    return days;
}

} // namespace

bool CIcsRuleSplit::steadyOffset(icaltimetype dtstart, icaltimezone *zone)
{
    return CIcsDeviceClock().steady(dtstart, zone, kCheckYears * 53);
}

bool CIcsRuleSplit::splitPlain(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone,
                               const QDateTime &start, const End &end, Result &out)
{
    const int kind = plainKindOf(rule, start.date());
    const QList<int> weekdays = kind == 0 ? weekdaysOf(rule, start.date()) : QList<int>();
    if ((kind == 0 && weekdays.isEmpty()) || start.time().second() != 0)
        return false;
    if (!steadyOffset(dtstart, zone))
        return false;
    QList<Part> parts;
    if (kind != 0) {
        parts.append(Part(kind, start));
    } else {
        // A weekly part per weekday, from its first day on or after the start.
        for (int i = 0; i < 7; ++i) {
            const QDate d = start.date().addDays(i);
            if (weekdays.contains(d.dayOfWeek()))
                parts.append(Part(2, QDateTime(d, start.time(), Qt::LocalTime)));
        }
    }
    QDate until = end.until;
    int count = end.count;
    if (parts.size() > 1 && count > 0) {
        // Parts share no count: the day of the rule's last instance.
        QDate d = start.date();
        for (int n = 0;; d = d.addDays(1)) {
            if (weekdays.contains(d.dayOfWeek()) && ++n == count)
                break;
        }
        until = until.isValid() ? std::min(until, d) : d;
        count = 0;
    }
    for (Part &p : parts) {
        p.ownEnd = true;
        p.until = until;
        p.count = count;
    }
    // Parts that begin after the end are none.
    parts.erase(std::remove_if(parts.begin(), parts.end(),
                               [&](const Part &p) { return until.isValid() && p.start.date() > until; }),
                parts.end());
    onceAsOneTime(parts);
    out.parts = parts;
    return true;
}

CIcsRuleSplit::Expansion CIcsRuleSplit::expand(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone)
{
    Expansion x;
    dtstart.zone = zone;
    if (dtstart.is_date)
        dtstart.hour = dtstart.minute = dtstart.second = 0;
    icalrecur_iterator *it = icalrecur_iterator_new(rule, dtstart);
    if (!it)
        return x;
    const CIcsDeviceClock clock;
    const Wall first = clock.wallOf(dtstart, zone);
    x.limit = wallOf(dateOf(first).addYears(kCheckYears), timeOf(first));
    x.walls.reserve(512);
    x.shifts.reserve(512);
    for (;;) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t)) {
            x.complete = true;
            break;
        }
        const Wall w = clock.wallOf(t, zone);
        if (w > x.limit)
            break;
        x.walls.append(w);
        x.shifts.append(int(w - CIcsDeviceClock::fieldsOf(t)));
        if (x.walls.size() >= kMaxInstances) {
            x.limit = w;
            break;
        }
    }
    icalrecur_iterator_free(it);
    return x;
}

// A Gregorian rule as store repeats: the first kind whose repeats, split by
// the key of the kind and with the rule's end, give exactly the rule's
// instances within the window; else, when the source zone's clock changes
// against the device's, such parts for each run of one offset, each with
// its end; else the first kind whose repeats give the rule's days, with
// what that moves said.
bool CIcsRuleSplit::split(const Expansion &x, const End &end, Result &out)
{
    const QVector<Wall> &walls = x.walls;
    if (walls.isEmpty())
        return false;
    if (walls.size() == 1) {
        // One instance is a one-time event; one in a window that does not
        // see the rule's end says nothing of its repeat.
        if (!x.complete)
            return false;
        out.parts = {Part(0, localOf(walls.first()))};
        return true;
    }
    const QString countLostText = tr("拆开的重复不能按次数（COUNT）结束，改为一直重复");
    for (int kind = 1; kind <= 4; ++kind) {
        QList<Part> parts = partsOf(kind, walls, 0, walls.size(), true, kMaxParts);
        if (parts.isEmpty())
            continue;
        bool countLost = false;
        applyEnd(parts, end, walls, x.complete, &countLost);
        if (storeWalls(parts, walls.first(), x.limit) == walls) {
            onceAsOneTime(parts);
            out.parts = parts;
            if (countLost) {
                out.exact = false;
                out.reasons << countLostText;
            }
            return true;
        }
    }

    // Runs of one offset between the source's clock and the device's.
    const auto [minShift, maxShift] = std::minmax_element(x.shifts.begin(), x.shifts.end());
    // A window wholly in the past would fill the store with parts of times
    // gone by: the days alone then, with what is off said.
    if (*minShift != *maxShift && dateOf(x.limit) >= CClock::now().date()) {
        QList<Part> all;
        bool held = true;
        bool countLost = false;
        for (int i = 0; i < walls.size() && held;) {
            int j = i + 1;
            while (j < walls.size() && x.shifts[j] == x.shifts[i])
                ++j;
            const bool last = j == walls.size();
            const QVector<Wall> run = walls.mid(i, j - i);
            const Wall runTo = last ? x.limit : walls[j] - 1;
            bool found = false;
            for (int kind = run.size() == 1 ? 0 : 1; kind <= 4 && !found; ++kind) {
                QList<Part> parts = partsOf(kind, walls, i, j, true, kMaxParts);
                if (parts.isEmpty())
                    continue;
                if (last) {
                    applyEnd(parts, end, run, x.complete, &countLost);
                } else {
                    for (Part &p : parts) {
                        p.ownEnd = kind != 0;
                        p.until = kind != 0 ? dateOf(run.last()) : QDate();
                    }
                }
                if (storeWalls(parts, run.first(), runTo) == run) {
                    all += parts;
                    found = true;
                }
            }
            held = found && all.size() <= kMaxZoneParts;
            i = j;
        }
        if (held) {
            onceAsOneTime(all);
            out.parts = all;
            if (countLost) {
                out.exact = false;
                out.reasons << countLostText;
            }
            if (!x.complete) {
                out.exact = false;
                out.reasons << tr("来源时区的夏令时改变本机的时刻：按它的变化分段保存，到 %1 为止每次都在原来的时刻；"
                                  "以后的各次都按 %2，来源时区改时间的期间差 %3 分钟")
                                   .arg(dateOf(x.limit).toString(Qt::ISODate),
                                        all.last().start.time().toString(QStringLiteral("hh:mm")))
                                   .arg((*maxShift - *minShift) / 60);
            }
            return true;
        }
    }

    // The days alone, at the time of the first instance of each part.
    // Whole days only: up to the day before the one the window ends in.
    const Wall cutoff = (x.limit / 86400) * 86400 - 1;
    QVector<Wall> inDays;
    QVector<Wall> days;
    for (const Wall w : walls) {
        if (w > cutoff)
            break;
        inDays.append(w);
        days.append(w / 86400);
    }
    if (inDays.size() < 2)
        return false;
    for (int kind = 1; kind <= 4; ++kind) {
        QList<Part> parts = partsOf(kind, walls, 0, walls.size(), false, kMaxParts);
        if (parts.isEmpty())
            continue;
        bool countLost = false;
        applyEnd(parts, end, walls, x.complete, &countLost);
        QVector<Wall> got = storeWalls(parts, (walls.first() / 86400) * 86400, cutoff);
        QVector<Wall> gotDays;
        for (const Wall w : qAsConst(got))
            gotDays.append(w / 86400);
        if (gotDays != days)
            continue;
        int moved = 0;
        for (int i = 0; i < inDays.size(); ++i)
            moved += got[i] != inDays[i];
        onceAsOneTime(parts);
        out.parts = parts;
        out.exact = false;
        if (countLost)
            out.reasons << countLostText;
        out.reasons << tr("来源时区的夏令时改变本机的时刻：本机按 %1 重复，到 %2 为止的 %3 次里有 %4 次差 %5 分钟")
                           .arg(parts.first().start.time().toString(QStringLiteral("hh:mm")),
                                dateOf(inDays.last()).toString(Qt::ISODate))
                           .arg(inDays.size())
                           .arg(moved)
                           .arg((*maxShift - *minShift) / 60);
        return true;
    }
    return false;
}
