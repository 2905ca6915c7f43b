#include "CEvtAlertList.h"

#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CEvtStore.h"
#include "CEvtUpkeep.h"
#include "CMissedReminders.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <memory>

namespace {

const char kDueListFailure[] = "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>read evt where repeat = %1 from db false";

// "hh:mm" and a 12-hour marker; hour 0 shows as 12 AM, hour 12 as 12 PM.
QString markedEndTime(const QDateTime &end)
{
    const QTime t = end.time();
    if (!end.isValid() || !t.isValid())
        return QString();
    const int h = t.hour();
    if (h == 0)
        return QStringLiteral("12:") + t.toString(QStringLiteral("mm")) + QStringLiteral(" AM");
    if (h < 12)
        return t.toString(QStringLiteral("hh:mm")) + QStringLiteral(" AM");
    if (h == 12)
        return t.toString(QStringLiteral("hh:mm")) + QStringLiteral(" PM");
    return t.addSecs(-43200).toString(QStringLiteral("hh:mm")) + QStringLiteral(" PM");
}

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

QList<QObject *> CEvtAlertList::getNeedRemindEvtListFromDBOfCurDate(const QDate &curDate)
{
    CEvtStore::clearList(mNeedRemindEvtListOfCurDate);
    if (!curDate.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>invalid date");
        return mNeedRemindEvtListOfCurDate;
    }
    CDbConnection::Snapshot snapshot(m_store.db());
    // Every alert asks for the due list again: the series are read only
    // when the file has changed since.
    m_store.loadSeriesUnlessCurrent();
    // One statement for every kind: each prefilter is a table scan of its
    // own. A changed occurrence may alert on a day the prefilters do not
    // read: the series with changes come along by row id.
    if (m_store.db().read(CDueReminder::selection(curDate, m_store.changedIds())) != 0) {
        for (const int kind : CDueReminder::kSelectionOrder)
            qCDebug(lcReminder).noquote() << QString::fromLatin1(kDueListFailure).arg(CDueReminder::kindName(kind));
    }
    for (CEvent *evt : m_store.eventsOfLastRead()) {
        if (!CDueReminder::hasChangedOccurrences(*evt)) {
            const CDueReminder::Entry entry = CDueReminder::dueOn(*evt, curDate);
            if (!entry.due) {
                delete evt;
                continue;
            }
            evt->setRemindAgainDateTime(entry.moment);
            evt->setStartDateOfRepeatEvtBy(entry.occurrence);
            evt->setOriginalOccurrence(entry.original);
            orderInsertEvtIntoListByRemindTime(evt, &mNeedRemindEvtListOfCurDate);
            continue;
        }
        const QList<CDueReminder::Entry> entries = CDueReminder::allDueOn(*evt, curDate);
        if (entries.isEmpty()) {
            delete evt;
            continue;
        }
        // One entry an alert: a changed occurrence may alert on the day of
        // a regular one.
        for (int i = entries.size() - 1; i >= 0; --i) {
            CEvent *entry = i == 0 ? evt : CEvtStore::duplicate(*evt);
            entry->setRemindAgainDateTime(entries[i].moment);
            CDueReminder::standFor(*entry, entries[i].original, entries[i].occurrence);
            orderInsertEvtIntoListByRemindTime(entry, &mNeedRemindEvtListOfCurDate);
        }
    }
    return mNeedRemindEvtListOfCurDate;
}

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
        if (CDueReminder::isStillToCome(time, lastEfectAlertTime))
            return time;
    }
    return CClock::timeOfDay();
}

bool CEvtAlertList::isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet,
                                                    int minSet, int alertMins)
{
    // No alert is never late.
    if (alertMins == CEvent::NO_ALERT)
        return false;
    const QDate date(yearSet, monSet, daySet);
    const QTime time(hourSet, minSet, 0);
    if (!date.isValid() || !time.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::isNewEvtRemindDateTimeEarlyThanNow()-->>invalid date or time");
        return false;
    }
    const QDateTime remind = QDateTime(date, time, Qt::LocalTime).addSecs(-qint64(alertMins) * 60);
    return remind.secsTo(CClock::now()) > 0;
}

