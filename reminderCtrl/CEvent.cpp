/*
 * Holds the data of one event, fills it from a fixed-position text in saveEvent() and emits
 * evtChanged() from many of its setters. The start, end, remind and remind-again moments are each
 * kept twice, as a QDateTime and as a Moment of date and time. While a Moment is pending only it
 * is current, and built() has to run before the QDateTime is used. Repeat details sit in a shared
 * read-only SeriesChanges, which the setters replace instead of altering.
 */
#include "CEvent.h"

#include "CClock.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"
#include "SeriesChanges.h"

namespace {

// QDateTime turns a valid date with an invalid time into midnight; an event
// typed with hour 25 must stay invalid instead of moving to 00:00.
QDateTime localDateTime(const QDate &date, const QTime &time)
{
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime);
}

// A position outside the text and characters that form no number both give 0. As 0 is no valid
// month or day, a date with such a field ends up as a null moment in saveEvent().
int fieldToInt(const QString &text, int pos, int len)
{
    if (pos < 0 || pos >= text.size())
        return 0;
    return text.mid(pos, len).toInt();
}

} // namespace

CEvent::CEvent(QObject *parent)
    : QObject(parent)
{
}

CEvent::~CEvent() = default;

void CEvent::setEvtTitle(QString title)
{
    if (evtTitle == title)
        return;
    evtTitle = title;
    emit evtChanged();
}

void CEvent::setEvtContent(QString content)
{
    if (evtContent == content)
        return;
    evtContent = content;
    emit evtChanged();
}

void CEvent::setRemindDateTime(QDateTime dateTime)
{
    if (assign(remindDateTime, m_remind, dateTime))
        emit evtChanged();
}

void CEvent::setRemindMoment(const QDate &date, const QTime &time)
{
    if (assign(remindDateTime, m_remind, date, time))
        emit evtChanged();
}

void CEvent::setStartDateTime(QDateTime dateTime)
{
    if (assign(startDateTime, m_start, dateTime))
        emit evtChanged();
}

void CEvent::setStartMoment(const QDate &date, const QTime &time)
{
    if (assign(startDateTime, m_start, date, time))
        emit evtChanged();
}

void CEvent::setEndDateTime(QDateTime dateTime)
{
    if (assign(endDateTime, m_end, dateTime))
        emit evtChanged();
}

void CEvent::setEndMoment(const QDate &date, const QTime &time)
{
    if (assign(endDateTime, m_end, date, time))
        emit evtChanged();
}

void CEvent::setIsTriggered(bool triggered)
{
    // Cleared before the comparison, so a call with an unchanged value drops the flag too.
    // saveEvent() goes through this setter and therefore raises the flag only as its last step.
    m_servedUpToStore = false;
    if (isTriggered == triggered)
        return;
    isTriggered = triggered;
    emit evtChanged();
}

void CEvent::setIsOverdue(bool overdue)
{
    if (isOverdue == overdue)
        return;
    isOverdue = overdue;
    emit evtChanged();
}

void CEvent::setAlartMinsBeforeEvt(int mins)
{
    if (alartMinsBeforeEvt == mins)
        return;
    alartMinsBeforeEvt = mins;
    emit evtChanged();
}

void CEvent::setRepeatSet(int repeat)
{
    if (repeatSet == repeat)
        return;
    repeatSet = repeat;
    emit evtChanged();
}

int CEvent::getEventType() const
{
    return eventType;
}

void CEvent::setEventType(int type)
{
    eventType = type;
}

// Stores the moment without comparing it and emits nothing, unlike the remind, start and end
// setters.
void CEvent::setRemindAgainDateTime(QDateTime dateTime)
{
    remindAgainDateTime = dateTime;
    m_again = {dateTime.date(), dateTime.time(), false};
}

void CEvent::setRemindAgainMoment(const QDate &date, const QTime &time)
{
    assign(remindAgainDateTime, m_again, date, time);
}

void CEvent::resetRemindAgain()
{
    // The QDateTime may still be unbuilt here. Copying the Moment along with it carries the
    // pending mark over, so the copy is built later on its own.
    remindAgainDateTime = remindDateTime;
    m_again = m_remind;
}

// Turns a pending date and time into a local QDateTime at the first request and keeps the result,
// so later calls return it without converting again.
const QDateTime &CEvent::built(QDateTime &dateTime, Moment &moment)
{
    if (moment.pending) {
        dateTime = QDateTime(moment.date, moment.time, Qt::LocalTime);
        moment.pending = false;
    }
    return dateTime;
}

bool CEvent::assign(QDateTime &dateTime, Moment &moment, const QDateTime &given)
{
    // Compared as instants, as before: the stored moment is built for it.
    if (built(dateTime, moment) == given)
        return false;
    dateTime = given;
    // Both forms now agree, so nothing is left pending.
    moment = {given.date(), given.time(), false};
    return true;
}

