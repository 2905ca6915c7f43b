/*
 * Works out which reminder events alert on a given day, keeps the list of alerts on show, and
 * writes the user's answers back to the event table. Rows come from the store as CEvent objects,
 * are judged by CDueReminder or CMissedReminders, and end up either in the day's due list, which
 * each query rebuilds, or in the alert list, which lasts until its entries are answered or
 * cleared. Each alert entry has a CEvtListExtra at the same index in a parallel list, so both must
 * change together. An answer goes to the entry at the chosen index, or to the whole list when that
 * index is negative.
 */
#include "CEvtAlertList.h"

#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CEvtUpkeep.h"
#include "CMissedReminders.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <algorithm>

namespace {

const char kDueListFailure[] = "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>read evt where repeat = %1 from db false";

// "hh:mm" and a 12-hour marker; hour 0 shows as 12 AM, hour 12 as 12 PM.
QString markedEndTime(const QDateTime &end)
{
    const QTime t = end.time();
    // An end that is null or not valid gives an empty text, so the alert line then stops after its
    // " - ".
    if (!end.isValid() || !t.isValid())
        return QString();
    const int h = t.hour();
    if (h == 0)
        return QStringLiteral("12:") + t.toString(QStringLiteral("mm")) + QStringLiteral(" AM");
    if (h < 12)
        return t.toString(QStringLiteral("hh:mm")) + QStringLiteral(" AM");
    if (h == 12)
        return t.toString(QStringLiteral("hh:mm")) + QStringLiteral(" PM");
    // 43200 seconds are twelve hours: 15:20 becomes 03:20 and shows as "03:20 PM". Hours 0 and 12
    // are handled above because this subtraction and the plain format would show them as 00.
    return t.addSecs(-43200).toString(QStringLiteral("hh:mm")) + QStringLiteral(" PM");
}

// Takes a non-const event because getStartDateOfRepeatEvt is not a const method.
QString occurrenceText(CEvent *evt)
{
    return evt->getStartDateOfRepeatEvt().toString(QStringLiteral("dd.MM.yyyy"));
}

QString startTimeText(const CEvent *evt)
{
    return evt->getStartDateTime().time().toString(QStringLiteral("hh:mm"));
}


} // namespace

CEvtAlertList::CEvtAlertList(CEvtStore &store)
    : m_store(store)
{
}

// Rebuilds the due list for the day and returns it in order of alert time. The helpers below all
// go through here, so each of them replaces the list too.
QList<QObject *> CEvtAlertList::getNeedRemindEvtListFromDBOfCurDate(const QDate &curDate)
{
    CEvtStore::clearList(mNeedRemindEvtListOfCurDate);
    if (!curDate.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>invalid date");
        return mNeedRemindEvtListOfCurDate;
    }
    // Held to the end of the method, so that the series changes and the rows judged against them
    // come from the same state of the file.
    CDbConnection::Snapshot snapshot(m_store.db());
    m_store.loadSeries();
    // One statement for every kind: each prefilter is a table scan of its
    // own. A changed occurrence may alert on a day the prefilters do not
    // read: the series with changes come along by row id.
    if (m_store.db().read(CDueReminder::selection(curDate, m_store.changedIds())) != 0) {
        // One statement serves all the kinds, so its failure is logged once for each of them.
        for (const int kind : CDueReminder::kSelectionOrder)
            qCDebug(lcReminder).noquote() << QString::fromLatin1(kDueListFailure).arg(CDueReminder::kindName(kind));
    }
    for (CEvent *evt : m_store.eventsOfLastRead()) {
        // The selection is only a prefilter; this decides for the single event. One that is not
        // due is deleted here, while one that is due passes to the list.
        const CDueReminder::Entry entry = CDueReminder::dueOn(*evt, curDate);
        if (!entry.due) {
            delete evt;
            continue;
        }
        // Set in memory only, and before the insertion, which sorts by this moment.
        evt->setRemindAgainDateTime(entry.moment);
        evt->setStartDateOfRepeatEvtBy(entry.occurrence);
        orderInsertEvtIntoListByRemindTime(evt, &mNeedRemindEvtListOfCurDate);
    }
    return mNeedRemindEvtListOfCurDate;
}

