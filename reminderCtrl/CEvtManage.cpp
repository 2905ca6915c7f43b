#include "CEvtManage.h"

#include "CEvent.h"
#include "CEvtAlertList.h"
#include "CEvtDayList.h"
#include "CEvtEditor.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"
#include "CEvtUpkeep.h"
#include "ReminderLog.h"

CEvtManage::CEvtManage()
    : QObject(nullptr)
    , mNewEvt(new CEvent(this))
    , mIs_newEvtQMLOperIsAdd_notEdit(true)
    , mStore(new CEvtStore(this))
    , mEditor(new CEvtEditor(*mStore))
    , mDayList(new CEvtDayList(*mStore))
    , mUpkeep(new CEvtUpkeep(*mStore))
    , mAlertList(new CEvtAlertList(*mStore))
{
    qRegisterMetaType<CEvent *>();
}

CEvtManage::~CEvtManage()
{
    delete mNewEvt;
    mNewEvt = nullptr;
    // The rooms go before the store whose connection they use; the store
    // closes and releases the handle.
    mAlertList.reset();
    mUpkeep.reset();
    mDayList.reset();
    mEditor.reset();
    mStore.reset();
}

bool CEvtManage::creatEvtTableIfNoHave()
{
    return mStore->openAndCreateTable();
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
bool CEvtManage::isCntOfEvtInDBMoreThan500() { return mEditor->isCntOfEvtInDBMoreThan500(); }
void CEvtManage::delAllEvtInDB() { mEditor->delAllEvtInDB(); }
int CEvtManage::FindDelFarTriggeredEvtInDB() { return mEditor->FindDelFarTriggeredEvtInDB(); }
bool CEvtManage::FindFarthestEvtInDB() { return mEditor->FindFarthestEvtInDB(); }

// Day and month queries

bool CEvtManage::isDateHasEvt(QDate date) { return mDayList->isDateHasEvt(date); }

QList<QObject *> CEvtManage::GetEvtListOfSelectedDateFromDB(QDate selDate)
{
    return mDayList->GetEvtListOfSelectedDateFromDB(selDate);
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

bool CEvtManage::checkEvtInDBAndSetOverdue(QDate curDate) { return mUpkeep->checkEvtInDBAndSetOverdue(curDate); }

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
    if (!mAlertList->setEvtRemindAgainInDBByOper(remindAgainMin))
        return;
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setEvtTriggeredInDBByOper(QDate curDate)
{
    if (!mAlertList->setEvtTriggeredInDBByOper(curDate))
        return;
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
    return mAlertList->getEvtListShowingInListAlertFromDBWhenAlert(curDate, sendAlertTime);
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

// Access behind the QML interface

CEvent *CEvtManageAccess::newEvt(const CEvtManage &manager)
{
    return manager.mNewEvt;
}

QBitArray CEvtManageAccess::datesHaveEvt(CEvtManage &manager, const QDate &first, int days)
{
    return manager.mDayList->datesHaveEvt(first, days);
}

CDbConnection &CEvtManageAccess::connection(CEvtManage &manager)
{
    return manager.mStore->db();
}