bool CEvent::assign(QDateTime &dateTime, Moment &moment, const QDate &date, const QTime &time)
{
    // As the decoder reads a row: both parts valid or a null moment.
    const bool valid = date.isValid() && time.isValid();
    const QDate d = valid ? date : QDate();
    const QTime t = valid ? time : QTime();
    // Unchanged when the same local date and time stand there already.
    const bool local = moment.pending || dateTime.timeSpec() == Qt::LocalTime;
    // The same date and time in another time spec, such as UTC, is a different instant and counts
    // as a change. For a null moment the spec does not matter, only that the QDateTime is invalid
    // too.
    if (moment.date == d && moment.time == t && (valid ? local : !dateTime.isValid()))
        return false;
    // The old value is dropped at once, and only a valid moment is marked pending; a null one is
    // already complete as a null QDateTime.
    dateTime = QDateTime();
    moment = {d, t, valid};
    return true;
}

QDate CEvent::getStartDateOfRepeatEvt()
{
    return startDateOfRepeatEvt;
}

// Shifts alertDate by the days between the remind-again date and the start date. With the alert on
// 9 March and the start on 10 March the lead is 1, so an alert on 16 March gives the occurrence of
// 17 March. If either date is missing the lead is 0.
void CEvent::setStartDateOfRepeatEvt(QDate alertDate)
{
    // An alert a day ahead belongs to the occurrence of the next day.
    const QDate again = m_again.date;
    const QDate start = m_start.date;
    const qint64 lead = (again.isValid() && start.isValid()) ? again.daysTo(start) : 0;
    startDateOfRepeatEvt = alertDate.addDays(lead);
}

void CEvent::setStartDateOfRepeatEvtBy(QDate occurrence)
{
    startDateOfRepeatEvt = occurrence;
}

QDateTime CEvent::getReallyStartDateTimeOfEvt()
{
    // Takes the time from the Moment, which is current even while the start QDateTime is unbuilt.
    // Without an occurrence date or a start time the result is null.
    return localDateTime(startDateOfRepeatEvt, m_start.time);
}

// Reads a two-digit field. After a leading zero only the next digit counts: "08" gives 8, "12"
// gives 12.
int CEvent::GetStringToInt(QString text, int pos)
{
    if (pos < 0 || pos >= text.size())
        return 0;
    if (text.at(pos) == QLatin1Char('0'))
        return fieldToInt(text, pos + 1, 1);
    return fieldToInt(text, pos, 2);
}

void CEvent::saveEvent(QString evtDate, int alartMins, QString title, QString content)
{
    // "yyyy-MM-dd hh:mm yyyy-MM-dd hh:mm r ... t": fixed positions, the
    // separators are never looked at.
    const QDateTime start = localDateTime(
        QDate(fieldToInt(evtDate, 0, 4), GetStringToInt(evtDate, 5), GetStringToInt(evtDate, 8)),
        QTime(GetStringToInt(evtDate, 11), GetStringToInt(evtDate, 14), 0));

    // An event that could never occur is refused: nothing of the text is
    // taken over, and the start is cleared so that the store refuses the
    // object too instead of writing what it held before.
    const int repeat = fieldToInt(evtDate, 34, 1);
    bool refused = false;
    if (!CRepeatRule::isKnownKind(repeat)) {
        qCDebug(lcReminder, "CEvent::saveEvent()-->>repeat kind %d is not one of 0..6, the event is not saved",
                repeat);
        refused = true;
    } else if (CRepeatRule::isLunarKind(repeat) && start.isValid()
               && !CRepeatRule::canStartOn(repeat, start.date())) {
        qCDebug(lcReminder, "CEvent::saveEvent()-->>lunar repeat from %s outside 1901-12-19..2079-02-01, "
                            "the event is not saved",
                qPrintable(start.date().toString(Qt::ISODate)));
        refused = true;
    }
    // The end, title, content, repeat and lead keep their former values; only these three moments
    // become null.
    if (refused) {
        setStartDateTime(QDateTime());
        setRemindDateTime(QDateTime());
        setRemindAgainDateTime(QDateTime());
        return;
    }
    // A start that could not be read also gets here when the repeat kind is known. It is stored as
    // null, and the remind moment derived from it is null as well. With a valid start at 00:10 and
    // a lead of 15 minutes the alert falls at 23:55 on the day before.
    setStartDateTime(start);
    // No alert keeps the remind columns at the start, as an alert at the
    // start would: every statement reads the row as it reads any other.
    setRemindDateTime(alartMins == NO_ALERT ? start : start.addSecs(-qint64(alartMins) * 60));

    const QDateTime end = localDateTime(
        QDate(fieldToInt(evtDate, 17, 4), GetStringToInt(evtDate, 22), GetStringToInt(evtDate, 25)),
        QTime(GetStringToInt(evtDate, 28), GetStringToInt(evtDate, 31), 0));
    setEndDateTime(end);

    setAlartMinsBeforeEvt(alartMins);
    setRepeatSet(repeat);
    setEvtTitle(title);
    setEvtContent(content);
    setIsOverdue(false);

    const QDateTime remind = getRemindDateTime();
    // The triggered date is the last day whose alert counts as served. For an alert on 10 May at
    // 09:30, saving at 09:00 gives 9 May, so that day's alert is still due; saving at 09:30 or
    // later gives 10 May.
    if (CClock::now() < remind) {
        setIsTriggered(false);
        triggeredDateOfRepeatEvt = remind.date().addDays(-1);
    } else {
        setIsTriggered(true);
        triggeredDateOfRepeatEvt = remind.date();
    }
    setRemindAgainDateTime(remind);
    // The type is the last character, wherever the text ends. For an empty text the position is
    // -1, which fieldToInt() answers with 0.
    eventType = fieldToInt(evtDate, evtDate.size() - 1, 1);
    // Of a repeating event saved after its first alert, the store marks
    // the alerts up to then served as it writes the row.
    m_servedUpToStore = true;
}

