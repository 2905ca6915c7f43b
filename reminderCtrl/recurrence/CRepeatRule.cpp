/*
 * Answers on which days and at which moments an event occurs, in two layers. The base functions
 * ask the form if there is one, else the lunar or Gregorian rule, and know nothing of single
 * changes. The public queries lay the changes over that: the end of the series, skipped days, and
 * occurrences moved to a start of their own. A moved occurrence is known by its original day, the
 * one the base rule gives, while queries by day look at where it now starts. Without changes the
 * queries go straight to the base layer.
 */
#include "CRepeatRule.h"

#include "CEvent.h"
#include "LunarDay.h"
#include "SeriesChanges.h"

#include <algorithm>

// The rules of the kind are built in place: a rule is built for each row
// a month or a due selection reads.
CRepeatRule::CRepeatRule(int repeatSet, const QDate &startDate, const QTime &startTime)
    : m_time(startTime.isValid() ? startTime : QTime(0, 0))
    , m_gregorian(repeatSet, startDate)
    , m_lunar(repeatSet, startDate)
{
    // The two rules accept different kinds, so at most one is valid; a start that neither takes
    // leaves the rule without a kind, which the m_kind < 0 tests below catch.
    if (m_gregorian.isValid() || m_lunar.isValid())
        m_kind = repeatSet;
}

CRepeatRule::CRepeatRule(int repeatSet, CGregorianRule::StoredRow row)
    : m_kind(repeatSet)
    , m_gregorian(repeatSet, row)
{
}

CRepeatRule CRepeatRule::of(const CEvent &evt)
{
    // The stored dates and times: no local date-time is built for a rule.
    const QDate start = evt.startDate();
    const QDate end = evt.endDate();
    // The days an occurrence reaches beyond its first: 1 May 22:00 to 3 May 00:00 last covers 2
    // May, so the span is 1. It is 0 when a date or time is missing.
    const int span = end.isValid() && start.isValid() && evt.startTime().isValid() && evt.endTime().isValid()
                         ? int(qMax<qint64>(0, start.daysTo(lastCoveredDay(start, end, evt.endTime()))))
                         : 0;
    return CRepeatRule(evt.getRepeatSet(), start, evt.startTime()).withChanges(evt.seriesChanges(), span);
}

CRepeatRule CRepeatRule::withChanges(QSharedPointer<const SeriesChanges> changes, int spanDays) const
{
    // Works on a copy and resets whatever depends on changes, so a rule that already has some can
    // be given others. Empty changes become null, which keeps the short path of the queries.
    CRepeatRule rule = *this;
    rule.m_spanDays = qMax(0, spanDays);
    rule.m_changes = changes && !changes->isEmpty() ? std::move(changes) : nullptr;
    rule.m_lastDay = QDate();
    rule.m_form = CFormRule();
    if (!rule.m_changes || m_kind < 0)
        return rule;
    const SeriesChanges &c = *rule.m_changes;
    // The form has to be in place before the count below, which walks the base days and would
    // otherwise count those of the plain kind.
    rule.m_form = CFormRule(m_kind, m_gregorian.start(), c);
    if (m_kind != CEvent::EVERY_NEVER) {
        QDate last = c.until;
        if (c.count > 0) {
            // The count-th day the rule gives, skipped and changed ones counted.
            QDate d = rule.baseFirstDayFrom(QDate(1, 1, 1));
            QDate nth;
            // A daily repeat from 1 May with count 3 ends on 3 May, even when 2 May is skipped. If
            // until is set as well, the earlier day wins.
            for (int i = 0; i < c.count && d.isValid(); ++i) {
                nth = d;
                d = rule.baseFirstDayFrom(d.addDays(1));
            }
            if (nth.isValid() && (!last.isValid() || nth < last))
                last = nth;
        }
        rule.m_lastDay = last;
    }
    return rule;
}

bool CRepeatRule::standsOn(const QDate &original) const
{
    // Skips and moves are left out on purpose: changeOf() asks this about the original day of a
    // moved occurrence, which keepsDay() would refuse.
    return withinEnd(original) && baseOccursOn(original);
}

bool CRepeatRule::keepsDay(const QDate &day) const
{
    if (!baseOccursOn(day))
        return false;
    if (!m_changes)
        return true;
    // A moved original is not kept even if its new start is on the same day; it is then found
    // through changedOn() with its own time.
    return withinEnd(day) && !m_changes->isSkipped(day) && !m_changes->moved.contains(day);
}

const SeriesOverride *CRepeatRule::changeOf(const QDate &original) const
{
    if (!m_changes)
        return nullptr;
    auto it = m_changes->moved.constFind(original);
    // A change counts only while its original day is still one the rule gives, within the end and
    // not skipped; others stay in the map without effect. The pointer leads into m_changes and
    // must not outlive it.
    if (it == m_changes->moved.cend() || !standsOn(original) || m_changes->isSkipped(original))
        return nullptr;
    return &it.value();
}

