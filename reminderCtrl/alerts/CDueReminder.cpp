#include "CDueReminder.h"

#include "CEvent.h"
#include "CEvtRecord.h"
#include "CRepeatRule.h"
#include "CSqlStatement.h"
#include "SeriesChanges.h"

#include <algorithm>
#include <iterator>

namespace {

// Moments are compared as their stored texts compare: date, then time. A
// stored time in the gap of a change to summer time, which has no local
// date-time, is judged by its text as well.
bool isAtOrBefore(const QDate &date, const QTime &time, const QDate &otherDate, const QTime &otherTime)
{
    return date < otherDate || (date == otherDate && time <= otherTime);
}

// The latest occurrence whose regular alert lies before the snooze moment
// and not before the first alert: the one the snooze was taken from.
// Wall-clock arithmetic, as the stored texts count: without a conversion to
// and from the time zone's rules on every step.
QDateTime alertOfChange(const SeriesOverride &o)
{
    const QDateTime wall = QDateTime(o.start.date(), o.start.time(), Qt::UTC).addSecs(-qint64(o.alertMins) * 60);
    return QDateTime(wall.date(), wall.time(), Qt::LocalTime);
}

QDate alertDayOfChange(const SeriesOverride &o)
{
    const qint64 secs = o.start.time().msecsSinceStartOfDay() / 1000 - qint64(o.alertMins) * 60;
    return o.start.date().addDays(secs >= 0 ? secs / 86400 : -((-secs + 86399) / 86400));
}

// A kept day of the rule at or before day.
QDate keptUntil(const CRepeatRule &rule, const QDate &day)
{
    QDate d = rule.baseLastDayUntil(rule.lastDay().isValid() && rule.lastDay() < day ? rule.lastDay() : day);
    while (d.isValid() && !rule.keepsDay(d))
        d = rule.baseLastDayUntil(d.addDays(-1));
    return d;
}

QDate snoozedOccurrence(const CRepeatRule &rule, const CEvent &evt, int lead, QDate *original)
{
    const QDate remindDate = evt.remindDate();
    const QTime remindTime = evt.remindTime();
    QDate alertDay = evt.againDate();
    if (!(remindTime < evt.againTime()))
        alertDay = alertDay.addDays(-1);
    QDate occurrence = rule.hasChanges() ? keptUntil(rule, alertDay.addDays(lead))
                                         : rule.lastDayUntil(alertDay.addDays(lead));
    if (!(occurrence.isValid() && occurrence.addDays(-lead) >= remindDate))
        occurrence = QDate();
    *original = occurrence;
    const SeriesChanges *c = rule.changes();
    if (!c || c->moved.isEmpty())
        return occurrence;
    // The snooze says whose it is while the row still holds it.
    if (c->snoozedOriginal.isValid() && c->snoozedAt.date() == evt.againDate()
        && c->snoozedAt.time() == evt.againTime() && rule.standsOn(c->snoozedOriginal)
        && !c->isSkipped(c->snoozedOriginal)) {
        *original = c->snoozedOriginal;
        return rule.startOf(c->snoozedOriginal).date();
    }
    // A changed occurrence whose own alert came later is the one snoozed.
    const QDateTime snooze = evt.getRemindAgainDateTime();
    QDateTime best = occurrence.isValid() ? QDateTime(occurrence.addDays(-lead), remindTime, Qt::LocalTime)
                                          : QDateTime();
    for (auto it = c->moved.cbegin(); it != c->moved.cend(); ++it) {
        const QDateTime alert = alertOfChange(it.value());
        if (alert < snooze && alert.date() >= remindDate && (!best.isValid() || alert > best)
            && rule.changeOf(it.key())) {
            best = alert;
            occurrence = it.value().start.date();
            *original = it.key();
        }
    }
    return occurrence;
}

// An alert comes on the start day or the day before for the five alert
// settings, and the prefilters look at both; a row whose remind date lies
// farther ahead (other minutes, or a remind moment set by hand) is always read.
// The subtraction comes first and spares most rows the date functions: for
// eight-digit dates, the only ones dueOn reads, a difference of 0 or 1 is
// the same day or the next one in the same month.
const char kFarLead[] =
    "(startDate - remindDate not in (0, 1)"
    " and (julianday(substr(startDate,1,4)||'-'||substr(startDate,5,2)||'-'||substr(startDate,7,2))"
    " - julianday(substr(remindDate,1,4)||'-'||substr(remindDate,5,2)||'-'||substr(remindDate,7,2)))"
    " not in (0, 1))";

QString dateArg(const QDate &day)
{
    return CEvtRecord::dateText(day);
}

} // namespace