bool CEvent::isAllDay() const
{
    return m_seriesChanges && m_seriesChanges->allDay;
}

namespace {

// Gives the setters a private copy to edit, since other holders may share the const object. No
// object stands for the default values.
SeriesChanges copyOf(const QSharedPointer<const SeriesChanges> &changes)
{
    return changes ? *changes : SeriesChanges();
}

// Values that are empty again go back to a null pointer, so the getters need their fallbacks for
// that case.
QSharedPointer<const SeriesChanges> shared(const SeriesChanges &changes)
{
    return changes.isEmpty() ? QSharedPointer<const SeriesChanges>()
                             : QSharedPointer<const SeriesChanges>::create(changes);
}

} // namespace

// Like the other two series setters, it marks the series edited and emits evtChanged() even when
// the value is the same as before.
void CEvent::setAllDay(bool allDay)
{
    SeriesChanges changes = copyOf(m_seriesChanges);
    changes.allDay = allDay;
    m_seriesChanges = shared(changes);
    m_seriesEdited = true;
    emit evtChanged();
}

// Sets both ends together: an invalid until means no end by date, a count of 0 no end by count. A
// call that passes only one of them clears the other.
void CEvent::setRepeatEnd(QDate until, int count)
{
    if (count < 0) {
        qCDebug(lcReminder, "%s", "CEvent::setRepeatEnd()-->>negative count taken as no end by count");
        count = 0;
    }
    SeriesChanges changes = copyOf(m_seriesChanges);
    changes.until = until.isValid() ? until : QDate();
    changes.count = count;
    m_seriesChanges = shared(changes);
    m_seriesEdited = true;
    emit evtChanged();
}

void CEvent::setRepeatForm(int interval, int weekdays, int monthWeek, bool monthLastDay)
{
    SeriesChanges changes = copyOf(m_seriesChanges);
    // An interval of 0 or less becomes 1, the value repeatInterval() reports without a series
    // object.
    changes.interval = qMax(1, interval);
    // Bit 0 is cleared and bits 1 to 7 are kept, so 0x03 is stored as 0x02.
    changes.weekdays = weekdays & 0xfe;
    // Accepts 1 to 5 and -1; other values, such as 6 or -2, become 0.
    changes.monthWeek = (monthWeek >= 1 && monthWeek <= 5) || monthWeek == -1 ? monthWeek : 0;
    changes.monthLastDay = monthLastDay;
    m_seriesChanges = shared(changes);
    m_seriesEdited = true;
    emit evtChanged();
}

int CEvent::repeatInterval() const
{
    return m_seriesChanges ? m_seriesChanges->interval : 1;
}

int CEvent::repeatWeekdays() const
{
    return m_seriesChanges ? m_seriesChanges->weekdays : 0;
}

int CEvent::repeatMonthWeek() const
{
    return m_seriesChanges ? m_seriesChanges->monthWeek : 0;
}

bool CEvent::repeatMonthLastDay() const
{
    return m_seriesChanges && m_seriesChanges->monthLastDay;
}

QDate CEvent::getRepeatUntil() const
{
    return m_seriesChanges ? m_seriesChanges->until : QDate();
}

int CEvent::getRepeatCount() const
{
    return m_seriesChanges ? m_seriesChanges->count : 0;
}

QDate CEvent::getOriginalOccurrence() const
{
    // Without an original date of its own, the event's occurrence date stands in for it.
    return m_originalOccurrence.isValid() ? m_originalOccurrence : startDateOfRepeatEvt;
}