const SeriesOverride *CRepeatRule::changedOn(const QDate &day, QDate *original) const
{
    if (!m_changes)
        return nullptr;
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
        // The date is compared first, so the fuller test in changeOf() runs just for changes that
        // start on this day. If two were moved to the same day, the first one met is returned.
        if (it.value().start.date() == day && changeOf(it.key())) {
            if (original)
                *original = it.key();
            return &it.value();
        }
    }
    return nullptr;
}

QDate CRepeatRule::originalDayOf(const QDate &day) const
{
    // An occurrence that belongs to the day goes before one moved onto it.
    if (keepsDay(day))
        return day;
    QDate original;
    return changedOn(day, &original) ? original : QDate();
}

QDateTime CRepeatRule::startOf(const QDate &original) const
{
    if (const SeriesOverride *o = changeOf(original))
        return o->start;
    return at(original);
}

QDate CRepeatRule::coveringStartOn(const QDate &day) const
{
    if (m_kind < 0 || !day.isValid())
        return QDate();
    QDate found;
    // Occurrences of the rule all last as long: the latest start is the one.
    for (QDate d = baseLastDayUntil(day); d.isValid() && d.daysTo(day) <= m_spanDays;
         d = baseLastDayUntil(d.addDays(-1))) {
        if (keepsDay(d)) {
            found = d;
            break;
        }
    }
    if (m_changes) {
        for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
            const QDate s = it.value().start.date();
            const QDate e = it.value().end.isValid() ? lastCoveredDay(s, it.value().end.date(), it.value().end.time()) : s;
            // A moved occurrence has its own length, so its own end decides whether it covers the
            // day. It replaces the find only if it starts on a later day.
            if (s <= day && day <= e && (!found.isValid() || s > found) && changeOf(it.key()))
                found = s;
        }
    }
    return found;
}

QList<QDate> CRepeatRule::coveringOriginalsOn(const QDate &day) const
{
    QList<QDate> found;
    if (m_kind < 0 || !day.isValid())
        return found;
    // Of the occurrences the rule keeps, just the latest one covering the day is listed, whereas
    // each moved one that covers it is added below.
    for (QDate d = baseLastDayUntil(day); d.isValid() && d.daysTo(day) <= m_spanDays;
         d = baseLastDayUntil(d.addDays(-1))) {
        if (keepsDay(d)) {
            found << d;
            break;
        }
    }
    if (!m_changes)
        return found;
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
        const QDate s = it.value().start.date();
        const QDate e = it.value().end.isValid() ? lastCoveredDay(s, it.value().end.date(), it.value().end.time()) : s;
        if (s <= day && day <= e && changeOf(it.key()))
            found << it.key();
    }
    // The list holds original days but is ordered by the moments the occurrences really start,
    // which a move can put in another order.
    std::stable_sort(found.begin(), found.end(),
                     [this](const QDate &a, const QDate &b) { return startOf(a) < startOf(b); });
    return found;
}

QDate CRepeatRule::lastCoveredDay(const QDate &startDay, const QDate &endDay, const QTime &endTime)
{
    if (!endDay.isValid() || endDay <= startDay)
        return startDay;
    // An end at midnight does not touch its day: 3 May 22:00 to 4 May 00:00 covers 3 May alone.
    return endTime == QTime(0, 0) ? endDay.addDays(-1) : endDay;
}

CRepeatRule CRepeatRule::ofStoredRow(int repeatSet, int startKey, int weekday)
{
    // The kind is checked here because CGregorianRule takes the kind of a stored row as it is.
    if (repeatSet < CEvent::EVERY_NEVER || repeatSet > CEvent::EVERY_YEAR || startKey < 0)
        return CRepeatRule();
    return CRepeatRule(repeatSet, CGregorianRule::StoredRow{startKey, weekday});
}

bool CRepeatRule::isKnownKind(int repeatSet)
{
    return repeatSet >= CEvent::EVERY_NEVER && repeatSet <= CEvent::EVERY_LUNAR_YEAR;
}

bool CRepeatRule::isLunarKind(int repeatSet)
{
    return repeatSet == CEvent::EVERY_LUNAR_MONTH || repeatSet == CEvent::EVERY_LUNAR_YEAR;
}

bool CRepeatRule::canStartOn(int repeatSet, const QDate &startDate)
{
    if (!isKnownKind(repeatSet) || !startDate.isValid())
        return false;
    return !isLunarKind(repeatSet) || LunarDay::isConvertible(startDate);
}

bool CRepeatRule::occursOn(int repeatSet, const QDate &startDate, const QDate &day)
{
    return CRepeatRule(repeatSet, startDate).occursOn(day);
}

bool CRepeatRule::occursOn(const QDate &day) const
{
    if (!m_changes)
        return baseOccursOn(day);
    return keepsDay(day) || changedOn(day);
}

bool CRepeatRule::baseOccursOn(const QDate &day) const
{
    if (m_kind < 0 || !day.isValid())
        return false;
    if (m_form.isValid())
        return m_form.occursOn(day);
    return isLunarKind(m_kind) ? m_lunar.occursOn(day) : m_gregorian.occursOn(day);
}

