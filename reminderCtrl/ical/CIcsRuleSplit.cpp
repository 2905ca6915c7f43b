#include "CIcsRuleSplit.h"

#include "CIcsTime.h"
#include "CRepeatRule.h"

#include <QSet>

#include <algorithm>

namespace {

// The key by which the instances of a rule fall into the store's repeats of
// one kind: the instances with one key are one store event.
QString partKey(int kind, const QDateTime &dt)
{
    const QDate d = dt.date();
    const QString time = dt.time().toString(QStringLiteral("hhmmss"));
    switch (kind) {
    case 1: return time;
    case 2: return QString::number(d.dayOfWeek()) + time;
    case 3: return QString::number(d.day()) + time;
    case 4: return QString::number(d.month() * 100 + d.day()) + time;
    default: return QString();
    }
}

QList<QDate> daysOf(const QList<QDateTime> &moments)
{
    QList<QDate> out;
    for (const QDateTime &m : moments)
        out.append(m.date());
    return out;
}

// The rule's instances split by the key of a kind into store events, at
// most kMaxParts; empty when there would be more.
QList<CIcsRuleSplit::Part> partsOf(int kind, const QList<QDateTime> &instances, bool byTime)
{
    QList<CIcsRuleSplit::Part> parts;
    QSet<QString> seen;
    for (const QDateTime &i : instances) {
        QString key = partKey(kind, i);
        if (!byTime)
            key.chop(6);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        parts.append({kind, i});
        if (parts.size() > CIcsRuleSplit::kMaxParts)
            return {};
    }
    return parts;
}

} // namespace

// The store's occurrences of the parts within first..last.
QList<QDateTime> CIcsRuleSplit::storeOccurrences(const QList<Part> &parts, const QDateTime &first, const QDateTime &last)
{
    QList<QDateTime> out;
    for (const Part &p : parts) {
        const CRepeatRule rule(p.kind, p.start.date(), p.start.time());
        out += rule.occurrencesBetween(first, last);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// The instances of a Gregorian rule within the check window, as local times.
QList<QDateTime> CIcsRuleSplit::instancesOf(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone)
{
    QList<QDateTime> out;
    dtstart.zone = zone;
    if (dtstart.is_date)
        dtstart.hour = dtstart.minute = dtstart.second = 0;
    icalrecur_iterator *it = icalrecur_iterator_new(rule, dtstart);
    if (!it)
        return out;
    const QDateTime limit = CIcsTime::localOf(dtstart, zone).addYears(kCheckYears);
    for (int i = 0; i < kMaxInstances; ++i) {
        const icaltimetype t = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(t))
            break;
        const QDateTime local = CIcsTime::localOf(t, zone);
        if (local > limit)
            break;
        out.append(local);
    }
    icalrecur_iterator_free(it);
    return out;
}

// A Gregorian rule as store repeats: the first kind whose repeats, split by
// the key of the kind, give exactly the rule's instances within the window;
// else the first whose repeats give its days at the time of the first
// instance (a source zone whose daylight saving the device's lacks).
bool CIcsRuleSplit::split(const QList<QDateTime> &instances, Result &out)
{
    if (instances.isEmpty())
        return false;
    const QDateTime first = instances.first();
    const QDateTime last = instances.last();
    for (int kind = 1; kind <= 4; ++kind) {
        const QList<Part> parts = partsOf(kind, instances, true);
        if (!parts.isEmpty() && storeOccurrences(parts, first, last) == instances) {
            out.parts = parts;
            return true;
        }
    }
    const QList<QDate> days = daysOf(instances);
    for (int kind = 1; kind <= 4; ++kind) {
        const QList<Part> parts = partsOf(kind, instances, false);
        if (!parts.isEmpty()
            && daysOf(storeOccurrences(parts, first, QDateTime(last.date(), QTime(23, 59, 59), Qt::LocalTime)))
                   == days) {
            out.parts = parts;
            out.exact = false;
            out.reasons << tr("来源时区的夏令时会改变时刻，本机按 %1 重复")
                               .arg(parts.first().start.time().toString(QStringLiteral("hh:mm")));
            return true;
        }
    }
    return false;
}
