#include "CMissedReminders.h"

#include "CDueReminder.h"
#include "CEvent.h"
#include "CRepeatRule.h"
#include "SeriesChanges.h"
#include "ReminderLog.h"

namespace {

using Entry = CDueReminder::Entry;

// Twice the largest offset from UTC of any time zone's rules (Manila's
// local mean time, -15:56), rounded up.
constexpr qint64 kMaxOffsetChangeSecs = 32 * 3600;

// Milliseconds from a to b as their clocks read them (date and time of
// day), whatever their time specs: integer arithmetic, no conversion.
qint64 wallMSecsTo(const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.date(), db = b.date();
    const QTime ta = a.time(), tb = b.time();
    return (db.toJulianDay() - da.toJulianDay()) * 86400000 + (tb.msecsSinceStartOfDay() - ta.msecsSinceStartOfDay());
}

// Real time from a to b is at least this many whole seconds.
qint64 leastSecsTo(const QDateTime &a, const QDateTime &b)
{
    const qint64 ms = wallMSecsTo(a, b) - kMaxOffsetChangeSecs * 1000;
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

bool passedBy(const Entry &entry, const QDateTime &now)
{
    return entry.due && entry.moment.isValid() && entry.moment <= now;
}

// The latest passed unserved alert and how many older ones it stands for.
Entry latestPassed(const CEvent &evt, const QDateTime &now, int *earlier, QVector<QPair<QDate, QTime>> *when)
{
    *earlier = 0;
    auto count = [&](const QDate &day, const QTime &time) {
        ++*earlier;
        // One allocation for the few kept, not one at each growth.
        if (when->isEmpty())
            when->reserve(CMissedReminders::kEarlierKept);
        if (when->size() < CMissedReminders::kEarlierKept)
            when->append(qMakePair(day, time));
    };
    const int kind = evt.getRepeatSet();
    // The stored dates and times of day: a row that is not due builds no
    // local date-time (one in the gap of a change to summer time is taken
    // by its text).
    const QDate againDate = evt.againDate();
    const QTime againTime = evt.againTime();
    const bool hasAgain = againDate.isValid() && againTime.isValid();
    if (kind == CEvent::EVERY_NEVER) {
        if (!againDate.isValid())
            return Entry();
        const Entry entry = CDueReminder::dueOn(evt, againDate);
        return passedBy(entry, now) ? entry : Entry();
    }
    if (!CRepeatRule::isKnownKind(kind))
        return Entry();

    const QDate today = now.date();
    QDate lowest = today.addDays(-CMissedReminders::kMaxLookBackDays);
    // Every alert day up to the last served one, and before the first
    // alert day, is settled.
    // A served time leaves the later alerts of the served day to come.
    const QDate served = evt.getTriggeredDateOfRepeatEvt();
    const QDate firstOpen = evt.servedTimeOfRepeatEvt().isValid() ? served : served.addDays(1);
    if (served.isValid() && firstOpen > lowest)
        lowest = firstOpen;
    const QDate first = evt.remindDate();
    if (first.isValid() && first > lowest)
        lowest = first;

    Entry latest;
    const CRepeatRule rule = CRepeatRule::of(evt);
    const SeriesChanges *changes = rule.changes();
    if (changes && !changes->moved.isEmpty()) {
        // A changed occurrence alerts on its own day by its own lead: walk
        // the days, the due rule judging each that may hold an alert.
        const QDate snoozeDay = againDate;
        for (QDate day = today; day >= lowest; day = day.addDays(-1)) {
            if (day != snoozeDay && !CDueReminder::mayAlertOn(evt, rule, day))
                continue;
            const QList<Entry> entries = CDueReminder::allDueOn(evt, day);
            for (int i = entries.size() - 1; i >= 0; --i) {
                if (!passedBy(entries[i], now))
                    continue;
                if (latest.due)
                    count(day, entries[i].moment.time());
                else
                    latest = entries[i];
            }
        }
    } else {
        // The alert days are the occurrences less the lead, found by the
        // engine's own stepping from the latest back; a pending snooze adds its
        // day. The due rule judges the latest passed one; the older ones are
        // only counted, and dueOn would accept each of them: its occurrence
        // comes, its day is after the served one and before today.
        const int lead = CDueReminder::leadDays(evt);
        const QTime remindTime = evt.remindTime();
        const bool snoozed = hasAgain && !(againDate == evt.remindDate() && againTime == remindTime);
        const QDate snoozeDay = againDate;
        bool snoozeSeen = false;
        // A daily rule without a form or changes: every day from its start.
        const bool plainDaily = kind == CEvent::EVERY_DAY && !rule.hasChanges();
        constexpr QDate kLastDay = QDate::fromJulianDay(5373484); // 9999-12-31
        for (QDate cursor = today; cursor.isValid() && cursor >= lowest;) {
            const QDate occurrence = rule.lastDayUntil(cursor.addDays(lead));
            QDate day = occurrence.isValid() ? occurrence.addDays(-lead) : QDate();
            const bool onSnoozeDay = snoozeDay.isValid() && !snoozeSeen && snoozeDay <= cursor
                                     && (!day.isValid() || snoozeDay >= day);
            if (onSnoozeDay) {
                day = snoozeDay;
                snoozeSeen = true;
            }
            if (!day.isValid() || day < lowest)
                break;
            // A pending snooze stands in for every regular alert at or before
            // it.
            if (!onSnoozeDay && snoozed && (day < snoozeDay || (day == snoozeDay && remindTime <= againTime)))
                break;
            // Today's regular alert still to come has not passed: no need to
            // build its moment to learn that.
            if (!latest.due && !onSnoozeDay && day == today && remindTime > now.time()) {
                cursor = day.addDays(-1);
                continue;
            }
            if (!latest.due || onSnoozeDay) {
                const Entry entry = CDueReminder::dueOn(evt, day);
                if (passedBy(entry, now)) {
                    if (latest.due)
                        count(day, entry.moment.time());
                    else
                        latest = entry;
                }
            } else if (plainDaily && when->size() >= CMissedReminders::kEarlierKept
                       && day.addDays(lead) <= kLastDay) {
                // Each day down to the settled ones, the rule's first or a
                // snooze day still to come holds one alert, counted at once
                // instead of a day at a time.
                QDate stop = lowest;
                if (evt.startDate().addDays(-lead) > stop)
                    stop = evt.startDate().addDays(-lead);
                if (snoozeDay.isValid() && !snoozeSeen && snoozeDay >= stop && snoozeDay < day)
                    stop = snoozeDay.addDays(1);
                *earlier += int(stop.daysTo(day)) + 1;
                cursor = stop.addDays(-1);
                continue;
            } else {
                count(day, remindTime);
            }
            cursor = day.addDays(-1);
        }
    }
    // A snooze pending from before the settled days still counts.
    if (hasAgain && againDate < lowest && againDate >= today.addDays(-CMissedReminders::kMaxLookBackDays)) {
        const Entry entry = CDueReminder::dueOn(evt, againDate);
        if (passedBy(entry, now)) {
            if (latest.due)
                count(againDate, entry.moment.time());
            else
                latest = entry;
        }
    }
    return latest;
}

} // namespace

CMissedReminders::Decision CMissedReminders::decide(const CEvent &evt, const QDateTime &now, int lateWindowMins)
{
    Decision decision;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s", "CMissedReminders::decide()-->>invalid now, nothing decided");
        return decision;
    }
    if (lateWindowMins < 0) {
        qCDebug(lcReminder, "%s", "CMissedReminders::decide()-->>negative late window, taken as 0");
        lateWindowMins = 0;
    }
    const Entry entry = latestPassed(evt, now, &decision.earlierMissed, &decision.earlier);
    if (!entry.due) {
        decision.earlierMissed = 0;
        decision.earlier.clear();
        return decision;
    }
    decision.due = entry.moment;
    decision.occurrence = entry.occurrence;
    decision.original = entry.original;
    // Real seconds, as secsTo counts them, differ from the wall clock's by
    // the change of offset from UTC between the two moments, and every
    // offset lies within 16 hours: far enough from the limits, the wall
    // clock decides alone, without the two time zone conversions of a
    // local date-time.
    const qint64 windowSecs = qint64(lateWindowMins) * 60;
    bool late = false, withinWindow = false;
    if (leastSecsTo(entry.moment, now) > qMax<qint64>(windowSecs, kOnTimeSecs)) {
        late = true;
    } else {
        const qint64 ageSecs = (now.toMSecsSinceEpoch() - entry.moment.toMSecsSinceEpoch()) / 1000;
        late = ageSecs > kOnTimeSecs;
        withinWindow = ageSecs <= windowSecs;
    }
    decision.late = late;

