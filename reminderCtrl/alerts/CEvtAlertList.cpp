#include "CEvtAlertList.h"

#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtSeries.h"
#include "CEvtStore.h"
#include "CEvtText.h"
#include "CEvtUpkeep.h"
#include "CMissedList.h"
#include "CMissedReminders.h"
#include "CSqlStatement.h"
#include "SeriesChanges.h"
#include "ReminderLog.h"

#include <QMap>

#include <algorithm>
#include <memory>
#include <cstring>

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

// Whether every alert of evt still to come after now lies at or after best:
// each lies on today or a later day at its remind or again-remind time of
// day, compared as the stored texts compare.
bool cannotComeBefore(const CEvent &evt, const QDateTime &now, const QDateTime &best)
{
    if (!best.isValid() || best.date() > now.date())
        return false;
    QTime earliest = evt.remindTime();
    const QTime again = evt.againTime();
    if (again.isValid() && (!earliest.isValid() || again < earliest))
        earliest = again;
    return earliest.isValid() && best.date() == now.date() && earliest >= best.time();
}

// Where the pass's read puts each column of the table; -1: not read.
const signed char kRuleColumns[CEvtRecord::ColumnCount] = {
    0, 1, -1, 2, 3, 4, 5, 6, -1, 7, 8, 9, 10, 11, -1, -1, -1, -1,
};

// The pass's read: the rows that can still alert (a one-time row once
// served is never due again) with the columns the rules read, and the rows
// of the month marks' read, whose cells it gives beside them: bit 1 of the
// last column marks a row of the pass, bit 2 a row of the marks, then the
// marks' two tests and the byte of a weekly row's one-character weekday
// text (the only kind that reads it), each as CMonthMarks::kRead has it.
const char kPassRead[] =
    "select id, title, remindDate, remindTime, startDate, startTime, isTriggered,"
    " remindMins, repeatSet, triggeredDate, againRemindDate, againRemindTime,"
    " (case when repeatSet <> '0' or isTriggered <> '1' then 1 else 0 end)"
    " + (case when repeatSet in ('0', '1', '2', '3', '4', '5', '6') and startDate is not null then 2"
    " + (case when typeof(startDate) = 'text' and length(cast(startDate as blob)) = 8 then 4 else 0 end)"
    " + (case when endDate > startDate and length(endDate) = 8 then 8 else 0 end)"
    " + (case when repeatSet = '2' and typeof(weekNum) = 'text' and length(cast(weekNum as blob)) = 1"
    " then 16 * unicode(weekNum) else 0 end) else 0 end)"
    " from evtListTable where repeatSet <> '0' or isTriggered <> '1'"
    " or (repeatSet in ('0', '1', '2', '3', '4', '5', '6') and startDate is not null);";
constexpr int kPassFlags = 12;
enum PassFlag { RowOfPass = 1, RowOfMarks = 2, EightBytesOfStart = 4, Spanning = 8, WeekdayShift = 4 };

// A row to mark served: a repeating one (day valid) up to its alert served,
// of that day's time too when a day may hold two of its alerts.
struct Served {
    int id = 0;
    QDate day;
    QTime time;
    bool withTime = false;
};

// Rows one catch-up update marks served.
constexpr int kRowsPerUpdate = 200;