QList<QObject *> CEvtAlertList::getEvtListShowingInListAlertFromDBWhenAlert(const QDate &curDate, const QTime &sendAlertTime)
{
    if (!mIsSingleAlert)
        clearAlertEntries();
    // The selection and the re-reads of its entries see one state of the
    // file, and take its lock once instead of once a statement.
    CDbConnection::Snapshot snapshot(m_store.db());
    getNeedRemindEvtListFromDBOfCurDate(curDate);

    const QDateTime sent(curDate, sendAlertTime, Qt::LocalTime);
    for (QObject *o : qAsConst(mNeedRemindEvtListOfCurDate)) {
        auto *due = qobject_cast<CEvent *>(o);
        if (!due || !CDueReminder::isDueBefore(due->getRemindAgainDateTime().time(), sendAlertTime))
            continue;
        const int id = due->getIndexOfEvtInDB();
        if (isListedAt(*due, due->getRemindAgainDateTime()))
            continue;
        if (m_store.db().read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id=%1;"),
                                       {QString::number(id)}))
            != 0)
            qCDebug(lcReminder, "%s",
                    "CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert()-->>read evt by id from db false");
        if (m_store.db().rows() < 1)
            continue;
        CEvent *evt = m_store.decode(m_store.db().result(), m_store.db().columns());
        evt->setRemindAgainDateTime(due->getRemindAgainDateTime());
        CDueReminder::standFor(*evt, due->getOriginalOccurrence(), due->getStartDateOfRepeatEvt());
        mEvtListShowingInListAlert.append(evt);
        CEvtListExtra extra;
        extra.dueMoment = due->getRemindAgainDateTime();
        extra.isLate = sent.isValid() && extra.dueMoment.secsTo(sent) > CMissedReminders::kOnTimeSecs;
        mAlertExtras.append(extra);
    }
    CEvtUpkeep::printEvtListForTest(&mEvtListShowingInListAlert);
    return mEvtListShowingInListAlert;
}

CEvent *CEvtAlertList::alertEntryAt(int index) const
{
    if (index < 0 || index >= mEvtListShowingInListAlert.size())
        return nullptr;
    return qobject_cast<CEvent *>(mEvtListShowingInListAlert.at(index));
}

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
    act(evt);
    mEvtListShowingInListAlert.removeAt(index);
    if (index < mAlertExtras.size())
        mAlertExtras.removeAt(index);
    delete evt;
    return true;
}

bool CEvtAlertList::setEvtRemindAgainInDBByOper(int remindAgainMin)
{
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

void CEvtAlertList::setAllShowingEvtAlreadyTriggeredInDB(const QDate &curDate)
{
    for (QObject *o : qAsConst(mEvtListShowingInListAlert)) {
        if (auto *evt = qobject_cast<CEvent *>(o))
            setEvtInDBTriggered(evt, curDate);
    }
}

bool CEvtAlertList::setEvtInDBTriggered(CEvent *evt, QDate curDate)
{
    if (!evt)
        return false;
    // Two entries of one event (a missed snooze and its regular alert after
    // it) may be answered in either order: the later served day stands.
    const int id = evt->getIndexOfEvtInDB();
    const bool repeating = evt->getRepeatSet() != CEvent::EVERY_NEVER;
    QTime time;
    QDate day = CDueReminder::servedMomentOf(*evt, curDate, &time);
    const auto later = mServedDays.constFind(id);
    if (repeating && later != mServedDays.constEnd()
        && (later->first > day || (later->first == day && later->second > time))) {
        day = later->first;
        time = later->second;
    }
    QString statement = servedStatement(*evt, curDate, day);
    // A snooze pending for another occurrence of the series stays.
    if (repeating && CDueReminder::hasChangedOccurrences(*evt) && snoozesAnotherOccurrence(*evt))
        statement = CSqlStatement::fill(QStringLiteral("update evtListTable set triggeredDate='%1' where id = %2;"),
                                        {CEvtRecord::dateText(day), QString::number(id)});
    if (!m_store.db().writeChanging(statement)) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
        return false;
    }
    if (!repeating)
        return true;
    mServedDays.insert(id, qMakePair(day, time));
    // Without it the whole day reads as served, as an earlier version
    // serves it.
    if (CDueReminder::hasChangedOccurrences(*evt) && m_store.db().write(CEvtSeries::servedStatement(id, day, time)) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>write served alert false");
    return true;
}

bool CEvtAlertList::snoozesAnotherOccurrence(CEvent &entry)
{
    CDbConnection &db = m_store.db();
    // The snooze's own row may be newer than the series last loaded.
    m_store.loadSeries();
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"),
                                    {QString::number(entry.getIndexOfEvtInDB())}))
            != 0
        || db.rows() < 1)
        return false;
    const std::unique_ptr<CEvent> stored(m_store.decode(db.result(), db.columns()));
    const bool snoozed = stored->againDate().isValid() && stored->againTime().isValid()
                         && !(stored->againDate() == stored->remindDate() && stored->againTime() == stored->remindTime());
    if (!snoozed)
        return false;
    const CDueReminder::Entry snooze = CDueReminder::dueOn(*stored, stored->againDate());
    return snooze.due && snooze.original.isValid() && snooze.original != entry.getOriginalOccurrence();
}