// Inserts before the first entry with a later time of day, so entries with equal times keep the
// order they arrived in. With 08:00 and 09:00 listed, 08:30 goes to index 1 and another 09:00 goes
// to the end. An invalid time compares as no difference and is appended.
void CEvtAlertList::orderInsertEvtIntoListByRemindTime(CEvent *evt, QList<QObject *> *list)
{
    if (!evt || !list)
        return;
    const QTime time = evt->getRemindAgainDateTime().time();
    for (int i = 0; i < list->size(); ++i) {
        const auto *other = qobject_cast<CEvent *>(list->at(i));
        if (other && time.secsTo(other->getRemindAgainDateTime().time()) > 0) {
            list->insert(i, evt);
            return;
        }
    }
    list->append(evt);
}

bool CEvtAlertList::isHasNeedReminderEvtToday(const QDate &curDate)
{
    return !getNeedRemindEvtListFromDBOfCurDate(curDate).isEmpty();
}

// Tells whether an alert of the day is still to come after the last one served. It may be false
// while isHasNeedReminderEvtToday is true, once the day's alerts have been passed.
bool CEvtAlertList::isHasNeedReminderEvtTodayFrom(const QDate &curDate, const QTime &lastEfectAlertTime)
{
    for (QObject *o : getNeedRemindEvtListFromDBOfCurDate(curDate)) {
        const auto *evt = qobject_cast<CEvent *>(o);
        if (evt && CDueReminder::isStillToCome(evt->getRemindAgainDateTime().time(), lastEfectAlertTime))
            return true;
    }
    return false;
}

QTime CEvtAlertList::getEarliestAlertTimeOfToday(const QDate &curDate)
{
    const QList<QObject *> due = getNeedRemindEvtListFromDBOfCurDate(curDate);
    // The list is sorted, so its first entry is the earliest. With nothing due the present time of
    // day is returned, which the value alone does not tell apart from a real alert time.
    const auto *first = due.isEmpty() ? nullptr : qobject_cast<CEvent *>(due.first());
    return first ? first->getRemindAgainDateTime().time() : CClock::timeOfDay();
}

QTime CEvtAlertList::getEarliestAlertTimeOfTodayFrom(const QDate &curDate, const QTime &lastEfectAlertTime)
{
    for (QObject *o : getNeedRemindEvtListFromDBOfCurDate(curDate)) {
        const auto *evt = qobject_cast<CEvent *>(o);
        if (!evt)
            continue;
        const QTime time = evt->getRemindAgainDateTime().time();
        // The entries run in ascending time, so the first one still to come is also the earliest.
        if (CDueReminder::isStillToCome(time, lastEfectAlertTime))
            return time;
    }
    return CClock::timeOfDay();
}

bool CEvtAlertList::isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet,
                                                    int minSet, int alertMins)
{
    const QDate date(yearSet, monSet, daySet);
    const QTime time(hourSet, minSet, 0);
    if (!date.isValid() || !time.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::isNewEvtRemindDateTimeEarlyThanNow()-->>invalid date or time");
        return false;
    }
    // A start of 10:00 with 15 minutes of lead alerts at 09:45: asked at 09:50 the answer is true,
    // at 09:45:00 it is false. The widening to qint64 comes before the multiplication, so that a
    // large lead cannot overflow int.
    const QDateTime remind = QDateTime(date, time, Qt::LocalTime).addSecs(-qint64(alertMins) * 60);
    return remind.secsTo(CClock::now()) > 0;
}

