#include "CGregorianRule.h"

#include "CEvent.h"

#include <algorithm>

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

CGregorianRule::CGregorianRule(int kind, const QDate &start)
{
    if (kind < CEvent::EVERY_NEVER || kind > CEvent::EVERY_YEAR || !start.isValid())
        return;
    // Years beyond four digits have no stored text to compare.
    const Ymd ymd(start);
    if (ymd.y < 1 || ymd.y > 9999)
        return;
    m_kind = kind;
    m_startKey = int(ymd.key());
    m_start = start;
    m_firstDay = start;
    m_weekday = start.dayOfWeek();
}

CGregorianRule::CGregorianRule(int kind, StoredRow row)
    : m_kind(kind)
    , m_startKey(row.startKey)
    , m_firstDay(firstDayAtOrAfter(row.startKey))
    , m_weekday(row.weekday)
{
    const int y = row.startKey / 10000, m = row.startKey / 100 % 100, d = row.startKey % 100;
    if (QDate::isValid(y, m, d))
        m_start = QDate(y, m, d);
}

bool CGregorianRule::occursOnKey(int dayKey, int weekday) const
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

bool CGregorianRule::occursOn(const QDate &day) const
{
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

QDate CGregorianRule::firstDayFrom(const QDate &from) const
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

QDate CGregorianRule::lastDayUntil(const QDate &day) const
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