QString CEvtAlertList::servedStatement(CEvent &evt, const QDate &curDate, const QDate &servedDay)
{
    const QDateTime remind = evt.getRemindDateTime();
    const QString id = QString::number(evt.getIndexOfEvtInDB());
    if (evt.getRepeatSet() == CEvent::EVERY_NEVER) {
        return CSqlStatement::fill(
            QStringLiteral("update evtListTable set isTriggered='1',againRemindTime='%1' where id = %2;"),
            {CEvtRecord::timeText(remind.time()), id});
    }
    // The served alert day, not curDate: a snooze may have carried the
    // alert past midnight, and that day's own alert is still to come.
    return CSqlStatement::fill(
        QStringLiteral("update evtListTable set triggeredDate='%1',againRemindDate='%2',"
                       "againRemindTime='%3'  where id = %4;"),
        {CEvtRecord::dateText(servedDay.isValid() ? servedDay : CDueReminder::alertDayOf(evt, curDate)),
         CEvtRecord::dateText(remind.date()),
         CEvtRecord::timeText(remind.time()), id});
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
    const QString statement = CSqlStatement::fill(
        QStringLiteral("update evtListTable set isTriggered='0',againRemindDate='%1',againRemindTime='%2' where id=%3;"),
        {CEvtRecord::dateText(again.date()), CEvtRecord::timeText(again.time()),
         QString::number(evt->getIndexOfEvtInDB())});
    if (!m_store.db().writeChanging(statement)) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false");
        return false;
    }
    // Which occurrence it was, where a day may hold two.
    if (CDueReminder::hasChangedOccurrences(*evt) && evt->getRepeatSet() != CEvent::EVERY_NEVER
        && m_store.db().write(CEvtSeries::snoozedStatement(evt->getIndexOfEvtInDB(), evt->getOriginalOccurrence(), again))
               != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>write snoozed occurrence false");
    return true;
}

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

bool CEvtAlertList::isListedAt(const CEvent &evt, const QDateTime &due) const
{
    const int id = evt.getIndexOfEvtInDB();
    for (int i = 0; i < mEvtListShowingInListAlert.size(); ++i) {
        const auto *shown = qobject_cast<CEvent *>(mEvtListShowingInListAlert.at(i));
        if (shown && shown->getIndexOfEvtInDB() == id && alertExtraAt(i).dueMoment == due)
            return true;
    }
    return false;
}

void CEvtAlertList::appendEntry(CEvent *evt, const CEvtListExtra &extra)
{
    mEvtListShowingInListAlert.append(evt);
    mAlertExtras.append(extra);
}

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