QList<QObject *> CEvtAlertList::getEvtListShowingInListAlertFromDBWhenAlert(const QDate &curDate, const QTime &sendAlertTime)
{
    // In single alert mode the earlier entries stay and new ones join them; otherwise each call
    // starts with an empty list.
    if (!mIsSingleAlert)
        clearAlertEntries();
    // The selection and the re-reads of its entries see one state of the
    // file, and take its lock once instead of once a statement.
    CDbConnection::Snapshot snapshot(m_store.db());
    getNeedRemindEvtListFromDBOfCurDate(curDate);

    for (QObject *o : qAsConst(mNeedRemindEvtListOfCurDate)) {
        auto *due = qobject_cast<CEvent *>(o);
        if (!due || !CDueReminder::isDueBefore(due->getRemindAgainDateTime().time(), sendAlertTime))
            continue;
        const int id = due->getIndexOfEvtInDB();
        // One entry for each row: an alert kept from an earlier call must not appear twice.
        if (isListed(id))
            continue;
        if (m_store.db().read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id=%1;"),
                                       {QString::number(id)}))
            != 0)
            qCDebug(lcReminder, "%s",
                    "CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert()-->>read evt by id from db false");
        if (m_store.db().rows() < 1)
            continue;
        // The alert list gets an object of its own, since the due list is rebuilt by the next
        // query while an alert may stay on show much longer.
        CEvent *evt = m_store.decode(m_store.db().result(), m_store.db().columns());
        // The row does not carry what the selection worked out for this day, so the alert moment
        // and the occurrence are copied from the due entry.
        evt->setRemindAgainDateTime(due->getRemindAgainDateTime());
        evt->setStartDateOfRepeatEvtBy(due->getStartDateOfRepeatEvt());
        mEvtListShowingInListAlert.append(evt);
        CEvtListExtra extra;
        extra.dueMoment = due->getRemindAgainDateTime();
        const QDateTime sent(curDate, sendAlertTime, Qt::LocalTime);
        // Late means that more than kOnTimeSecs passed between the due moment and the sending;
        // exactly that many seconds still count as on time. Without a valid sending moment the
        // entry is not marked late.
        extra.isLate = sent.isValid() && extra.dueMoment.secsTo(sent) > CMissedReminders::kOnTimeSecs;
        mAlertExtras.append(extra);
    }
    CEvtUpkeep::printEvtListForTest(&mEvtListShowingInListAlert);
    return mEvtListShowingInListAlert;
}

// Any index outside the list gives null, including the negative one that stands for the whole
// list. The text getters below then return an empty string.
CEvent *CEvtAlertList::alertEntryAt(int index) const
{
    if (index < 0 || index >= mEvtListShowingInListAlert.size())
        return nullptr;
    return qobject_cast<CEvent *>(mEvtListShowingInListAlert.at(index));
}

// Runs act on the chosen entry, or on every entry when the index is negative, and takes what it
// handled off the list. The result tells whether there was an entry to answer: an index past the
// end gives false and changes nothing, while a negative index gives true even for an empty list.
template <typename Act>
bool CEvtAlertList::takeChosenAlertEntries(Act act)
{
    const int index = mIndexOfRemindAgainOperInListAlert;
    if (index < 0) {
        for (QObject *o : qAsConst(mEvtListShowingInListAlert)) {
            if (auto *evt = qobject_cast<CEvent *>(o))
                act(evt);
        }
        clearAlertEntries();
        return true;
    }
    CEvent *evt = alertEntryAt(index);
    if (!evt)
        return false;
    // The entry is deleted further down, so act must not keep the pointer.
    act(evt);
    mEvtListShowingInListAlert.removeAt(index);
    // Without this removal the extras of all later entries would be off by one.
    if (index < mAlertExtras.size())
        mAlertExtras.removeAt(index);
    delete evt;
    return true;
}

bool CEvtAlertList::setEvtRemindAgainInDBByOper(int remindAgainMin)
{
    // Checked before any entry is taken: setEvtRemindAgainInDB refuses such minutes too, but by
    // then the entries would leave the list without having been snoozed.
    if (remindAgainMin <= 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDBByOper()-->>snooze minutes must be positive");
        return false;
    }
    if (!takeChosenAlertEntries([&](CEvent *evt) { setEvtRemindAgainInDB(evt, remindAgainMin); })) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDBByOper()-->>no alert at the chosen index");
        return false;
    }
    return true;
}

bool CEvtAlertList::setEvtTriggeredInDBByOper(const QDate &curDate)
{
    if (!takeChosenAlertEntries([&](CEvent *evt) { setEvtInDBTriggered(evt, curDate); })) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtTriggeredInDBByOper()-->>no alert at the chosen index");
        return false;
    }
    return true;
}

// Marks every shown alert as served, whatever index is chosen, and leaves the entries on the list.
void CEvtAlertList::setAllShowingEvtAlreadyTriggeredInDB(const QDate &curDate)
{
    for (QObject *o : qAsConst(mEvtListShowingInListAlert)) {
        if (auto *evt = qobject_cast<CEvent *>(o))
            setEvtInDBTriggered(evt, curDate);
    }
}

