#include "CRepeatRule.h"

#include "CEvent.h"
#include "LunarDay.h"
#include "SeriesChanges.h"

#include <algorithm>
#include <climits>

namespace {

// The day statements compare "yyyyMMdd" texts, whose order is that of
// these numbers, and take their day and month-day by modulo. Qt works out
// the year, month and day anew at each of year(), month() and day(): the
// engine asks for them once a step.
struct Ymd {
    int y = 0, m = 0, d = 0;
    explicit Ymd(const QDate &date) { date.getDate(&y, &m, &d); }
    qint64 key() const { return qint64(y) * 10000 + m * 100 + d; }
};

// The days that have a four-digit stored text: 0001-01-01 .. 9999-12-31.
constexpr QDate kFirstTextDay = QDate::fromJulianDay(1721426);
constexpr QDate kLastTextDay = QDate::fromJulianDay(5373484);

// The month i months after (negative: before) month m of year y, as
// QDate::addMonths counts them from the first of a month, for years from 1 on;
// false before year 1.
bool monthAfter(int y, int m, int i, int *year, int *month)
{
    const int index = y * 12 + (m - 1) + i;
    if (index < 12)
        return false;
    *year = index / 12;
    *month = index % 12 + 1;
    return true;
}

// The first day whose number is at or after key, for a key that need not
// be a date ("20240231" is followed by 1 March).
QDate firstDayAtOrAfter(int key)
{
    const int y = key / 10000;
    const int m = key / 100 % 100;
    const int d = key % 100;
    if (y < 1)
        return QDate(1, 1, 1);
    if (m == 0)
        return QDate(y, 1, 1);
    if (m > 12)
        return QDate(y + 1, 1, 1);
    if (d == 0)
        return QDate(y, m, 1);
    if (!QDate::isValid(y, m, d))
        return QDate(y, m, 1).addMonths(1);
    return QDate(y, m, d);
}

// A day of the month recurs within three months, 29 February within eight
// years; the walks give up well after that.
constexpr int kMonthsWalked = 24;
constexpr int kYearsWalked = 12;

} // namespace

CRepeatRule::CRepeatRule(int repeatSet, const QDate &startDate, const QTime &startTime)
{
    if (startTime.isValid())
        m_time = startTime;
    if (!isKnownKind(repeatSet) || !startDate.isValid())
        return;
    if (isLunarKind(repeatSet)) {
        LunarDay lunar;
        if (!LunarDay::of(startDate, lunar))
            return;
        m_lunarStart = lunar.number;
        m_lunarDay = lunar.day;
        m_lunarMonth = lunar.month;
        m_lunarLeap = lunar.leap;
        m_firstPeriod = repeatSet == CEvent::EVERY_LUNAR_MONTH ? lunar.monthIndex : lunar.year - LunarDay::kFirstYear;
    } else {
        // Years beyond four digits have no stored text to compare.
        const Ymd start(startDate);
        if (start.y < 1 || start.y > 9999)
            return;
        m_startKey = int(start.key());
        m_start = startDate;
        m_firstDay = startDate;
        m_weekday = startDate.dayOfWeek();
    }
    m_kind = repeatSet;
}

CRepeatRule CRepeatRule::of(const CEvent &evt)
{
    // The stored dates and times: no local date-time is built for a rule.
    const QDate start = evt.startDate();
    const QDate end = evt.endDate();
    const int span = end.isValid() && start.isValid() && evt.startTime().isValid() && evt.endTime().isValid()
                         ? int(qMax<qint64>(0, start.daysTo(lastCoveredDay(start, end, evt.endTime()))))
                         : 0;
    return CRepeatRule(evt.getRepeatSet(), start, evt.startTime()).withChanges(evt.seriesChanges(), span);
}