    // A warning ahead of an occurrence that has not begun is still worth
    // giving, however late; one whose occurrence has begun (or is over) is
    // only worth it within the window. Its start is built only when that
    // decides, and not when its day lies far enough back.
    auto started = [&] {
        if (evt.getRepeatSet() != CEvent::EVERY_NEVER && !CDueReminder::hasChangedOccurrences(evt)
            && entry.original.isValid()
            && leastSecsTo(QDateTime(entry.original, evt.startTime().isValid() ? evt.startTime() : QTime(0, 0),
                                     Qt::UTC),
                           now)
                   >= 0)
            return true;
        const QDateTime occurrenceStart = evt.getRepeatSet() == CEvent::EVERY_NEVER
                                              ? QDateTime(entry.occurrence, evt.startTime(), Qt::LocalTime)
                                              : CRepeatRule::of(evt).startOf(entry.original);
        return !occurrenceStart.isValid() || occurrenceStart <= now;
    };
    if (!late || (lateWindowMins > 0 && (withinWindow || !started())))
        decision.action = Deliver;
    else
        decision.action = MarkServed;
    return decision;
}

QDate CMissedReminders::servedDayWhenSavedAt(const CEvent &evt, const QDateTime &now)
{
    const QDateTime remind = evt.getRemindDateTime();
    const int kind = evt.getRepeatSet();
    if (kind == CEvent::EVERY_NEVER || !CRepeatRule::isKnownKind(kind) || !remind.isValid())
        return QDate();
    const QDate beforeFirst = remind.date().addDays(-1);
    if (!now.isValid() || now < remind)
        return beforeFirst;
    const int lead = CDueReminder::leadDays(evt);
    const CRepeatRule rule = CRepeatRule::of(evt);
    QDate occurrence = rule.lastDayUntil(now.date().addDays(lead));
    if (occurrence.isValid() && occurrence.addDays(-lead) == now.date() && remind.time() > now.time())
        occurrence = rule.lastDayUntil(occurrence.addDays(-1));
    if (!occurrence.isValid() || occurrence.addDays(-lead) < remind.date())
        return remind.date();
    return occurrence.addDays(-lead);
}