// Records the alert as served and ends a snooze by putting the again-remind time back to the
// remind time. A one-time event gets its triggered flag; a repeating one gets the served day
// instead, since its later days still have to alert.
bool CEvtAlertList::setEvtInDBTriggered(CEvent *evt, QDate curDate)
{
    if (!evt)
        return false;
    const QDateTime remind = evt->getRemindDateTime();
    const QString id = QString::number(evt->getIndexOfEvtInDB());
    QString statement;
    if (evt->getRepeatSet() == CEvent::EVERY_NEVER) {
        statement = CSqlStatement::fill(
            QStringLiteral("update evtListTable set isTriggered='1',againRemindTime='%1' where id = %2;"),
            {CEvtRecord::timeText(remind.time()), id});
    } else {
        // The served alert day, not curDate: a snooze may have carried the
        // alert past midnight, and that day's own alert is still to come.
        statement = CSqlStatement::fill(
            QStringLiteral("update evtListTable set triggeredDate='%1',againRemindDate='%2',"
                           "againRemindTime='%3'  where id = %4;"),
            {CEvtRecord::dateText(CDueReminder::alertDayOf(*evt, curDate)), CEvtRecord::dateText(remind.date()),
             CEvtRecord::timeText(remind.time()), id});
    }
    if (!m_store.db().writeChanging(statement)) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
        return false;
    }
    return true;
}

bool CEvtAlertList::setEvtRemindAgainInDB(CEvent *evt, int remindAgainMin)
{
    if (!evt)
        return false;
    if (remindAgainMin <= 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>snooze minutes must be positive");
        return false;
    }
    // From the moment the snooze is taken, or the due moment when that is
    // later: minutes added to a due moment long past would bring the
    // alert back at once, or never.
    const QDateTime due = evt->getRemindAgainDateTime();
    if (!due.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>no again-remind time");
        return false;
    }
    const QDateTime again = CMissedReminders::snoozeUntil(due, CClock::now(), remindAgainMin);
    if (!again.isValid())
        return false;
    // Date and time are both written, so a snooze taken shortly before midnight lands on the next
    // day. The triggered flag is cleared so that the row does not count as already served.
    const QString statement = CSqlStatement::fill(
        QStringLiteral("update evtListTable set isTriggered='0',againRemindDate='%1',againRemindTime='%2' where id=%3;"),
        {CEvtRecord::dateText(again.date()), CEvtRecord::timeText(again.time()),
         QString::number(evt->getIndexOfEvtInDB())});
    if (!m_store.db().writeChanging(statement)) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false");
        return false;
    }
    return true;
}

// Reads the first entry, not the chosen one. The start is in 24-hour form and the end in 12-hour
// form, as in "14:00 - 03:00 PM", with the title and content on a second line.
QString CEvtAlertList::getSingleAlertContentFromEvtListShowingInListAlert() const
{
    CEvent *evt = alertEntryAt(0);
    if (!evt)
        return QString();
    return occurrenceText(evt) + QLatin1Char(' ') + startTimeText(evt) + QStringLiteral(" - ")
           + markedEndTime(evt->getEndDateTime()) + QLatin1Char('\n') + evt->getEvtTitle() + QStringLiteral(" / ")
           + evt->getEvtContent();
}

QString CEvtAlertList::getAlertContentFromEvtListShowingInListAlert() const
{
    const CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    return evt ? evt->getEvtContent() : QString();
}

QString CEvtAlertList::getAlertTitleFromEvtListShowingInListAlert() const
{
    const CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    return evt ? evt->getEvtTitle() : QString();
}

QString CEvtAlertList::getAlertStartDateTimeFromEvtListShowingInListAlert() const
{
    CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    if (!evt) {
        qCDebug(lcReminder, "%s", "CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert()-->> Pointer = NULL");
        return QString();
    }
    return occurrenceText(evt) + QStringLiteral("  ") + startTimeText(evt) + QStringLiteral(" - ")
           + markedEndTime(evt->getEndDateTime());
}

bool CEvtAlertList::isListed(int id) const
{
    return std::any_of(mEvtListShowingInListAlert.cbegin(), mEvtListShowingInListAlert.cend(), [id](QObject *shown) {
        const auto *e = qobject_cast<CEvent *>(shown);
        return e && e->getIndexOfEvtInDB() == id;
    });
}

// The one place where both lists are emptied, which keeps their indexes in step.
void CEvtAlertList::clearAlertEntries()
{
    CEvtStore::clearList(mEvtListShowingInListAlert);
    mAlertExtras.clear();
}

CEvtListExtra CEvtAlertList::alertExtraAt(int index) const
{
    if (!alertEntryAt(index) || index >= mAlertExtras.size())
        return CEvtListExtra();
    return mAlertExtras.at(index);
}