CRepeatRule CRepeatRule::withChanges(QSharedPointer<const SeriesChanges> changes, int spanDays) const
{
    CRepeatRule rule = *this;
    rule.m_spanDays = qMax(0, spanDays);
    rule.m_changes = changes && !changes->isEmpty() ? std::move(changes) : nullptr;
    rule.m_lastDay = QDate();
    rule.m_form = false;
    if (!rule.m_changes || m_kind < 0)
        return rule;
    const SeriesChanges &c = *rule.m_changes;
    // Forms are of the Gregorian kinds with a start that is a date.
    if (c.hasForm() && m_kind >= CEvent::EVERY_DAY && m_kind <= CEvent::EVERY_YEAR && m_start.isValid()) {
        rule.m_form = true;
        rule.m_interval = qMax(1, c.interval);
        rule.m_weekdays = c.weekdays & 0xfe;
        rule.m_monthWeek = m_kind == CEvent::EVERY_MONTH ? c.monthWeek : 0;
        rule.m_monthLastDay = m_kind == CEvent::EVERY_MONTH && c.monthLastDay;
    }
    if (m_kind != CEvent::EVERY_NEVER) {
        QDate last = c.until;
        if (c.count > 0) {
            // The count-th day the rule gives, skipped and changed ones counted.
            QDate d = rule.baseFirstDayFrom(QDate(1, 1, 1));
            QDate nth;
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
    return withinEnd(original) && baseOccursOn(original);
}

bool CRepeatRule::keepsDay(const QDate &day) const
{
    if (!baseOccursOn(day))
        return false;
    if (!m_changes)
        return true;
    return withinEnd(day) && !m_changes->isSkipped(day) && !m_changes->moved.contains(day);
}

const SeriesOverride *CRepeatRule::changeOf(const QDate &original) const
{
    if (!m_changes)
        return nullptr;
    auto it = m_changes->moved.constFind(original);
    if (it == m_changes->moved.cend() || !standsOn(original) || m_changes->isSkipped(original))
        return nullptr;
    return &it.value();
}

const SeriesOverride *CRepeatRule::changedOn(const QDate &day, QDate *original) const
{
    if (!m_changes)
        return nullptr;
    for (auto it = m_changes->moved.cbegin(); it != m_changes->moved.cend(); ++it) {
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
    std::stable_sort(found.begin(), found.end(),
                     [this](const QDate &a, const QDate &b) { return startOf(a) < startOf(b); });
    return found;
}

QDate CRepeatRule::lastCoveredDay(const QDate &startDay, const QDate &endDay, const QTime &endTime)
{
    if (!endDay.isValid() || endDay <= startDay)
        return startDay;
    return endTime == QTime(0, 0) ? endDay.addDays(-1) : endDay;
}

CRepeatRule CRepeatRule::ofStoredRow(int repeatSet, int startKey, int weekday)
{
    CRepeatRule rule;
    if (repeatSet < CEvent::EVERY_NEVER || repeatSet > CEvent::EVERY_YEAR || startKey < 0)
        return rule;
    rule.m_kind = repeatSet;
    rule.m_startKey = startKey;
    const int y = startKey / 10000, m = startKey / 100 % 100, d = startKey % 100;
    if (QDate::isValid(y, m, d))
        rule.m_start = QDate(y, m, d);
    rule.m_firstDay = firstDayAtOrAfter(startKey);
    rule.m_weekday = weekday;
    return rule;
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

bool CRepeatRule::occursOnKey(int dayKey, int weekday) const
{
    if (dayKey < m_startKey)
        return false;
    switch (m_kind) {
    case CEvent::EVERY_NEVER:
        return dayKey == m_startKey;
    case CEvent::EVERY_DAY:
        return true;
    case CEvent::EVERY_WEEK:
        return weekday == m_weekday;
    case CEvent::EVERY_MONTH:
        return dayKey % 100 == m_startKey % 100;
    case CEvent::EVERY_YEAR:
        return dayKey % 10000 == m_startKey % 10000;
    default:
        return false;
    }
}

int CRepeatRule::lunarCandidate(int p) const
{
    int g = p;
    if (m_kind == CEvent::EVERY_LUNAR_MONTH) {
        if (p >= LunarDay::monthCount())
            return INT_MAX;
    } else {
        if (p >= LunarDay::yearCount())
            return INT_MAX;
        const int leap = LunarDay::leapPosition(p);
        int position = m_lunarMonth - 1 + (leap >= 0 && leap < m_lunarMonth ? 1 : 0);
        if (m_lunarLeap && leap == m_lunarMonth)
            position = leap;
        g = LunarDay::monthOfYear(p, position);
    }
    return LunarDay::monthFirst(g) + std::min(m_lunarDay, LunarDay::monthLength(g)) - 1;
}

int CRepeatRule::lunarPeriodOf(int number) const
{
    return m_kind == CEvent::EVERY_LUNAR_MONTH ? LunarDay::monthOfNumber(number) : LunarDay::yearOfNumber(number);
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
    if (m_form)
        return formOccursOn(day);
    if (!isLunarKind(m_kind)) {
        if (day < kFirstTextDay || day > kLastTextDay)
            return false;
        // The first day is the first whose number reaches the start's: the
        // kinds that need no day of the month compare days.
        switch (m_kind) {
        case CEvent::EVERY_NEVER:
            return m_start.isValid() && day == m_start;
        case CEvent::EVERY_DAY:
            return day >= m_firstDay;
        case CEvent::EVERY_WEEK:
            return day >= m_firstDay && day.dayOfWeek() == m_weekday;
        default:
            return occursOnKey(int(Ymd(day).key()), day.dayOfWeek());
        }
    }
    const qint64 n = LunarDay::numberOf(day);
    if (n < m_lunarStart || n > LunarDay::lastNumber())
        return false;
    return lunarCandidate(lunarPeriodOf(int(n))) == n;
}

QDate CRepeatRule::gregorianFrom(const QDate &from) const
{
    const QDate day = std::max(from, m_firstDay);
    if (day > kLastTextDay)
        return QDate();
    switch (m_kind) {
    case CEvent::EVERY_NEVER:
        return m_start.isValid() && m_start >= day ? m_start : QDate();
    case CEvent::EVERY_DAY:
        return day;
    case CEvent::EVERY_WEEK:
        if (m_weekday < 1 || m_weekday > 7)
            return QDate();
        return day.addDays((m_weekday - day.dayOfWeek() + 7) % 7);
    case CEvent::EVERY_MONTH: {
        const Ymd ymd(day);
        const int d = m_startKey % 100;
        for (int i = 0; i < kMonthsWalked; ++i) {
            int y = 0, m = 0;
            if (!monthAfter(ymd.y, ymd.m, i, &y, &m))
                continue;
            if (QDate::isValid(y, m, d) && (i > 0 || d >= ymd.d))
                return QDate(y, m, d);
        }
        return QDate();
    }
    case CEvent::EVERY_YEAR: {
        const Ymd ymd(day);
        const int m = m_startKey / 100 % 100, d = m_startKey % 100;
        for (int y = ymd.y; y < ymd.y + kYearsWalked; ++y) {
            if (QDate::isValid(y, m, d) && (y > ymd.y || m * 100 + d >= ymd.m * 100 + ymd.d))
                return QDate(y, m, d);
        }
        return QDate();
    }
    default:
        return QDate();
    }
}

QDate CRepeatRule::gregorianUntil(const QDate &day) const
{
    if (day < m_firstDay || day > kLastTextDay)
        return QDate();
    QDate found;
    switch (m_kind) {
    case CEvent::EVERY_NEVER:
        return m_start.isValid() && m_start <= day ? m_start : QDate();
    case CEvent::EVERY_DAY:
        return day;
    case CEvent::EVERY_WEEK:
        if (m_weekday < 1 || m_weekday > 7)
            return QDate();
        found = day.addDays(-((day.dayOfWeek() - m_weekday + 7) % 7));
        break;
    case CEvent::EVERY_MONTH: {
        // A day before year 1 lies before the first day: none is found.
        const Ymd ymd(day);
        const int d = m_startKey % 100;
        for (int i = 0; i < kMonthsWalked && !found.isValid(); ++i) {
            int y = 0, m = 0;
            if (!monthAfter(ymd.y, ymd.m, -i, &y, &m))
                break;
            if (QDate::isValid(y, m, d) && (i > 0 || d <= ymd.d))
                found = QDate(y, m, d);
        }
        break;
    }
    case CEvent::EVERY_YEAR: {
        const Ymd ymd(day);
        const int m = m_startKey / 100 % 100, d = m_startKey % 100;
        for (int y = ymd.y; y > ymd.y - kYearsWalked && y >= 1 && !found.isValid(); --y) {
            if (QDate::isValid(y, m, d) && (y < ymd.y || m * 100 + d <= ymd.m * 100 + ymd.d))
                found = QDate(y, m, d);
        }
        break;
    }
    default:
        return QDate();
    }
    return found.isValid() && found >= m_firstDay ? found : QDate();
}

QDate CRepeatRule::firstDayFrom(const QDate &day) const
{
    if (!m_changes)
        return baseFirstDayFrom(day);
    // Skipped and changed days are few: the walk past them is short.
    QDate d = baseFirstDayFrom(day);
    while (d.isValid() && withinEnd(d) && !keepsDay(d))
        d = baseFirstDayFrom(d.addDays(1));
    if (d.isValid() && !withinEnd(d))
        d = QDate();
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
    if (m_form)
        return formFrom(day);
    if (!isLunarKind(m_kind))
        return gregorianFrom(day);
    const qint64 last = LunarDay::lastNumber();
    const qint64 wanted = std::max<qint64>(LunarDay::numberOf(day), m_lunarStart);
    if (wanted > last)
        return QDate();
    const int period = lunarPeriodOf(int(wanted));
    int found = lunarCandidate(period);
    if (found < wanted)
        found = lunarCandidate(period + 1);
    return found <= last ? LunarDay::dateOf(found) : QDate();
}

QDate CRepeatRule::lastDayUntil(const QDate &day) const
{
    if (!m_changes)
        return baseLastDayUntil(day);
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
    if (m_form)
        return formUntil(day);
    if (!isLunarKind(m_kind))
        return gregorianUntil(day);
    const qint64 wanted = std::min<qint64>(LunarDay::numberOf(day), LunarDay::lastNumber());
    if (wanted < m_lunarStart)
        return QDate();
    // The first period's occurrence is the start itself, so a period
    // whose occurrence comes later has one before it.
    const int period = lunarPeriodOf(int(wanted));
    int found = lunarCandidate(period);
    if (found > wanted)
        found = lunarCandidate(period - 1);
    return LunarDay::dateOf(found);
}

namespace {

QDate mondayOf(const QDate &day)
{
    return day.addDays(1 - day.dayOfWeek());
}

int monthIndex(const QDate &day)
{
    return day.year() * 12 + day.month() - 1;
}

// The periods of a form walked before giving up: a candidate of a month
// recurs within a few months (the 31st, a fifth weekday), 29 February
// within eight years.
constexpr int kPeriodsWalked = 24;

} // namespace

int CRepeatRule::weekdaySet() const
{
    return m_weekdays ? m_weekdays : 1 << m_start.dayOfWeek();
}

QDate CRepeatRule::monthCandidate(int year, int month) const
{
    if (year < 1 || year > 9999)
        return QDate();
    const QDate first(year, month, 1);
    if (m_monthLastDay)
        return QDate(year, month, first.daysInMonth());
    if (m_monthWeek != 0) {
        int weekday = m_start.dayOfWeek();
        for (int d = 1; d <= 7; ++d) {
            if (m_weekdays & (1 << d)) {
                weekday = d;
                break;
            }
        }
        if (m_monthWeek > 0) {
            const QDate day = first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (m_monthWeek - 1));
            return day.month() == month ? day : QDate();
        }
        const QDate last(year, month, first.daysInMonth());
        return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
    }
    return QDate::isValid(year, month, m_start.day()) ? QDate(year, month, m_start.day()) : QDate();
}

bool CRepeatRule::formOccursOn(const QDate &day) const
{
    if (day < m_start || day > kLastTextDay)
        return false;
    // The start is an occurrence of every form, as of every kind.
    if (day == m_start)
        return true;
    switch (m_kind) {
    case CEvent::EVERY_DAY:
        return m_start.daysTo(day) % m_interval == 0;
    case CEvent::EVERY_WEEK:
        return (weekdaySet() & (1 << day.dayOfWeek())) && (mondayOf(m_start).daysTo(mondayOf(day)) / 7) % m_interval == 0;
    case CEvent::EVERY_MONTH:
        return (monthIndex(day) - monthIndex(m_start)) % m_interval == 0 && monthCandidate(day.year(), day.month()) == day;
    case CEvent::EVERY_YEAR:
        return (day.year() - m_start.year()) % m_interval == 0 && day.month() == m_start.month()
               && day.day() == m_start.day();
    default:
        return false;
    }
}

QDate CRepeatRule::formFrom(const QDate &from) const
{
    if (from <= m_start)
        return m_start;
    if (from > kLastTextDay)
        return QDate();
    switch (m_kind) {
    case CEvent::EVERY_DAY: {
        const qint64 offset = m_start.daysTo(from) % m_interval;
        const QDate d = offset ? from.addDays(m_interval - offset) : from;
        return d <= kLastTextDay ? d : QDate();
    }
    case CEvent::EVERY_WEEK: {
        const QDate firstMonday = mondayOf(m_start);
        QDate d = from;
        for (int i = 0; i < 3 && d <= kLastTextDay; ++i) {
            const qint64 weeks = firstMonday.daysTo(mondayOf(d)) / 7;
            if (weeks % m_interval) {
                d = firstMonday.addDays(7 * (weeks + m_interval - weeks % m_interval));
                continue;
            }
            for (QDate w = d; w <= mondayOf(d).addDays(6); w = w.addDays(1)) {
                if (weekdaySet() & (1 << w.dayOfWeek()))
                    return w <= kLastTextDay ? w : QDate();
            }
            d = mondayOf(d).addDays(7);
        }
        return QDate();
    }
    case CEvent::EVERY_MONTH: {
        const int startMonth = monthIndex(m_start);
        int m = monthIndex(from);
        if ((m - startMonth) % m_interval)
            m += m_interval - (m - startMonth) % m_interval;
        for (int i = 0; i < kPeriodsWalked; ++i, m += m_interval) {
            const QDate c = monthCandidate(m / 12, m % 12 + 1);
            if (c.isValid() && c >= from)
                return c;
        }
        return QDate();
    }
    case CEvent::EVERY_YEAR: {
        int y = from.year();
        if ((y - m_start.year()) % m_interval)
            y += m_interval - (y - m_start.year()) % m_interval;
        for (int i = 0; i < kPeriodsWalked && y <= 9999; ++i, y += m_interval) {
            if (QDate::isValid(y, m_start.month(), m_start.day()) && QDate(y, m_start.month(), m_start.day()) >= from)
                return QDate(y, m_start.month(), m_start.day());
        }
        return QDate();
    }
    default:
        return QDate();
    }
}

QDate CRepeatRule::formUntil(const QDate &until) const
{
    if (until < m_start)
        return QDate();
    const QDate day = std::min(until, kLastTextDay);
    QDate found;
    switch (m_kind) {
    case CEvent::EVERY_DAY:
        found = day.addDays(-(m_start.daysTo(day) % m_interval));
        break;
    case CEvent::EVERY_WEEK: {
        const QDate firstMonday = mondayOf(m_start);
        QDate d = day;
        for (int i = 0; i < 3 && d >= m_start && !found.isValid(); ++i) {
            const qint64 weeks = firstMonday.daysTo(mondayOf(d)) / 7;
            if (weeks % m_interval) {
                d = firstMonday.addDays(7 * (weeks - weeks % m_interval) + 6);
                continue;
            }
            for (QDate w = d; w >= mondayOf(d) && w >= m_start; w = w.addDays(-1)) {
                if (weekdaySet() & (1 << w.dayOfWeek())) {
                    found = w;
                    break;
                }
            }
            d = mondayOf(d).addDays(-1);
        }
        break;
    }
    case CEvent::EVERY_MONTH: {
        const int startMonth = monthIndex(m_start);
        int m = monthIndex(day);
        m -= (m - startMonth) % m_interval;
        for (int i = 0; i < kPeriodsWalked && m >= startMonth && !found.isValid(); ++i, m -= m_interval) {
            const QDate c = monthCandidate(m / 12, m % 12 + 1);
            if (c.isValid() && c <= day && c >= m_start)
                found = c;
        }
        break;
    }
    case CEvent::EVERY_YEAR: {
        int y = day.year();
        y -= (y - m_start.year()) % m_interval;
        for (int i = 0; i < kPeriodsWalked && y >= m_start.year() && !found.isValid(); ++i, y -= m_interval) {
            if (QDate::isValid(y, m_start.month(), m_start.day()) && QDate(y, m_start.month(), m_start.day()) <= day)
                found = QDate(y, m_start.month(), m_start.day());
        }
        break;
    }
    default:
        return QDate();
    }
    // The start is the first occurrence: none before it, and it stands
    // when the walk finds no later one.
    return found.isValid() && found >= m_start ? found : m_start;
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
