/*
 * Translates between the plain values QML works with and the repeat form an event holds. Weekdays
 * are a list of numbers outside and a bit set inside, with bit d for weekday d. The days a form
 * gives are not worked out here but by a CRepeatRule built from the event.
 */
#include "CRepeatForms.h"

#include "CEvent.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"
#include "SeriesChanges.h"

CRepeatForms::CRepeatForms(QObject *parent)
    : QObject(parent)
{
}

bool CRepeatForms::setForm(CEvent *evt, int interval, QVariantList weekdays, int monthWeek, bool lastDay)
{
    if (!evt) {
        qCDebug(lcReminder, "%s", "CRepeatForms::setForm()-->>no event");
        return false;
    }
    int days = 0;
    for (const QVariant &v : weekdays) {
        bool ok = false;
        const int d = v.toInt(&ok);
        if (!ok || d < 1 || d > 7) {
            qCDebug(lcReminder, "%s", "CRepeatForms::setForm()-->>a weekday is not 1..7");
            return false;
        }
        // Monday and Wednesday, 1 and 3, give 2 | 8 = 10; a weekday listed twice sets the same
        // bit.
        days |= 1 << d;
    }
    const bool weekOk = (monthWeek >= 1 && monthWeek <= 5) || monthWeek == -1 || monthWeek == 0;
    // The size of the list is tested, not the bits, so the same weekday given twice is refused
    // with a monthWeek.
    if (interval < 1 || interval > SeriesChanges::kMaxInterval || !weekOk || (monthWeek != 0 && lastDay)
        || (monthWeek != 0 && weekdays.size() > 1)) {
        qCDebug(lcReminder, "%s", "CRepeatForms::setForm()-->>no such repeat form");
        return false;
    }
    evt->setRepeatForm(interval, days, monthWeek, lastDay);
    return true;
}

QVariantMap CRepeatForms::formOf(CEvent *evt)
{
    QVariantList days;
    const int bits = evt ? evt->repeatWeekdays() : 0;
    for (int d = 1; d <= 7; ++d) {
        if (bits & (1 << d))
            days << d;
    }
    return {{QStringLiteral("interval"), evt ? evt->repeatInterval() : 1},
            {QStringLiteral("weekdays"), days},
            {QStringLiteral("monthWeek"), evt ? evt->repeatMonthWeek() : 0},
            {QStringLiteral("lastDay"), evt && evt->repeatMonthLastDay()}};
}

QVariantMap CRepeatForms::monthlyChoicesOf(QDate day)
{
    if (!day.isValid()) {
        qCDebug(lcReminder, "%s", "CRepeatForms::monthlyChoicesOf()-->>invalid date");
        return {};
    }
    // Day 15 is in week (15 - 1) / 7 + 1 = 3. In a month of 31 days, 25 is its weekday's last, as
    // 25 + 7 > 31, while 24 is not.
    return {{QStringLiteral("day"), day.day()},
            {QStringLiteral("weekday"), day.dayOfWeek()},
            {QStringLiteral("week"), (day.day() - 1) / 7 + 1},
            {QStringLiteral("lastWeek"), day.day() + 7 > day.daysInMonth()},
            {QStringLiteral("lastDay"), day.day() == day.daysInMonth()}};
}

QVariantList CRepeatForms::daysOf(CEvent *evt, QDate from, int max)
{
    QVariantList days;
    if (!evt || !from.isValid() || max <= 0) {
        qCDebug(lcReminder, "%s", "CRepeatForms::daysOf()-->>no event, date or count");
        return days;
    }
    const CRepeatRule rule = CRepeatRule::of(*evt);
    // Each search starts on the day after the last find, so no day comes twice; a null day ends
    // the list early.
    for (QDate d = rule.firstDayFrom(from); d.isValid() && days.size() < qMin(max, 100); d = rule.firstDayFrom(d.addDays(1)))
        days << d;
    return days;
}