const int CDueReminder::kSelectionOrder[7] = {CEvent::EVERY_DAY,        CEvent::EVERY_WEEK,
                                              CEvent::EVERY_MONTH,      CEvent::EVERY_YEAR,
                                              CEvent::EVERY_NEVER,      CEvent::EVERY_LUNAR_MONTH,
                                              CEvent::EVERY_LUNAR_YEAR};

namespace {

// Every alert of evt on day, handed to found: a snooze alone, or the
// regular alert and the changed occurrences' own, unsorted.
template <typename Sink>
void collectDue(const CEvent &evt, const QDate &day, Sink &&found)
{
    if (!day.isValid())
        return;
    // Every selection of an alert (the due list, the alert list, the
    // catch-up, the next alert) comes through here.
    if (evt.getAlartMinsBeforeEvt() == CEvent::NO_ALERT)
        return;
    const int kind = evt.getRepeatSet();
    // Judged by the stored dates and times of day: the local date-time of a
    // moment is built only for an alert found.
    const QDate againDate = evt.againDate();
    const QTime againTime = evt.againTime();

    if (kind == CEvent::EVERY_NEVER) {
        if (evt.getIsTriggered() || againDate != day)
            return;
        const QDateTime again = evt.getRemindAgainDateTime();
        if (again.isValid())
            found({true, again, evt.startDate(), evt.startDate()});
        return;
    }
    if (!CRepeatRule::isKnownKind(kind))
        return;

    const QDate remindDate = evt.remindDate();
    const QTime remindTime = evt.remindTime();
    const QDate start = evt.startDate();
    if (!remindDate.isValid() || !remindTime.isValid() || !start.isValid())
        return;
    const int lead = int(remindDate.daysTo(start));
    const CRepeatRule rule = CRepeatRule::of(evt);
    const bool snoozed = againDate.isValid() && againTime.isValid()
                         && !(againDate == remindDate && againTime == remindTime);

    if (snoozed && againDate == day) {
        QDate original;
        const QDate occurrence = snoozedOccurrence(rule, evt, lead, &original);
        // The alerts after it that day come once it is answered.
        if (occurrence.isValid()) {
            found({true, evt.getRemindAgainDateTime(), occurrence, original});
            return;
        }
    }

    // Of the served day, the alerts up to the served time (all of them
    // without one) are served.
    const QDate served = evt.getTriggeredDateOfRepeatEvt();
    const QTime servedTime = evt.servedTimeOfRepeatEvt();
    if (served.isValid() && (served > day || (served == day && !servedTime.isValid())))
        return;
    auto unserved = [&](const QTime &t) { return served != day || t > servedTime; };
    // A pending snooze stands in for every alert at or before it.
    auto coveredBySnooze = [&](const QDate &d, const QTime &t) {
        return snoozed && isAtOrBefore(d, t, againDate, againTime);
    };
    const QDate occurrence = day.addDays(lead);
    if (rule.keepsDay(occurrence) && !coveredBySnooze(day, remindTime) && unserved(remindTime))
        found({true, QDateTime(day, remindTime, Qt::LocalTime), occurrence, occurrence});
    if (const SeriesChanges *c = rule.changes()) {
        for (auto it = c->moved.cbegin(); it != c->moved.cend(); ++it) {
            if (alertDayOfChange(it.value()) != day)
                continue;
            const QDateTime alert = alertOfChange(it.value());
            if (coveredBySnooze(alert.date(), alert.time()) || !unserved(alert.time()) || !rule.changeOf(it.key()))
                continue;
            found({true, alert, it.value().start.date(), it.key()});
        }
    }
}

} // namespace

CDueReminder::Entry CDueReminder::dueOn(const CEvent &evt, const QDate &day)
{
    // The earliest, ties to the first found: the order allDueOn sorts into,
    // without a list for the many rows that have one alert a day at most.
    Entry first;
    collectDue(evt, day, [&](const Entry &e) {
        if (!first.due || e.moment.time() < first.moment.time())
            first = e;
    });
    return first;
}

