#include "CMissedReminders.h"

#include "CDueReminder.h"
#include "CEvent.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"

namespace {

using Entry = CDueReminder::Entry;

bool passedBy(const Entry &entry, const QDateTime &now)
{
    return entry.due && entry.moment.isValid() && entry.moment <= now;
}

// The latest passed unserved alert and how many older ones it stands for.
Entry latestPassed(const CEvent &evt, const QDateTime &now, int *earlier)
{
    *earlier = 0;
    const int kind = evt.getRepeatSet();
    const QDateTime again = evt.getRemindAgainDateTime();
    if (kind == CEvent::EVERY_NEVER) {
        if (!again.isValid())
            return Entry();
        const Entry entry = CDueReminder::dueOn(evt, again.date());
        return passedBy(entry, now) ? entry : Entry();
    }
    if (!CRepeatRule::isKnownKind(kind))
        return Entry();

    const QDate today = now.date();
    QDate lowest = today.addDays(-CMissedReminders::kMaxLookBackDays);
    // Every alert day up to the last served one, and before the first
    // alert day, is settled.
    const QDate served = evt.getTriggeredDateOfRepeatEvt();
    if (served.isValid() && served.addDays(1) > lowest)
        lowest = served.addDays(1);
    const QDate first = evt.getRemindDateTime().date();
    if (first.isValid() && first > lowest)
        lowest = first;

    Entry latest;
    auto take = [&](const Entry &entry) {
        if (!passedBy(entry, now))
            return;
        if (latest.due)
            ++*earlier;
        else
            latest = entry;
    };
    // The due rule judges; the occurrence test only spares it the days on
    // which it could not find an alert.
    const CRepeatRule rule = CRepeatRule::of(evt);
    const QDate snoozeDay = again.date();
    for (QDate day = today; day >= lowest; day = day.addDays(-1)) {
        if (day == snoozeDay || CDueReminder::mayAlertOn(evt, rule, day))
            take(CDueReminder::dueOn(evt, day));
    }
    // A snooze pending from before the settled days still counts.
    if (again.isValid() && again.date() < lowest && again.date() >= today.addDays(-CMissedReminders::kMaxLookBackDays))
        take(CDueReminder::dueOn(evt, again.date()));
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
    const Entry entry = latestPassed(evt, now, &decision.earlierMissed);
    if (!entry.due) {
        decision.earlierMissed = 0;
        return decision;
    }
    decision.due = entry.moment;
    decision.occurrence = entry.occurrence;
    const qint64 ageSecs = entry.moment.secsTo(now);
    decision.late = ageSecs > kOnTimeSecs;

    // A warning ahead of an occurrence that has not begun is still worth
    // giving, however late; one whose occurrence has begun (or is over) is
    // only worth it within the window.
    const QDateTime occurrenceStart = evt.getRepeatSet() == CEvent::EVERY_NEVER
                                          ? QDateTime(entry.occurrence, evt.getStartDateTime().time(), Qt::LocalTime)
                                          : CRepeatRule::of(evt).startOf(entry.original);
    const bool started = !occurrenceStart.isValid() || occurrenceStart <= now;
    const bool withinWindow = ageSecs <= qint64(lateWindowMins) * 60;
    if (!decision.late || (lateWindowMins > 0 && (withinWindow || !started)))
        decision.action = Deliver;
    else
        decision.action = MarkServed;
    return decision;
}

CMissedReminders::NextAlert CMissedReminders::nextAfter(const CEvent &evt, const QDateTime &now, int days)
{
    NextAlert next;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s", "CMissedReminders::nextAfter()-->>invalid now, nothing found");
        return next;
    }
    const QDate today = now.date();
    for (int i = 0; i < days; ++i) {
        const Entry entry = CDueReminder::dueOn(evt, today.addDays(i));
        if (entry.due && entry.moment.isValid() && entry.moment > now) {
            next.due = entry.moment;
            next.occurrence = entry.occurrence;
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
        .arg(evt.getEvtTitle(), decision.due.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
}