// What servedStatement writes for each row, for many rows in one or two
// statements: the remind columns as they are stored are the remind moment
// the single statement writes back.
QString servedStatements(const QVector<Served> &rows)
{
    QStringList once, moments;
    // One update a served day (a week off has a handful): a case of one
    // branch a row costs SQLite a branch to parse and, for every row, to walk.
    QMap<QDate, QStringList> byDay;
    for (const Served &r : rows) {
        if (r.day.isValid()) {
            byDay[r.day] << QString::number(r.id);
            if (r.withTime)
                moments << CEvtSeries::servedStatement(r.id, r.day, r.time);
        } else {
            once << QString::number(r.id);
        }
    }
    QString sql;
    if (!once.isEmpty())
        sql += QStringLiteral("update evtListTable set isTriggered='1',againRemindTime=remindTime where id in (")
               + once.join(QLatin1Char(',')) + QStringLiteral(");");
    for (auto it = byDay.cbegin(); it != byDay.cend(); ++it)
        sql += QStringLiteral("update evtListTable set triggeredDate='") + CEvtRecord::dateText(it.key())
               + QStringLiteral("',againRemindDate=remindDate,againRemindTime=remindTime where id in (")
               + it.value().join(QLatin1Char(',')) + QStringLiteral(");");
    return sql + moments.join(QString());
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
    m_store.loadSeries();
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
        const QDateTime sent(curDate, sendAlertTime, Qt::LocalTime);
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

bool CEvtAlertList::settleAsAnswered(CEvent *evt) const
{
    bool found = false;
    const int id = evt->getIndexOfEvtInDB();
    for (int i = 0; i < mEvtListShowingInListAlert.size(); ++i) {
        auto *shown = qobject_cast<CEvent *>(mEvtListShowingInListAlert.at(i));
        if (!shown || shown->getIndexOfEvtInDB() != id)
            continue;
        found = true;
        if (evt->getRepeatSet() == CEvent::EVERY_NEVER) {
            evt->setIsTriggered(true);
            continue;
        }
        QTime time;
        const QDate day = CDueReminder::servedMomentOf(*shown, alertExtraAt(i).dueMoment.date(), &time);
        const QDate served = evt->getTriggeredDateOfRepeatEvt();
        if (!CDueReminder::hasChangedOccurrences(*evt)) {
            if (!served.isValid() || day > served)
                evt->setTriggeredDateOfRepeatEvt(day);
        } else if (!served.isValid() || day > served
                   || (day == served && evt->servedTimeOfRepeatEvt().isValid() && time > evt->servedTimeOfRepeatEvt())) {
            evt->setServedUpTo(day, time);
        }
        evt->resetRemindAgain();
    }
    return found;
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

CEvtAlertList::CatchUp CEvtAlertList::takeOwedAlerts(const QDateTime &now, int lateWindowMins)
{
    return pass(now, lateWindowMins, true);
}

QDateTime CEvtAlertList::nextAlertDateTime(const QDateTime &now, int lateWindowMins)
{
    return pass(now, lateWindowMins, false).next;
}

CEvtAlertList::CatchUp CEvtAlertList::nextAlertPass(const QDateTime &now, int lateWindowMins)
{
    return pass(now, lateWindowMins, false);
}

CEvtAlertList::CatchUp CEvtAlertList::pass(const QDateTime &now, int lateWindowMins, bool take)
{
    CatchUp result;
    if (!now.isValid()) {
        qCDebug(lcReminder, "%s",
                take ? "CEvtManage::catchUpMissedReminders()-->>invalid moment, nothing taken"
                     : "CEvtManage::getNextAlertDateTime()-->>invalid moment, nothing found");
        return result;
    }
    CDbConnection &db = m_store.db();
    // What is read, decided and marked holds together under one write lock,
    // and the marks land in one commit: one set of syncs instead of one a
    // row. Without the lock the owed alerts are still listed; marking the
    // old ones waits for the next pass.
    const bool locked = take && db.begin();
    if (take && !locked)
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>begin transaction false, nothing marked served");
    CDbConnection::Snapshot snapshot(db);
    const bool seriesLoaded = m_store.loadSeries();
    const qint64 version = seriesLoaded ? db.dataVersion() : -1;
    // Each cell read is copied once more by the platform: only the columns
    // the rules read (the others decode as empty); an owed entry is read
    // whole by its id.
    if (db.read(QLatin1String(kPassRead)) != 0) {
        qCDebug(lcReminder, "%s",
                take ? "CEvtManage::catchUpMissedReminders()-->>read evt from db false"
                     : "CEvtManage::getNextAlertDateTime()-->>read evt from db false");
        if (locked)
            db.rollback();
        return result;
    }
    QList<CEvent *> events;
    QVector<CMonthMarks::Row> markRows;
    events.reserve(db.rows());
    markRows.reserve(db.rows());
    for (int r = 1; r <= db.rows(); ++r) {
        const int flags = CEvtRecord::parseInt(db.cell(r, kPassFlags));
        if (flags & RowOfMarks) {
            CMonthMarks::Row row;
            row.id = CEvtRecord::parseInt(db.cell(r, 0));
            row.repeatSet = db.cell(r, 8);
            row.startDate = db.cell(r, 4);
            row.weekdayByte = flags >> WeekdayShift;
            row.plainStart = CMonthMarks::plainStartCell(db.cell(r, 4), flags & EightBytesOfStart);
            row.spanning = flags & Spanning;
            markRows.append(std::move(row));
        }
        if (flags & RowOfPass)
            events.append(m_store.decode(db.result(), r * db.columns(), kRuleColumns));
    }
    struct Owed {
        CEvent *evt;
        CEvtListExtra extra;
    };
    QVector<Owed> owed;
    QVector<CMissedList::Group> kept;
    QVector<Served> served;
    QStringList lines;
    auto keepMissed = [&](const CEvent &evt, const CMissedReminders::Decision &d, bool withDue, const QString &line) {
        CMissedList::Group g;
        g.eventId = evt.getIndexOfEvtInDB();
        g.title = evt.getEvtTitle();
        g.oneTime = evt.getRepeatSet() == CEvent::EVERY_NEVER;
        g.line = line;
        if (withDue)
            g.due.append(qMakePair(d.due.date(), d.due.time()));
        g.due += d.earlier;
        g.alsoMissed = d.earlierMissed - d.earlier.size();
        kept.append(g);
        lines << line;
    };
    for (CEvent *evt : qAsConst(events)) {
        // An entry on the list waits for its answer: the row is judged as
        // it will stand once answered, so that a later alert of the same
        // event (its regular one after a missed snooze) still comes at its
        // own time, beside the entry.
        const bool answeredAlike = settleAsAnswered(evt);
        const CMissedReminders::Decision d = CMissedReminders::decide(*evt, now, lateWindowMins);
        const bool listed = answeredAlike && d.action == CMissedReminders::Deliver && isListedAt(*evt, d.due);
        if (take && d.action == CMissedReminders::Deliver && !listed) {
            evt->setRemindAgainDateTime(d.due);
            evt->setOriginalOccurrence(d.original);
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            CEvtListExtra extra;
            extra.dueMoment = d.due;
            extra.isLate = d.late;
            owed.append({evt, extra});
            // The older alerts a repeating event's latest one stands for
            // are not shown: they are counted and kept.
            if (d.earlierMissed > 0 && locked)
                keepMissed(*evt, d, false,
                           QStringLiteral("\"%1\" %2 before %3")
                               .arg(evt->getEvtTitle(), QString::number(d.earlierMissed),
                                    CMissedReminders::dueText(d.due)));
            continue;
        }
        QDateTime moment;
        if (take && d.action == CMissedReminders::MarkServed && locked) {
            // Served as acknowledging it would have served it.
            evt->setOriginalOccurrence(d.original);
            evt->setStartDateOfRepeatEvtBy(d.occurrence);
            evt->setRemindAgainDateTime(d.due);
            const QString line = CMissedReminders::describe(*evt, d);
            qCDebug(lcReminder).noquote() << QStringLiteral("CEvtManage::catchUpMissedReminders()-->>missed %1").arg(line);
            Served mark{evt->getIndexOfEvtInDB(), QDate(), QTime(), CDueReminder::hasChangedOccurrences(*evt)};
            if (evt->getRepeatSet() != CEvent::EVERY_NEVER)
                mark.day = CDueReminder::servedMomentOf(*evt, now.date(), &mark.time);
            served.append(mark);
            keepMissed(*evt, d, true,
                       d.earlierMissed > 0 ? line + QStringLiteral(" and %1 earlier").arg(d.earlierMissed) : line);
            // As the row will stand, for the next alert.
            if (evt->getRepeatSet() == CEvent::EVERY_NEVER)
                evt->setIsTriggered(true);
            else if (mark.withTime)
                evt->setServedUpTo(mark.day, mark.time);
            else
                evt->setTriggeredDateOfRepeatEvt(mark.day);
            evt->resetRemindAgain();
        } else if (d.action == CMissedReminders::Deliver) {
            moment = d.due;
        }
        // A listed entry waits for its answer; the timer must not repeat it.
        // An alert to come is today or later at the remind or again-remind
        // time of day: a row that cannot come before the best found is not
        // asked.
        if (!listed && !moment.isValid() && !cannotComeBefore(*evt, now, result.next))
            moment = CMissedReminders::nextAfter(*evt, now).due;
        if (!listed && moment.isValid() && (!result.next.isValid() || moment < result.next))
            result.next = moment;
        delete evt;
    }
    std::stable_sort(owed.begin(), owed.end(),
                     [](const Owed &a, const Owed &b) { return a.extra.dueMoment < b.extra.dueMoment; });
    // The columns the pass did not read, for them all in one statement, in
    // the pass's lock or snapshot: with them each entry is its whole row.
    if (!owed.isEmpty()) {
        QStringList ids;
        for (const Owed &o : qAsConst(owed))
            ids << QString::number(o.evt->getIndexOfEvtInDB());
        if (db.read(QStringLiteral("select id, content, isOverdue, eventType, endDate, endTime from evtListTable"
                                   " where id in (")
                    + ids.join(QLatin1Char(',')) + QStringLiteral(");"))
            != 0)
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read evt by id from db false");
        QHash<int, int> rowOf;
        for (int r = 1; r <= db.rows(); ++r)
            rowOf.insert(CEvtRecord::parseInt(db.cell(r, 0)), r);
        for (const Owed &o : qAsConst(owed)) {
            // Without them it is shown with what the pass read.
            const int r = rowOf.value(o.evt->getIndexOfEvtInDB());
            if (r == 0)
                continue;
            // As the decoder reads these columns.
            o.evt->setEvtContent(CEvtText::fromCell(db.cell(r, 1)));
            o.evt->setIsOverdue(std::strcmp(db.cell(r, 2), "1") == 0);
            o.evt->setEventType(CEvtRecord::parseInt(db.cell(r, 3)));
            o.evt->setEndMoment(CEvtRecord::parseDate(db.cell(r, 4)), CEvtRecord::parseTime(db.cell(r, 5)));
        }
    }
    for (const Owed &o : qAsConst(owed)) {
        // With all its columns: a changed occurrence shows its own.
        CDueReminder::standFor(*o.evt, o.evt->getOriginalOccurrence(), o.evt->getStartDateOfRepeatEvt());
        mEvtListShowingInListAlert.append(o.evt);
        mAlertExtras.append(o.extra);
    }
    if (locked) {
        CMissedList missedList(db);
        // What an unanswered alert stood for at an earlier boot is kept already.
        bool ok = kept.isEmpty() || missedList.dropKept(&kept) >= 0;
        // Under the lock no row read can have gone: no need to ask each
        // update whether it changed one.
        for (int i = 0; ok && i < served.size(); i += kRowsPerUpdate)
            ok = db.write(servedStatements(served.mid(i, kRowsPerUpdate))) == 0;
        ok = ok && missedList.add(kept);
        if (served.isEmpty() && kept.isEmpty()) {
            db.rollback(); // nothing written: no commit to sync
            result.readVersion = version;
        } else if (ok && db.commit()) {
            result.readVersion = version;
            result.wrote = !served.isEmpty();
            result.committed = true;
            result.missed = CMissedList::countOf(kept);
            result.missedLines = lines;
        } else {
            // All or nothing: the rows stay unserved for the next pass.
            if (!served.isEmpty())
                qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write to db false, nothing marked served");
            db.rollback();
        }
    }
    if (!take)
        result.readVersion = version;
    // The served marks and the missed list change no column the marks read.
    m_store.keepMarkRows(std::move(markRows), db.changeCount(), version);
    result.delivered = owed.size();
    return result;
}