QList<CDueReminder::Entry> CDueReminder::allDueOn(const CEvent &evt, const QDate &day)
{
    QList<Entry> found;
    collectDue(evt, day, [&](const Entry &e) { found.append(e); });
    std::stable_sort(found.begin(), found.end(),
                     [](const Entry &a, const Entry &b) { return a.moment.time() < b.moment.time(); });
    return found;
}

bool CDueReminder::hasChangedOccurrences(const CEvent &evt)
{
    return evt.seriesChanges() && !evt.seriesChanges()->moved.isEmpty();
}

bool CDueReminder::mayAlertOn(const CEvent &evt, const CRepeatRule &rule, const QDate &day)
{
    if (rule.keepsDay(day.addDays(leadDays(evt))))
        return true;
    if (const SeriesChanges *c = rule.changes()) {
        for (auto it = c->moved.cbegin(); it != c->moved.cend(); ++it) {
            if (alertDayOfChange(it.value()) == day)
                return true;
        }
    }
    return false;
}

int CDueReminder::leadDays(const CEvent &evt)
{
    // Valid exactly when the date-times are: both parts were stored.
    const QDate remind = evt.remindDate();
    const QDate start = evt.startDate();
    return (remind.isValid() && start.isValid()) ? int(remind.daysTo(start)) : 0;
}

QDate CDueReminder::alertDayOf(CEvent &entry, const QDate &fallback)
{
    QTime time;
    return servedMomentOf(entry, fallback, &time);
}

QDate CDueReminder::servedMomentOf(CEvent &entry, const QDate &fallback, QTime *time)
{
    *time = entry.remindTime();
    const QDate occurrence = entry.getStartDateOfRepeatEvt();
    if (!occurrence.isValid())
        return fallback;
    // A changed occurrence alerts by its own lead. The entry names it by its
    // original day where it was listed for one: its start may be the
    // occurrence's own by then, and a regular occurrence may share its day.
    if (const SeriesChanges *c = entry.seriesChanges().data()) {
        const QDate original = entry.originalOccurrenceSet();
        auto it = c->moved.constFind(original);
        if (original.isValid() && it != c->moved.cend()) {
            *time = alertOfChange(it.value()).time();
            return alertDayOfChange(it.value());
        }
        if (!original.isValid()) {
            const CRepeatRule rule = CRepeatRule::of(entry);
            if (!rule.keepsDay(occurrence)) {
                if (const SeriesOverride *o = rule.changedOn(occurrence)) {
                    *time = alertOfChange(*o).time();
                    return alertDayOfChange(*o);
                }
            }
        }
    }
    return occurrence.addDays(-leadDays(entry));
}

void CDueReminder::standFor(CEvent &evt, const QDate &original, const QDate &startDay)
{
    evt.setOriginalOccurrence(original);
    evt.setStartDateOfRepeatEvtBy(startDay);
    const SeriesChanges *c = evt.seriesChanges().data();
    if (!c)
        return;
    auto it = c->moved.constFind(original);
    if (it == c->moved.cend())
        return;
    const SeriesOverride &o = it.value();
    evt.setStartDateTime(o.start);
    evt.setEndDateTime(o.end.isValid() ? o.end : o.start);
    evt.setEvtTitle(o.title);
    evt.setEvtContent(o.content);
}