// Goes through the whole table once after a time without alerts. Each event is either added to the
// alert list, written as served because it is too old to show, or dropped as owing nothing.
// Entries already on show stay, and an invalid moment or a failed read returns an empty result.
CEvtAlertList::CatchUp CEvtAlertList::takeOwedAlerts(const QDateTime &now, int lateWindowMins)
{
    CatchUp result;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>invalid moment, nothing taken");
        return result;
    }
    m_store.loadSeries();
    if (m_store.db().read(QStringLiteral("select * from evtListTable;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read evt from db false");
        return result;
    }
    struct Owed {
        CEvent *evt;
        CEvtListExtra extra;
    };
    QVector<Owed> owed;
    for (CEvent *evt : m_store.eventsOfLastRead()) {
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, lateWindowMins);
        // An owed event that is already listed matches neither branch and is deleted below, so its
        // entry on show stays as it is.
        if (d.action == CMissedReminders::Deliver && !isListed(evt->getIndexOfEvtInDB())) {
            // The older alerts a repeating event's latest one stands for
            // are not shown: they are counted.
            result.missed += d.earlierMissed;
            evt->setRemindAgainDateTime(d.due);
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            CEvtListExtra extra;
            extra.dueMoment = d.due;
            extra.isLate = d.late;
            owed.append({evt, extra});
            if (d.earlierMissed > 0)
                result.missedLines << QStringLiteral("\"%1\" %2 before %3")
                                          .arg(evt->getEvtTitle(), QString::number(d.earlierMissed),
                                               d.due.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
            continue;
        }
        if (d.action == CMissedReminders::MarkServed) {
            // Served as acknowledging it would have served it.
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            evt->setRemindAgainDateTime(d.due);
            const QString line = CMissedReminders::describe(*evt, d);
            qCDebug(lcReminder).noquote() << QStringLiteral("CEvtManage::catchUpMissedReminders()-->>missed %1").arg(line);
            if (setEvtInDBTriggered(evt, now.date())) {
                result.wrote = true;
                // Counts the alert itself and the older ones behind it, and only once the write
                // succeeded: two earlier ones make three missed. A delivered event adds just its
                // earlier ones, since its latest alert is shown.
                result.missed += 1 + d.earlierMissed;
                result.missedLines << (d.earlierMissed > 0
                                           ? line + QStringLiteral(" and %1 earlier").arg(d.earlierMissed)
                                           : line);
            }
        }
        delete evt;
    }
    // Sorted by full date and time, so yesterday's 23:00 comes before today's 08:00. Equal moments
    // keep the order in which the rows were read.
    std::stable_sort(owed.begin(), owed.end(),
                     [](const Owed &a, const Owed &b) { return a.extra.dueMoment < b.extra.dueMoment; });
    for (const Owed &o : qAsConst(owed)) {
        mEvtListShowingInListAlert.append(o.evt);
        mAlertExtras.append(o.extra);
    }
    result.delivered = owed.size();
    return result;
}

// Finds the moment to arm the timer with. A null result, for nothing to come, an invalid now or a
// failed read, makes CEvtAlertTimer::setAlertDateTime disarm. Call it after the alert list has
// changed, because listed events are left out.
QDateTime CEvtAlertList::nextAlertDateTime(const QDateTime &now, int lateWindowMins)
{
    if (!now.isValid())
        return QDateTime();
    m_store.loadSeries();
    if (m_store.db().read(QStringLiteral("select * from evtListTable;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getNextAlertDateTime()-->>read evt from db false");
        return QDateTime();
    }
    QDateTime next;
    for (CEvent *evt : m_store.eventsOfLastRead()) {
        // A listed entry waits for its answer; the timer must not repeat it.
        if (!isListed(evt->getIndexOfEvtInDB())) {
            const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, lateWindowMins);
            // An owed alert gives its own due moment, which may already be past; the timer then
            // fires as soon as the event loop runs. Otherwise the event's next alert after now
            // counts.
            const QDateTime moment =
                d.action == CMissedReminders::Deliver ? d.due : CMissedReminders::nextAfter(*evt, now).due;
            if (moment.isValid() && (!next.isValid() || moment < next))
                next = moment;
        }
        // Only the moment is kept, so every event read here is deleted, listed or not.
        delete evt;
    }
    return next;
}