CMissedReminders::NextAlert CMissedReminders::nextAfter(const CEvent &evt, const QDateTime &now, int days)
{
    NextAlert next;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s", "CMissedReminders::nextAfter()-->>invalid now, nothing found");
        return next;
    }
    const QDate today = now.date();
    const bool several = CDueReminder::hasChangedOccurrences(evt);
    auto comes = [&](const Entry &entry) {
        if (!entry.due || !entry.moment.isValid() || entry.moment <= now)
            return false;
        next.due = entry.moment;
        next.occurrence = entry.occurrence;
        return true;
    };
    for (int i = 0; i < days; ++i) {
        const QDate day = today.addDays(i);
        if (!several) {
            if (comes(CDueReminder::dueOn(evt, day)))
                return next;
            continue;
        }
        for (const Entry &entry : CDueReminder::allDueOn(evt, day)) {
            if (comes(entry))
                return next;
        }
    }
    return next;
}

QDateTime CMissedReminders::snoozeUntil(const QDateTime &due, const QDateTime &now, int minutes)
{
    if (minutes <= 0) {
        qCDebug(lcReminder, "%s", "CMissedReminders::snoozeUntil()-->>snooze minutes must be positive");
        return QDateTime();
    }
    QDateTime from = now;
    if (!from.isValid() || (due.isValid() && due > from))
        from = due;
    if (!from.isValid()) {
        qCDebug(lcReminder, "%s", "CMissedReminders::snoozeUntil()-->>no valid moment to count from");
        return QDateTime();
    }
    const QDateTime until = from.addSecs(qint64(minutes) * 60);
    // The stored again-remind time holds whole seconds.
    return until.addMSecs(-until.time().msec());
}

QString CMissedReminders::describe(const CEvent &evt, const Decision &decision)
{
    return QStringLiteral("\"%1\" due %2")
        .arg(evt.getEvtTitle(), dueText(decision.due));
}

QString CMissedReminders::dueText(const QDateTime &due)
{
    const QDate d = due.date();
    const QTime t = due.time();
    if (!d.isValid() || !t.isValid() || d.year() < 1 || d.year() > 9999)
        return due.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    QString text(16, QLatin1Char('-'));
    auto put = [&](int at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            text[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, d.year(), 4);
    put(5, d.month(), 2);
    put(8, d.day(), 2);
    text[10] = QLatin1Char(' ');
    put(11, t.hour(), 2);
    text[13] = QLatin1Char(':');
    put(14, t.minute(), 2);
    return text;
}