namespace {

// The rows of one kind that dueOn could accept on day: the condition of
// its prefilter.
QString prefilterCondition(int repeatSet, const QDate &day)
{
    const QDate next = day.addDays(1);
    switch (repeatSet) {
    case CEvent::EVERY_DAY:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='1' and (againRemindDate = '%1' or remindDate <= '%1')"), {dateArg(day)});
    case CEvent::EVERY_WEEK:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='2' and (againRemindDate = '%1'"
                           " or (remindDate <= '%1' and (weekNum in ('%2','%3') or %4)))"),
            {dateArg(day), CEvtRecord::weekdayText(day), CEvtRecord::weekdayText(next),
             QLatin1String(kFarLead)});
    case CEvent::EVERY_MONTH:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='3' and (againRemindDate = '%1'"
                           " or (remindDate <= '%1' and ((startDate%100) in (%2,%3) or %4)))"),
            {dateArg(day), QString::number(day.day()), QString::number(next.day()), QLatin1String(kFarLead)});
    case CEvent::EVERY_YEAR:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='4' and (againRemindDate = '%1'"
                           " or (remindDate <= '%1' and ((startDate%10000) in (%2,%3) or %4)))"),
            {dateArg(day), QString::number(day.month() * 100 + day.day()),
             QString::number(next.month() * 100 + next.day()), QLatin1String(kFarLead)});
    case CEvent::EVERY_NEVER:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='0' and isTriggered <> '1' and againRemindDate = '%1'"), {dateArg(day)});
    // No statement knows the lunar calendar: every row whose first alert
    // has come or that is snoozed into the day, decided in memory.
    case CEvent::EVERY_LUNAR_MONTH:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='5' and (againRemindDate = '%1' or remindDate <= '%1')"), {dateArg(day)});
    case CEvent::EVERY_LUNAR_YEAR:
        return CSqlStatement::fill(
            QStringLiteral("repeatSet='6' and (againRemindDate = '%1' or remindDate <= '%1')"), {dateArg(day)});
    default:
        return QString();
    }
}

} // namespace

QString CDueReminder::prefilter(int repeatSet, const QDate &day)
{
    const QString condition = prefilterCondition(repeatSet, day);
    if (condition.isEmpty())
        return QString();
    return QStringLiteral("select * from evtListTable where ") + condition
           + (repeatSet == CEvent::EVERY_NEVER ? QString() : QStringLiteral(" order by againRemindDate"));
}

QString CDueReminder::selection(const QDate &day, const QList<int> &ids)
{
    QString sql = selection(day);
    if (ids.isEmpty())
        return sql;
    QStringList list;
    for (const int id : ids)
        list << QString::number(id);
    const int order = sql.lastIndexOf(QStringLiteral(" order by "));
    return sql.left(order) + QStringLiteral(" or id in (") + list.join(QLatin1Char(',')) + QLatin1Char(')')
           + sql.mid(order);
}

QString CDueReminder::selection(const QDate &day)
{
    // Rows of one kind together, in kSelectionOrder, each kind in its
    // prefilter's order; equal againRemindDate keep the table's order, the
    // order in which the prefilter's sort hands them out.
    QString where;
    QString rank = QStringLiteral("case repeatSet");
    for (int i = 0; i < int(std::size(kSelectionOrder)); ++i) {
        const int kind = kSelectionOrder[i];
        if (i)
            where += QStringLiteral(" or ");
        where += QLatin1Char('(') + prefilterCondition(kind, day) + QLatin1Char(')');
        rank += QStringLiteral(" when '%1' then %2").arg(kind).arg(i);
    }
    return QStringLiteral("select * from evtListTable where ") + where + QStringLiteral(" order by ") + rank
           + QStringLiteral(" end, againRemindDate, id");
}

QString CDueReminder::kindName(int repeatSet)
{
    switch (repeatSet) {
    case CEvent::EVERY_NEVER:
        return QStringLiteral("EVERY_NEVER");
    case CEvent::EVERY_DAY:
        return QStringLiteral("EVERY_DAY");
    case CEvent::EVERY_WEEK:
        return QStringLiteral("EVERY_WEEK");
    case CEvent::EVERY_MONTH:
        return QStringLiteral("EVERY_MONTH");
    case CEvent::EVERY_YEAR:
        return QStringLiteral("EVERY_YEAR");
    case CEvent::EVERY_LUNAR_MONTH:
        return QStringLiteral("EVERY_LUNAR_MONTH");
    case CEvent::EVERY_LUNAR_YEAR:
        return QStringLiteral("EVERY_LUNAR_YEAR");
    default:
        return QString::number(repeatSet);
    }
}

bool CDueReminder::isStillToCome(const QTime &entryTime, const QTime &lastEfectAlertTime)
{
    if (!entryTime.isValid())
        return false;
    // Nothing has been served while the timer holds no valid time.
    if (!lastEfectAlertTime.isValid())
        return true;
    return entryTime.secsTo(lastEfectAlertTime) <= 0;
}

bool CDueReminder::isDueBefore(const QTime &entryTime, const QTime &sendAlertTime)
{
    return entryTime.isValid() && sendAlertTime.isValid() && entryTime.secsTo(sendAlertTime) > 0;
}
