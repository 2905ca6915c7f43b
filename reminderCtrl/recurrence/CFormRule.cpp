/*
 * Works out on which days an event with a repeat form occurs: whether a given day is one, the
 * first from a day on, and the last up to a day. Days, Monday-based weeks, months or years are
 * counted from the one that holds the start, and those a multiple of the interval away can have
 * occurrences. The start itself is an occurrence even where it does not fit the pattern. Skipped
 * or changed occurrences and the end of the series play no part here.
 */
#include "CFormRule.h"

#include "CEvent.h"
#include "CGregorianRule.h"
#include "SeriesChanges.h"

#include <algorithm>

namespace {

constexpr QDate kLastTextDay = CGregorianRule::kLastTextDay;

QDate mondayOf(const QDate &day)
{
    return day.addDays(1 - day.dayOfWeek());
}

int monthIndex(const QDate &day)
{
    // Months on one unbroken count: December 2024 is 24299, and / 12 and % 12 + 1 give back 2024
    // and 12.
    return day.year() * 12 + day.month() - 1;
}

// The periods of a form walked before giving up: a candidate of a month
// recurs within a few months (the 31st, a fifth weekday), 29 February
// within eight years.
constexpr int kPeriodsWalked = 24;

} // namespace

CFormRule::CFormRule(int kind, const QDate &start, const SeriesChanges &c)
{
    // Forms are of the Gregorian kinds with a start that is a date.
    if (!c.hasForm() || kind < CEvent::EVERY_DAY || kind > CEvent::EVERY_YEAR || !start.isValid())
        return;
    m_kind = kind;
    m_start = start;
    // Used as a divisor throughout, so it must be at least 1.
    m_interval = qMax(1, c.interval);
    m_weekdays = c.weekdays & 0xfe;
    m_monthWeek = kind == CEvent::EVERY_MONTH ? c.monthWeek : 0;
    m_monthLastDay = kind == CEvent::EVERY_MONTH && c.monthLastDay;
}

int CFormRule::weekdaySet() const
{
    return m_weekdays ? m_weekdays : 1 << m_start.dayOfWeek();
}

QDate CFormRule::monthCandidate(int year, int month) const
{
    if (year < 1 || year > 9999)
        return QDate();
    const QDate first(year, month, 1);
    // The last day wins over a week number, and that over the start's day of the month.
    if (m_monthLastDay)
        return QDate(year, month, first.daysInMonth());
    if (m_monthWeek != 0) {
        int weekday = m_start.dayOfWeek();
        // One weekday counts here: the lowest one set, or the start's if none is.
        for (int d = 1; d <= 7; ++d) {
            if (m_weekdays & (1 << d)) {
                weekday = d;
                break;
            }
        }
        if (m_monthWeek > 0) {
            // Second Tuesday of a month that begins on a Friday: (2 - 5 + 7) % 7 = 4, plus 7, is
            // 11 days after the 1st, the 12th. A fifth weekday may run into the next month and is
            // then no candidate.
            const QDate day = first.addDays((weekday - first.dayOfWeek() + 7) % 7 + 7 * (m_monthWeek - 1));
            return day.month() == month ? day : QDate();
        }
        const QDate last(year, month, first.daysInMonth());
        return last.addDays(-((last.dayOfWeek() - weekday + 7) % 7));
    }
    // A month too short for the start's day is skipped, not given its last day instead.
    return QDate::isValid(year, month, m_start.day()) ? QDate(year, month, m_start.day()) : QDate();
}

bool CFormRule::occursOn(const QDate &day) const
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
        // Counted between Mondays: with interval 2 and a start on Wednesday, the next Monday is
        // already in the skipped week.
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

QDate CFormRule::firstDayFrom(const QDate &from) const
{
    if (from <= m_start)
        return m_start;
    if (from > kLastTextDay)
        return QDate();
    switch (m_kind) {
    case CEvent::EVERY_DAY: {
        const qint64 offset = m_start.daysTo(from) % m_interval;
        // Interval 3 and from 4 days after the start: offset 1, so 2 days on, to day 6.
        const QDate d = offset ? from.addDays(m_interval - offset) : from;
        return d <= kLastTextDay ? d : QDate();
    }
    case CEvent::EVERY_WEEK: {
        const QDate firstMonday = mondayOf(m_start);
        QDate d = from;
        // Three rounds suffice: a week with no chosen day left, a jump over skipped weeks, and a
        // full week, in which weekdaySet() has at least one day.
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
        // The first candidate can lie before from, within the same month; the next period is then
        // tried.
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
        // For a start on 29 February 2024 with interval 1, a search from 2025 passes 2025 to 2027
        // and ends at 2028.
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

QDate CFormRule::lastDayUntil(const QDate &until) const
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
                // Goes to the Sunday of the last week that counts: interval 2 and week 3 give 7 *
                // 2 + 6, the end of week 2.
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
        // A candidate before the start is no occurrence: with a start on the 10th and a form of
        // the first Monday, the start's own month yields none, and the start is returned.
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
