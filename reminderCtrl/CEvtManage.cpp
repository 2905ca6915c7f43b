/*
 * Passes the pages' calls on to the rooms and adds what spans several of them: change signals, two
 * list models kept in step with the rooms' lists, and the memory of alerts that are listed but not
 * yet announced. creatEvtTableIfNoHave has to succeed before the queries have a table to read.
 * Owed alerts then go through takeOwedAlerts, reached either from a catch-up or from the timer's
 * send moment, and getNextAlertDateTime tells what to arm next. One-time reminders that were
 * missed come back as marks in the day list, through the key set mMissedOneTime.
 */
#include "CEvtManage.h"

#include "CAlertPass.h"
#include "CEvent.h"
#include "CEvtAlertList.h"
#include "CEvtDayList.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CClock.h"
#include "CEvtUpkeep.h"
#include "CMissedList.h"
#include "CMissedReminders.h"
#include "ReminderLog.h"

#include <QCoreApplication>

// The order of the members in the class decides the order of construction, not this list. mStore
// must stay declared ahead of the rooms that take *mStore or its db(), and mAlertList ahead of
// mPass, which takes both; moving a declaration would dereference an empty pointer here.
CEvtManage::CEvtManage()
    : QObject(nullptr)
    , mNewEvt(new CEvent(this))
    , mIs_newEvtQMLOperIsAdd_notEdit(true)
    , mStore(new CEvtStore(this))
    , mEditor(new CEvtEditor(*mStore))
    , mDayList(new CEvtDayList(*mStore))
    , mUpkeep(new CEvtUpkeep(*mStore))
    , mAlertList(new CEvtAlertList(*mStore))
    , mLateWindowMins(CMissedReminders::kDefaultLateWindowMins)
    , mMissedWhileOffCount(0)
    , mMissedList(new CMissedList(mStore->db()))
    , mDayListModel(new CEvtListModel(this))
    , mAlertListModel(new CEvtListModel(this))
    , mPass(new CAlertPass(*mStore, *mAlertList))
{
    // Makes the pointer type known to Qt's meta-object system, so that it can travel in a QVariant
    // and in queued calls.
    qRegisterMetaType<CEvent *>();
    // The controller lives as long as the program and never closes the
    // store: the log goes into the one file that is kept as the program ends.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() { mStore->db().checkpoint(); });
}

CEvtManage::~CEvtManage()
{
    // Also a child of this object; deleting it here takes it off the parent's list, so ~QObject
    // does not delete it again.
    delete mNewEvt;
    mNewEvt = nullptr;
    // The models let go of the listed events before the rooms delete them.
    mDayListModel->clear();
    // Both models are children of this object and are destroyed by ~QObject, after the rooms are
    // gone. Without the clearing they would hold pointers to deleted events in between.
    mAlertListModel->clear();
    // The rooms go before the store whose connection they use; the store
    // closes and releases the handle.
    mMissedList.reset();
    // Goes ahead of mAlertList and mStore, as it was built on references to both.
    mPass.reset();
    mAlertList.reset();
    mUpkeep.reset();
    mDayList.reset();
    mEditor.reset();
    mStore.reset();
}

// Only the event table decides the result: when the missed list cannot be created, the method
// still returns true, and the missed count and marks stay as they were.
bool CEvtManage::creatEvtTableIfNoHave()
{
    if (!mStore->openAndCreateTable())
        return false;
    // The missed list of earlier runs stays in sight until it is opened.
    if (mMissedList->create(mStore->laidTable()))
        takeMissedCount();
    return true;
}

// Takes count and keys from one summary, so the two agree. The keys are replaced even when the
// count is unchanged, because other reminders may make up the same number; the signal follows the
// count alone.
void CEvtManage::takeMissedCount()
{
    CMissedList::Summary summary = mMissedList->summary();
    mMissedOneTime = std::move(summary.oneTimeKeys);
    const int count = summary.count;
    if (count == mMissedWhileOffCount)
        return;
    mMissedWhileOffCount = count;
    emit missedWhileOffChanged();
}

CEvent *CEvtManage::createEvtFromSqlResult(char **result, int first)
{
    return mStore->decode(result, first);
}

void CEvtManage::printAllEvtInDB()
{
    if (mStore->db().read(QStringLiteral("select * from evtListTable;")) != 0)
        qCDebug(lcReminder, "CEvtManage::printAllEvtInDB()-->>read from db false");
}