QDate CRepeatRule::firstDayFrom(const QDate &day) const
{
    if (!m_changes)
        return baseFirstDayFrom(day);
    // Skipped and changed days are few: the walk past them is short.
    QDate d = baseFirstDayFrom(day);
    // The end is tested on each step: past it keepsDay() is false for every day, and the walk
    // would run on to the limit of the base rule.
    while (d.isValid() && withinEnd(d) && !keepsDay(d))
        d = baseFirstDayFrom(d.addDays(1));
    if (d.isValid() && !withinEnd(d))
        d = QDate();
    // A moved start is not bound by the end of the series: with the end on 15 May, an occurrence
    // moved from 10 to 20 May is still found on the 20th.
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
        const QDate s = it.value().start.date();
        if (s >= day && (!d.isValid() || s < d) && changeOf(it.key()))
            d = s;
    }
    return d;
}

QDate CRepeatRule::baseFirstDayFrom(const QDate &day) const
{
    if (m_kind < 0 || !day.isValid())
        return QDate();
    if (m_form.isValid())
        return m_form.firstDayFrom(day);
    return isLunarKind(m_kind) ? m_lunar.firstDayFrom(day) : m_gregorian.firstDayFrom(day);
}

QDate CRepeatRule::lastDayUntil(const QDate &day) const
{
    if (!m_changes)
        return baseLastDayUntil(day);
    // Starting from the end of the series when it comes before day saves walking back over days
    // that cannot be kept.
    QDate d = baseLastDayUntil(m_lastDay.isValid() && m_lastDay < day ? m_lastDay : day);
    while (d.isValid() && !keepsDay(d))
        d = baseLastDayUntil(d.addDays(-1));
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
        const QDate s = it.value().start.date();
        if (s <= day && (!d.isValid() || s > d) && changeOf(it.key()))
            d = s;
    }
    return d;
}

QDate CRepeatRule::baseLastDayUntil(const QDate &day) const
{
    if (m_kind < 0 || !day.isValid())
        return QDate();
    if (m_form.isValid())
        return m_form.lastDayUntil(day);
    return isLunarKind(m_kind) ? m_lunar.lastDayUntil(day) : m_gregorian.lastDayUntil(day);
}

QDateTime CRepeatRule::at(const QDate &day) const
{
    return day.isValid() ? QDateTime(day, m_time, Qt::LocalTime) : QDateTime();
}

QList<QDateTime> CRepeatRule::occurrencesBetween(const QDateTime &from, const QDateTime &to) const
{
    QList<QDateTime> found;
    if (!from.isValid() || !to.isValid())
        return found;
    const QDateTime a = from.toLocalTime(), b = to.toLocalTime();
    if (m_changes) {
        for (QDate d = firstDayFrom(a.date()); d.isValid() && d <= b.date(); d = firstDayFrom(d.addDays(1))) {
            // firstDayFrom() also stops on days that have just a moved occurrence; these are
            // passed over here and added below with their own time. The moments are compared too,
            // since the first and last day may lie partly outside the range.
            if (keepsDay(d) && at(d) >= a && at(d) <= b)
                found.append(at(d));
        }
        for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
            const QDateTime s = it.value().start;
            if (s >= a && s <= b && changeOf(it.key()))
                found.append(s);
        }
        std::sort(found.begin(), found.end());
        return found;
    }
    // Trims the range to whole days: for a rule at 09:00, from 5 May 10:00 to 8 May 08:00 leaves 6
    // and 7 May. A moment equal to either end is included.
    const QDate first = m_time < a.time() ? a.date().addDays(1) : a.date();
    const QDate last = m_time > b.time() ? b.date().addDays(-1) : b.date();
    forEachDayBetween(first, last, [&](const QDate &d) { found.append(at(d)); });
    return found;
}

QDateTime CRepeatRule::nextOccurrenceFrom(const QDateTime &moment) const
{
    if (!moment.isValid())
        return QDateTime();
    const QDateTime local = moment.toLocalTime();
    if (!m_changes)
        return at(firstDayFrom(m_time < local.time() ? local.date().addDays(1) : local.date()));
    // firstDayFrom() would not do here, as it gives a day without the time of a moved start. At
    // 10:00 on 5 May, a 09:00 occurrence moved to 15:00 that day is still to come, though the base
    // search already begins on 6 May; the loop below finds it by its full start.
    QDate d = baseFirstDayFrom(m_time < local.time() ? local.date().addDays(1) : local.date());
    while (d.isValid() && withinEnd(d) && !keepsDay(d))
        d = baseFirstDayFrom(d.addDays(1));
    QDateTime best = d.isValid() && withinEnd(d) ? at(d) : QDateTime();
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
        const QDateTime s = it.value().start;
        if (s >= local && (!best.isValid() || s < best) && changeOf(it.key()))
            best = s;
    }
    return best;
}
