#include "CEvtManage.h"

#include "CEvent.h"
#include "CEvtAlertList.h"
#include "CEvtDayList.h"
#include "CEvtEditor.h"
#include "CEvtRecord.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CClock.h"
#include "CEvtText.h"
#include "CEvtUpkeep.h"
#include "CIcsImportJob.h"
#include "CIcsTransfer.h"
#include "CMissedList.h"
#include "CMissedReminders.h"
#include "ReminderLog.h"

#include <QCoreApplication>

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
    , mIcsImport(new CIcsImportJob(mStore->db()))
{
    qRegisterMetaType<CEvent *>();
    // The controller lives as long as the program and never closes the
    // store: the log goes into the one file that is kept as the program ends.
    if (QCoreApplication *app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, [this]() { mStore->db().checkpoint(); });
    connect(mIcsImport.get(), &CIcsImportJob::progress, this, &CEvtManage::icsImportProgress);
    connect(mIcsImport.get(), &CIcsImportJob::finished, this, [this](const QVariantMap &report) {
        mIcsImportReport = report;
        if (report.value(QStringLiteral("ok")).toBool())
            emit evtDBChanged();
        emit icsImportFinished();
    });
}

CEvtManage::~CEvtManage()
{
    // A running import stops before the connection it would write to goes.
    mIcsImport.reset();
    delete mNewEvt;
    mNewEvt = nullptr;
    // The models let go of the listed events before the rooms delete them.
    mDayListModel->clear();
    mAlertListModel->clear();
    // The rooms go before the store whose connection they use; the store
    // closes and releases the handle.
    mMissedList.reset();
    mAlertList.reset();
    mUpkeep.reset();
    mDayList.reset();
    mEditor.reset();
    mStore.reset();
}

bool CEvtManage::creatEvtTableIfNoHave()
{
    if (!mStore->openAndCreateTable())
        return false;
    // The missed list of earlier runs stays in sight until it is opened.
    if (mMissedList->create())
        takeMissedCount();
    return true;
}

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