// Editing and the capacity limit

bool CEvtManage::addEvtInToDB(CEvent *evt)
{
    if (!mEditor->addEvtInToDB(evt))
        return false;
    // Sent after the write has succeeded, so a listener that reads the store again finds the new
    // row; a refused event causes no reload.
    emit evtDBChanged();
    return true;
}

bool CEvtManage::delEvtFromDB(CEvent *evt)
{
    if (!mEditor->delEvtFromDB(evt))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::editEvtInDB(CEvent *evt)
{
    if (!mEditor->editEvtInDB(evt))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::isEvtExistInDB(CEvent *evt) { return mEditor->isEvtExistInDB(evt); }
bool CEvtManage::isStoreOpen() const { return mStore->isOpen(); }

bool CEvtManage::isCntOfEvtInDBMoreThan500() { return mEditor->isCntOfEvtInDBMoreThan500(); }
void CEvtManage::delAllEvtInDB() { mEditor->delAllEvtInDB(); }
int CEvtManage::FindDelFarTriggeredEvtInDB() { return mEditor->FindDelFarTriggeredEvtInDB(); }
bool CEvtManage::FindFarthestEvtInDB() { return mEditor->FindFarthestEvtInDB(); }

// Day and month queries

bool CEvtManage::isDateHasEvt(QDate date) { return mDayList->isDateHasEvt(date); }

// Returns the day's events and fills the day model with the same list, so index i means the same
// event in both. The extras run parallel to the list by index, and stay empty when no missed
// one-time reminder is known.
QList<QObject *> CEvtManage::GetEvtListOfSelectedDateFromDB(QDate selDate)
{
    const QList<QObject *> list = mDayList->GetEvtListOfSelectedDateFromDB(selDate);
    QVector<CEvtListExtra> extras;
    if (!mMissedOneTime.isEmpty()) {
        extras.resize(list.size());
        for (int i = 0; i < list.size(); ++i) {
            const auto *evt = qobject_cast<CEvent *>(list.at(i));
            // Marks an event that does not repeat, has been served and is in the missed list. The
            // key joins row index, title and remind date, so a row that was given another title or
            // date since then is not taken for the missed one. A failed cast gives false before
            // evt is used.
            extras[i].missed = evt && evt->getRepeatSet() == CEvent::EVERY_NEVER && evt->getIsTriggered()
                               && mMissedOneTime.contains(CMissedList::keyOf(
                                   evt->getIndexOfEvtInDB(), evt->getEvtTitle(),
                                   CEvtRecord::dateText(evt->getRemindAgainDateTime().date())));
        }
    }
    mDayListModel->reset(list, extras);
    return list;
}

CEvent *CEvtManage::getSelEvtInEvtListOfShowingMonth() { return mDayList->getSelEvtInEvtListOfShowingMonth(); }

int CEvtManage::getMinIndexInEvtListOfShowingMonthCloseTo(QDate selDate)
{
    return mDayList->getMinIndexInEvtListOfShowingMonthCloseTo(selDate);
}

int CEvtManage::GetCntOfEvtListOfSelectedDate() { return mDayList->GetCntOfEvtListOfSelectedDate(); }

QDate CEvtManage::getEvtStartDateInShowingMonthListBy(int index)
{
    return mDayList->getEvtStartDateInShowingMonthListBy(index);
}

int CEvtManage::getIndexInEvtListOfShowing() const { return mDayList->getIndexInEvtListOfShowing(); }

void CEvtManage::setIndexInEvtListOfShowing(int index)
{
    // The room reports whether the value really changed. One signal serves all the selection
    // properties, so title, content and start time are read again together with the index.
    if (mDayList->setIndexInEvtListOfShowing(index))
        emit indexInEvtListOfShowingChanged();
}

bool CEvtManage::getIsEvtListOfShowingClicked() const { return mDayList->getIsEvtListOfShowingClicked(); }

void CEvtManage::setIsEvtListOfShowingClicked(bool clicked)
{
    if (mDayList->setIsEvtListOfShowingClicked(clicked))
        emit indexInEvtListOfShowingChanged();
}

QString CEvtManage::getSelEvtTitleInEvtListOfShowing() const { return mDayList->getSelEvtTitleInEvtListOfShowing(); }

QString CEvtManage::getSelEvtContentInEvtListOfShowing() const
{
    return mDayList->getSelEvtContentInEvtListOfShowing();
}

QDateTime CEvtManage::getSelEvtStartDateTimeInEvtListOfShowing() const
{
    return mDayList->getSelEvtStartDateTimeInEvtListOfShowing();
}

bool CEvtManage::getIs_newEvtQMLOperIsAdd_notEdit() const { return mIs_newEvtQMLOperIsAdd_notEdit; }

void CEvtManage::setIs_newEvtQMLOperIsAdd_notEdit(bool isAdd)
{
    // Without this test, a binding that writes back the value it was just told would set off the
    // signal again.
    if (mIs_newEvtQMLOperIsAdd_notEdit == isAdd)
        return;
    mIs_newEvtQMLOperIsAdd_notEdit = isAdd;
    emit newEvtQMLOperationChanged();
}

void CEvtManage::orderInsertEvtIntoListByStartTime(CEvent *evt, QList<QObject *> *list)
{
    CEvtDayList::orderInsertEvtIntoListByStartTime(evt, list);
}

// Upkeep

bool CEvtManage::checkEvtInDBAndSetOverdue(QDate curDate)
{
    // Has to be read before the upkeep writes: it is the point from which the store and the pass
    // carry their kept answers over those writes. Both are told even when the upkeep reports
    // failure, since some rows may have been written by then.
    const quint64 before = mStore->db().changeCount();
    const bool ok = mUpkeep->checkEvtInDBAndSetOverdue(curDate);
    // It writes isOverdue alone, which neither the pass nor the marks read.
    mStore->keepMarkRowsOver(before);
    mPass->keepAnswerOver(before);
    return ok;
}

bool CEvtManage::delEvtInDBDaysAgo(QDate curDate, int iMonth) { return mUpkeep->delEvtInDBDaysAgo(curDate, iMonth); }

void CEvtManage::DelSettingsOverDueEvent(int iMonth) { mUpkeep->DelSettingsOverDueEvent(iMonth); }

void CEvtManage::printEvtListForTest(QList<QObject *> *list) { CEvtUpkeep::printEvtListForTest(list); }

// Due reminders and the alert list

bool CEvtManage::isHasNeedReminderEvtToday(QDate curDate) { return mAlertList->isHasNeedReminderEvtToday(curDate); }

bool CEvtManage::isHasNeedReminderEvtTodayFrom(QDate curDate, QTime lastEfectAlertTime)
{
    return mAlertList->isHasNeedReminderEvtTodayFrom(curDate, lastEfectAlertTime);
}

void CEvtManage::setIndexOfRemindAgainOperInListAlert(int index)
{
    mAlertList->setIndexOfRemindAgainOperInListAlert(index);
}

void CEvtManage::setEvtRemindAgainInDBByOper(int remindAgainMin)
{
    // Remembered before the operation, so that the model drops the entry that was chosen when it
    // began, whatever the room does to its choice afterwards.
    const int index = mAlertList->chosenAlertIndex();
    if (!mAlertList->setEvtRemindAgainInDBByOper(remindAgainMin))
        return;
    // The model is brought up to date before the signals, so their listeners do not meet an entry
    // that was already dealt with.
    alertEntriesTaken(index);
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setEvtTriggeredInDBByOper(QDate curDate)
{
    const int index = mAlertList->chosenAlertIndex();
    if (!mAlertList->setEvtTriggeredInDBByOper(curDate))
        return;
    // Same order as in setEvtRemindAgainInDBByOper: index first, then the write, the model, and
    // the signals last.
    alertEntriesTaken(index);
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setAllShowingEvtAlreadyTriggeredInDB(QDate curDate)
{
    mAlertList->setAllShowingEvtAlreadyTriggeredInDB(curDate);
    emit toRefreshAlertShowing();
}

QString CEvtManage::getSingleAlertContentFromEvtListShowingInListAlert()
{
    return mAlertList->getSingleAlertContentFromEvtListShowingInListAlert();
}

QString CEvtManage::getAlertContentFromEvtListShowingInListAlert()
{
    return mAlertList->getAlertContentFromEvtListShowingInListAlert();
}

QString CEvtManage::getAlertTitleFromEvtListShowingInListAlert()
{
    return mAlertList->getAlertTitleFromEvtListShowingInListAlert();
}

QString CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert()
{
    return mAlertList->getAlertStartDateTimeFromEvtListShowingInListAlert();
}

bool CEvtManage::isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet, int minSet,
                                                    int alertMins)
{
    return CEvtAlertList::isNewEvtRemindDateTimeEarlyThanNow(yearSet, monSet, daySet, hourSet, minSet, alertMins);
}

QList<QObject *> CEvtManage::getNeedRemindEvtListFromDBOfCurDate(QDate curDate)
{
    return mAlertList->getNeedRemindEvtListFromDBOfCurDate(curDate);
}

void CEvtManage::sendSetAlertTimerSignal()
{
    emit setAlertTimerSignal();
}

QTime CEvtManage::getEarliestAlertTimeOfToday(QDate curDate) { return mAlertList->getEarliestAlertTimeOfToday(curDate); }

QTime CEvtManage::getEarliestAlertTimeOfTodayFrom(QDate curDate, QTime lastEfectAlertTime)
{
    return mAlertList->getEarliestAlertTimeOfTodayFrom(curDate, lastEfectAlertTime);
}

int CEvtManage::getCntOfEvtListShowingInListAlert() { return mAlertList->getCntOfEvtListShowingInListAlert(); }

QList<QObject *> CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert(QDate curDate, QTime sendAlertTime)
{
    const QList<QObject *> list = mAlertList->getEvtListShowingInListAlertFromDBWhenAlert(curDate, sendAlertTime);
    // The query replaced the room's list; the model has to follow at once or it would go on
    // showing the former entries.
    resetAlertModel();
    return list;
}

void CEvtManage::SetIsSingleAlert(bool IsSingleAlert) { mAlertList->SetIsSingleAlert(IsSingleAlert); }

bool CEvtManage::GetIsSingleAlert() { return mAlertList->GetIsSingleAlert(); }

void CEvtManage::orderInsertEvtIntoListByRemindTime(CEvent *evt, QList<QObject *> *list)
{
    CEvtAlertList::orderInsertEvtIntoListByRemindTime(evt, list);
}

bool CEvtManage::setEvtInDBTriggered(CEvent *evt, QDate curDate) { return mAlertList->setEvtInDBTriggered(evt, curDate); }

bool CEvtManage::setEvtRemindAgainInDB(CEvent *evt, int remindAgainMin)
{
    return mAlertList->setEvtRemindAgainInDB(evt, remindAgainMin);
}

// Catching up on missed alerts

void CEvtManage::setLateWindowMins(int minutes)
{
    if (minutes < 0) {
        qCDebug(lcReminder, "CEvtManage::setLateWindowMins()-->>negative late window %d refused", minutes);
        return;
    }
    if (minutes == mLateWindowMins)
        return;
    // Only stored here. It takes effect with the next catchUp or nextAlert, which get it as an
    // argument; alerts already listed are not judged again.
    mLateWindowMins = minutes;
    emit lateWindowMinsChanged();
}

// Runs the pass, settles whether entries still wait for the timer, works out next, and only then
// updates the model and emits. A reused answer means this call did nothing new, so it returns 0
// without a signal. Otherwise the result is the number of alerts put on the list.
int CEvtManage::takeOwedAlerts(const QDateTime &now, bool announced, QDateTime *next)
{
    const CAlertPass::CatchUp done = mPass->catchUp(now, mLateWindowMins, false);
    // The first unannounced delivery sets the moment and later ones keep it. With catch-ups
    // delivering at 09:00 and 09:05, mUnannounced stays 09:00; being past already, it makes a
    // timer armed with it fire as soon as the event loop runs.
    if (announced)
        mUnannounced = QDateTime();
    else if (!done.reused && done.delivered > 0 && !mUnannounced.isValid())
        mUnannounced = now;
    if (next) {
        // Entries not yet announced come first: the next alert after them
        // is judged once asked for.
        const bool unannouncedFirst = mUnannounced.isValid() && mAlertList->getCntOfEvtListShowingInListAlert() > 0;
        *next = armedAfter(unannouncedFirst ? QDateTime() : done.reused ? done.next : mPass->lastNext());
    }
    if (done.reused)
        return 0;
    // Model and missed count are refreshed before evtDBChanged and toRefreshAlertShowing go out,
    // so slots that read them see the state after the pass.
    if (done.delivered > 0)
        resetAlertModel();
    if (done.missed > 0)
        takeMissedCount();
    // Kept apart from the delivery test: a pass may write rows, such as misses marked served,
    // without putting anything on the alert list.
    if (done.wrote)
        emit evtDBChanged();
    if (done.delivered > 0)
        emit toRefreshAlertShowing();
    return done.delivered;
}

// Lists the owed alerts without counting them as announced, so until the timer's alert takes the
// list, getNextAlertDateTime answers with a moment already past.
int CEvtManage::catchUpMissedReminders()
{
    return takeOwedAlerts(CClock::now(), false);
}

// Entries waiting to be announced take precedence over passNext. When the list was emptied before
// the timer came, the waiting moment is dropped here, which is why the method cannot be const.
QDateTime CEvtManage::armedAfter(const QDateTime &passNext)
{
    if (mUnannounced.isValid()) {
        if (mAlertList->getCntOfEvtListShowingInListAlert() > 0)
            return mUnannounced;
        mUnannounced = QDateTime();
    }
    return passNext;
}

QList<QObject *> CEvtManage::getEvtListShowingInListAlertFromDBAt(QDateTime sendAlertDateTime)
{
    // The timer sends at the clock's moment; a later one was never sent.
    if (!sendAlertDateTime.isValid() || sendAlertDateTime > CClock::now()) {
        qCDebug(lcReminder, "%s",
                "CEvtManage::getEvtListShowingInListAlertFromDBAt()-->>no send moment at or before now, nothing taken");
        // The list is handed back as it stands, and mUnannounced is kept, so entries still waiting
        // remain due for the timer.
        return mAlertList->alertEntries();
    }
    // Judged at the send moment, not at the time of the call: an alert sent at 10:00:00 and
    // handled at 10:00:03 uses 10:00:00. Passing true clears mUnannounced even if the pass adds
    // nothing, since the timer has now announced what an earlier catch-up listed.
    takeOwedAlerts(sendAlertDateTime, true);
    return mAlertList->alertEntries();
}

QDateTime CEvtManage::getNextAlertDateTime()
{
    // Answers without a pass while entries wait, as nothing later could come before them.
    if (mUnannounced.isValid() && mAlertList->getCntOfEvtListShowingInListAlert() > 0)
        return mUnannounced;
    const QDateTime now = CClock::now();
    return armedAfter(mPass->nextAlert(now, mLateWindowMins).next);
}

QDateTime CEvtManage::getAlertDueDateTimeBy(int index)
{
    return mAlertList->alertExtraAt(index).dueMoment;
}

bool CEvtManage::isAlertLateBy(int index)
{
    return mAlertList->alertExtraAt(index).isLate;
}

QStringList CEvtManage::getMissedWhileOffList()
{
    return mMissedList->lines();
}

QVariantList CEvtManage::getMissedReminders()
{
    QVariantList list;
    for (const CMissedList::Entry &e : mMissedList->entries()) {
        QVariantMap row;
        // Pages read these values by key, so renaming one here leaves them with undefined instead
        // of an error.
        row.insert(QStringLiteral("title"), e.title);
        row.insert(QStringLiteral("due"), e.due);
        row.insert(QStringLiteral("eventId"), e.eventId);
        list.append(row);
    }
    return list;
}

void CEvtManage::clearMissedWhileOff()
{
    // Both are tested because the remembered count can be 0 while the stored list has rows, for
    // instance when it has not been read since they were added.
    if (mMissedWhileOffCount == 0 && mMissedList->count() == 0)
        return;
    // Kept when it cannot be cleared: better shown twice than lost.
    if (!mMissedList->clear())
        return;
    // Read again from the list, not simply emptied, so the day list's marks follow what the list
    // itself still reports.
    mMissedOneTime = mMissedList->missedOneTimeKeys();
    mMissedWhileOffCount = 0;
    emit missedWhileOffChanged();
}

// Entries and extras are passed together because they belong together by index; due moment and
// lateness would otherwise show beside the wrong event.
void CEvtManage::resetAlertModel()
{
    mAlertListModel->reset(mAlertList->alertEntries(), mAlertList->alertExtras());
}

// A negative index stands for the whole list having been dealt with in one operation, so every row
// goes; otherwise just the one entry leaves and the rest keep their order.
void CEvtManage::alertEntriesTaken(int index)
{
    if (index < 0)
        mAlertListModel->clear();
    else
        mAlertListModel->removeEntryAt(index);
}