bool CEvtManage::skipOccurrence(CEvent *evt, QDate occurrence)
{
    if (!mEditor->skipOccurrence(evt, occurrence))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::changeOccurrence(CEvent *evt, QDate occurrence, CEvent *changed)
{
    if (!mEditor->changeOccurrence(evt, occurrence, changed))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::changeFollowing(CEvent *evt, QDate occurrence, CEvent *changed)
{
    if (!changed) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeFollowing()-->>no changed event");
        return false;
    }
    if (!mEditor->changeFollowing(evt, occurrence, changed))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::deleteFollowing(CEvent *evt, QDate occurrence)
{
    if (!mEditor->changeFollowing(evt, occurrence, nullptr))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::changeSeries(CEvent *evt, QDate occurrence, CEvent *changed)
{
    if (!mEditor->changeSeries(evt, occurrence, changed))
        return false;
    emit evtDBChanged();
    return true;
}

bool CEvtManage::isEvtExistInDB(CEvent *evt) { return mEditor->isEvtExistInDB(evt); }
bool CEvtManage::isOtherEvtExistInDB(CEvent *evt, CEvent *edited) { return mEditor->isOtherEvtExistInDB(evt, edited); }
QStringList CEvtManage::getIcsFolders() { return CIcsTransfer::folders(); }
QStringList CEvtManage::getIcsFilesIn(QString folder) { return CIcsTransfer::filesIn(folder); }
QVariantMap CEvtManage::exportEvtsToIcs(QString folder) { return CIcsTransfer::exportTo(folder, mStore->db()); }

QVariantMap CEvtManage::exportEvtsToIcsAs(QString folder, QString form)
{
    CIcsMapping::Form f = CIcsExporter::kDefaultForm;
    if (!CIcsExporter::formNamed(form, &f)) {
        qCDebug(lcReminder, "%s", "CEvtManage::exportEvtsToIcsAs()-->>unknown form");
        return CIcsReport::failure(folder.left(200), CIcsExporter::unknownFormText(form)).toVariantMap();
    }
    return CIcsTransfer::exportTo(folder, mStore->db(), f);
}

QVariantMap CEvtManage::importEvtsFromIcs(QString file)
{
    const QVariantMap report = CIcsTransfer::importFrom(file, mStore->db());
    if (report.value(QStringLiteral("ok")).toBool())
        emit evtDBChanged();
    return report;
}

QVariantMap CEvtManage::startIcsImport(QString file)
{
    const QString path = CIcsTransfer::offeredIcsFile(file);
    if (path.isEmpty())
        return CIcsTransfer::notOffered(file);
    if (!mIcsImport->start(path)) {
        qCDebug(lcReminder, "%s", "CEvtManage::startIcsImport()-->>an import is running");
        return CIcsImportJob::busy(path);
    }
    return QVariantMap();
}

void CEvtManage::cancelIcsImport() { mIcsImport->cancel(); }
bool CEvtManage::isIcsImportRunning() { return mIcsImport->isRunning(); }
QVariantMap CEvtManage::getIcsImportReport() { return mIcsImportReport; }

bool CEvtManage::isStoreOpen() const
{
    return mStore->isOpen();
}

QStringList CEvtManage::getRecentTitles(int max)
{
    QStringList titles;
    if (max <= 0) {
        qCDebug(lcReminder, "CEvtManage::getRecentTitles()-->>no titles for max %d", max);
        return titles;
    }
    // The id grows with every insert, so the largest id of a title is its latest use.
    CDbConnection &db = mStore->db();
    const QString sql = QStringLiteral("select title from %1 where title <> '' group by title "
                                       "order by max(id) desc limit %2;")
                            .arg(QLatin1String(CEvtRecord::kTable))
                            .arg(max);
    if (db.read(sql) != 0)
        return titles;
    for (int row = 1; row <= db.rows(); ++row)
        titles << CEvtText::fromCell(db.cell(row, 0));
    return titles;
}

bool CEvtManage::isCntOfEvtInDBMoreThan500() { return mEditor->isCntOfEvtInDBMoreThan500(); }
void CEvtManage::delAllEvtInDB() { mEditor->delAllEvtInDB(); }
int CEvtManage::FindDelFarTriggeredEvtInDB() { return mEditor->FindDelFarTriggeredEvtInDB(); }
bool CEvtManage::FindFarthestEvtInDB() { return mEditor->FindFarthestEvtInDB(); }

// Day and month queries

bool CEvtManage::isDateHasEvt(QDate date) { return mDayList->isDateHasEvt(date); }

QList<QObject *> CEvtManage::GetEvtListOfSelectedDateFromDB(QDate selDate)
{
    const QList<QObject *> list = mDayList->GetEvtListOfSelectedDateFromDB(selDate);
    QVector<CEvtListExtra> extras;
    if (!mMissedOneTime.isEmpty()) {
        extras.resize(list.size());
        for (int i = 0; i < list.size(); ++i) {
            const auto *evt = qobject_cast<CEvent *>(list.at(i));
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

bool CEvtManage::checkEvtInDBAndSetOverdue(QDate curDate)
{
    const quint64 before = mStore->db().changeCount();
    const bool ok = mUpkeep->checkEvtInDBAndSetOverdue(curDate);
    // It writes isOverdue alone, which neither the pass nor the marks read.
    mStore->keepMarkRowsOver(before);
    if (mLastPass.kept && mLastPass.changeCount == before)
        mLastPass.changeCount = mStore->db().changeCount();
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
    const int index = mAlertList->chosenAlertIndex();
    if (!mAlertList->setEvtRemindAgainInDBByOper(remindAgainMin))
        return;
    alertEntriesTaken(index);
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setEvtTriggeredInDBByOper(QDate curDate)
{
    const int index = mAlertList->chosenAlertIndex();
    if (!mAlertList->setEvtTriggeredInDBByOper(curDate))
        return;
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
    mLateWindowMins = minutes;
    emit lateWindowMinsChanged();
}

bool CEvtManage::lastPassStands(const QDateTime &now, bool take)
{
    const LastPass &p = mLastPass;
    // Before the next alert of the same day, nothing else comes due; what
    // the pass judged is the file, the late window and the listed entries.
    // Without its next alert (it delivered some: their later alerts are
    // judged once listed) it stands for a catch-up at its own moment only.
    const bool inTime = p.nextKnown ? now >= p.at && (!p.next.isValid() || now < p.next) : take && now == p.at;
    if (!p.kept || (take && !p.took) || !now.isValid() || !inTime || now.date() != p.at.date()
        || p.lateWindowMins != mLateWindowMins || p.listed != listedAsJudged())
        return false;
    CDbConnection &db = mStore->db();
    return p.changeCount == db.changeCount() && p.dataVersion == db.dataVersion();
}

QVector<QVariant> CEvtManage::listedAsJudged() const
{
    QVector<QVariant> out;
    const QList<QObject *> &entries = mAlertList->alertEntries();
    out.reserve(entries.size() * 5);
    for (int i = 0; i < entries.size(); ++i) {
        const auto *e = qobject_cast<const CEvent *>(entries.at(i));
        if (!e) {
            out << QVariant();
            continue;
        }
        out << e->getIndexOfEvtInDB() << e->getRepeatSet() << e->getRemindDateTime() << e->getStartDateTime()
            << mAlertList->alertExtraAt(i).dueMoment;
    }
    return out;
}

void CEvtManage::keepPass(const QDateTime &now, bool take, const QDateTime &next, qint64 readVersion)
{
    mLastPass.kept = readVersion >= 0;
    mLastPass.took = take;
    mLastPass.at = now;
    mLastPass.next = next;
    mLastPass.lateWindowMins = mLateWindowMins;
    mLastPass.changeCount = mStore->db().changeCount();
    mLastPass.dataVersion = readVersion;
    mLastPass.listed = listedAsJudged();
    mLastPass.nextKnown = true;
}

int CEvtManage::takeOwedAlerts(const QDateTime &now, bool announced, QDateTime *next)
{
    if (lastPassStands(now, true) && (mLastPass.nextKnown || !next)) {
        if (next)
            *next = mLastPass.next;
        if (announced)
            mUnannounced = QDateTime();
        return 0;
    }
    const CEvtAlertList::CatchUp done = mAlertList->takeOwedAlerts(now, mLateWindowMins);
    // What the catch-up wrote reaches the one file that is kept and copied.
    if (done.committed)
        mStore->db().checkpoint();
    keepPass(now, true, done.next, done.readVersion);
    // A delivered entry's later alerts are judged once it is listed: only
    // a pass after it knows them.
    mLastPass.nextKnown = done.delivered == 0;
    if (next)
        *next = done.next;
    if (announced)
        mUnannounced = QDateTime();
    else if (done.delivered > 0 && !mUnannounced.isValid())
        mUnannounced = now;
    if (done.delivered > 0)
        resetAlertModel();
    if (done.missed > 0)
        takeMissedCount();
    if (done.wrote)
        emit evtDBChanged();
    if (done.delivered > 0)
        emit toRefreshAlertShowing();
    return done.delivered;
}

int CEvtManage::catchUpMissedReminders()
{
    return takeOwedAlerts(CClock::now(), false);
}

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
        return mAlertList->alertEntries();
    }
    takeOwedAlerts(sendAlertDateTime, true);
    return mAlertList->alertEntries();
}

QDateTime CEvtManage::getNextAlertDateTime()
{
    if (mUnannounced.isValid() && mAlertList->getCntOfEvtListShowingInListAlert() > 0)
        return mUnannounced;
    const QDateTime now = CClock::now();
    if (lastPassStands(now, false))
        return armedAfter(mLastPass.next);
    const CEvtAlertList::CatchUp done = mAlertList->nextAlertPass(now, mLateWindowMins);
    keepPass(now, false, done.next, done.readVersion);
    return armedAfter(done.next);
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
        row.insert(QStringLiteral("title"), e.title);
        row.insert(QStringLiteral("due"), e.due);
        row.insert(QStringLiteral("eventId"), e.eventId);
        list.append(row);
    }
    return list;
}

void CEvtManage::clearMissedWhileOff()
{
    if (mMissedWhileOffCount == 0 && mMissedList->count() == 0)
        return;
    // Kept when it cannot be cleared: better shown twice than lost.
    if (!mMissedList->clear())
        return;
    mMissedOneTime = mMissedList->missedOneTimeKeys();
    mMissedWhileOffCount = 0;
    emit missedWhileOffChanged();
}

void CEvtManage::resetAlertModel()
{
    mAlertListModel->reset(mAlertList->alertEntries(), mAlertList->alertExtras());
}

void CEvtManage::alertEntriesTaken(int index)
{
    if (index < 0)
        mAlertListModel->clear();
    else
        mAlertListModel->removeEntryAt(index);
}
