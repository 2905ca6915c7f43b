#include "CEvtManage.h"

#include "CEvent.h"
#include "CEvtRecord.h"
#include "ReminderLog.h"

#include <QFile>
#include <QtGlobal>

#include <cstring>

namespace {

const char kTableName[] = "evtListTable";
const char kDefaultDbPath[] = "/var/database/reminder.db";

olk_db_column_t column(const char *name, const char *type, unsigned char key)
{
    olk_db_column_t c;
    std::memset(&c, 0, sizeof c);
    std::strncpy(c.name, name, sizeof c.name - 1);
    std::strncpy(c.type, type, sizeof c.type - 1);
    c.key = key;
    return c;
}

const char *cell(char **result, int index)
{
    const char *text = result ? result[index] : nullptr;
    return text ? text : "";
}

} // namespace

CEvtManage::CEvtManage()
    : QObject(nullptr)
    , mNewEvt(new CEvent(this))
    , mIsEvtListOfShowingClicked(false)
    , mIs_newEvtQMLOperIsAdd_notEdit(true)
    , mIsSingleAlert(false)
    , mIndexOfRemindAgainOperInListAlert(0)
    , mIndexInEvtListOfShowing(0)
    , mDb(nullptr)
{
    qRegisterMetaType<CEvent *>();
}

CEvtManage::~CEvtManage()
{
    delete mNewEvt;
    mNewEvt = nullptr;
    if (mDb) {
        olk_close_db(mDb);
        olk_db_release(mDb);
        mDb = nullptr;
    }
}

QString CEvtManage::databasePath()
{
    const QString fromEnv = qEnvironmentVariable("REMINDER_DB_PATH");
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultDbPath) : fromEnv;
}

int CEvtManage::readDb(const QString &statement)
{
    return olk_read_from_db(mDb, statement.toUtf8().constData());
}

int CEvtManage::writeDb(const QString &statement)
{
    return olk_write_to_db(mDb, statement.toUtf8().constData());
}

QList<CEvent *> CEvtManage::eventsOfLastRead()
{
    QList<CEvent *> events;
    if (!mDb || !mDb->result)
        return events;
    events.reserve(mDb->row);
    for (int r = 1; r <= mDb->row; ++r)
        events.append(createEvtFromSqlResult(mDb->result, r * mDb->column));
    return events;
}

void CEvtManage::clearList(QList<QObject *> &list)
{
    qDeleteAll(list);
    list.clear();
}

bool CEvtManage::creatEvtTableIfNoHave()
{
    if (mDb) {
        olk_close_db(mDb);
        olk_db_release(mDb);
        mDb = nullptr;
    }
    const QString path = databasePath();
    olk_db_new(&mDb, QFile::encodeName(path).constData());
    if (olk_open_db(mDb) != 0) {
        qCDebug(lcReminder).noquote()
            << QStringLiteral("CEvtManage::creatEvtTableIfNoHave()-->>open db false: %1").arg(path);
        return false;
    }

    unsigned char exist = 0;
    olk_is_db_table_exist(mDb, nullptr, kTableName, &exist);
    if (exist)
        return true;

    const olk_db_column_t columns[CEvtRecord::ColumnCount] = {
        column("id", "INTEGER", 1),
        column("title", "TEXT", 0),
        column("content", "TEXT", 0),
        column("remindDate", "TEXT", 0),
        column("remindTime", "TEXT", 0),
        column("startDate", "TEXT", 0),
        column("startTime", "TEXT", 0),
        column("isTriggered", "TEXT", 0),
        column("isOverdue", "TEXT", 0),
        column("remindMins", "TEXT", 0),
        column("repeatSet", "TEXT", 0),
        column("triggeredDate", "TEXT", 0),
        column("againRemindDate", "TEXT", 0),
        column("againRemindTime", "TEXT", 0),
        column("weekNum", "TEXT", 0),
        column("eventType", "TEXT", 0),
        column("endDate", "TEXT", 0),
        column("endTime", "TEXT", 0),
    };
    if (olk_create_db_table(mDb, kTableName, columns, CEvtRecord::ColumnCount) == 0)
        return true;
    qCDebug(lcReminder, "CEvtManage::creatEvtTableIfNoHave()-->>creat db false");
    return false;
}

CEvent *CEvtManage::createEvtFromSqlResult(char **result, int first)
{
    auto at = [&](int k) { return cell(result, first + k); };
    const int minutes = CEvtRecord::minutesOfCode(CEvtRecord::parseInt(at(CEvtRecord::RemindMins)));

    auto *evt = new CEvent(this);
    evt->setIndexOfEvtInDB(CEvtRecord::parseInt(at(CEvtRecord::Id)));
    evt->setEvtTitle(QString::fromUtf8(at(CEvtRecord::Title)));
    evt->setEvtContent(QString::fromUtf8(at(CEvtRecord::Content)));
    evt->setRemindDateTime(CEvtRecord::parseDateTime(at(CEvtRecord::RemindDate), at(CEvtRecord::RemindTime)));
    evt->setStartDateTime(CEvtRecord::parseDateTime(at(CEvtRecord::StartDate), at(CEvtRecord::StartTime)));
    evt->setEndDateTime(CEvtRecord::parseDateTime(at(CEvtRecord::EndDate), at(CEvtRecord::EndTime)));
    evt->setIsTriggered(std::strcmp(at(CEvtRecord::IsTriggered), "1") == 0);
    evt->setIsOverdue(std::strcmp(at(CEvtRecord::IsOverdue), "1") == 0);
    evt->setAlartMinsBeforeEvt(minutes);
    evt->setRepeatSet(CEvtRecord::parseInt(at(CEvtRecord::RepeatSet)));
    evt->setTriggeredDateOfRepeatEvt(CEvtRecord::parseDate(at(CEvtRecord::TriggeredDate)));
    evt->setRemindAgainDateTime(
        CEvtRecord::parseDateTime(at(CEvtRecord::AgainRemindDate), at(CEvtRecord::AgainRemindTime)));
    evt->setEventType(CEvtRecord::parseInt(at(CEvtRecord::EventType)));
    return evt;
}

void CEvtManage::printAllEvtInDB()
{
    if (readDb(QStringLiteral("select * from evtListTable;")) != 0)
        qCDebug(lcReminder, "CEvtManage::printAllEvtInDB()-->>read from db false");
}

// ---------------------------------------------------------------------------
// Editing, capacity, day and month queries, upkeep
// ---------------------------------------------------------------------------

bool CEvtManage::addEvtInToDB(CEvent *) { return false; }
bool CEvtManage::delEvtFromDB(CEvent *) { return false; }
bool CEvtManage::editEvtInDB(CEvent *) { return false; }
bool CEvtManage::isEvtExistInDB(CEvent *) { return false; }
bool CEvtManage::isCntOfEvtInDBMoreThan500() { return false; }
void CEvtManage::delAllEvtInDB() {}
int CEvtManage::FindDelFarTriggeredEvtInDB() { return -1; }
bool CEvtManage::FindFarthestEvtInDB() { return false; }
bool CEvtManage::isDateHasEvt(QDate) { return false; }
QList<QObject *> CEvtManage::GetEvtListOfSelectedDateFromDB(QDate) { return {}; }
CEvent *CEvtManage::getSelEvtInEvtListOfShowingMonth() { return nullptr; }
int CEvtManage::getMinIndexInEvtListOfShowingMonthCloseTo(QDate) { return -1; }
int CEvtManage::GetCntOfEvtListOfSelectedDate() { return 0; }
QDate CEvtManage::getEvtStartDateInShowingMonthListBy(int) { return {}; }
int CEvtManage::getIndexInEvtListOfShowing() const { return mIndexInEvtListOfShowing; }
void CEvtManage::setIndexInEvtListOfShowing(int) {}
bool CEvtManage::getIsEvtListOfShowingClicked() const { return mIsEvtListOfShowingClicked; }
void CEvtManage::setIsEvtListOfShowingClicked(bool) {}
QString CEvtManage::getSelEvtTitleInEvtListOfShowing() const { return {}; }
QString CEvtManage::getSelEvtContentInEvtListOfShowing() const { return {}; }
QDateTime CEvtManage::getSelEvtStartDateTimeInEvtListOfShowing() const { return {}; }
bool CEvtManage::getIs_newEvtQMLOperIsAdd_notEdit() const { return mIs_newEvtQMLOperIsAdd_notEdit; }
void CEvtManage::setIs_newEvtQMLOperIsAdd_notEdit(bool) {}
void CEvtManage::orderInsertEvtIntoListByStartTime(CEvent *, QList<QObject *> *) {}
bool CEvtManage::checkEvtInDBAndSetOverdue(QDate) { return false; }
bool CEvtManage::delEvtInDBDaysAgo(QDate, int) { return false; }
void CEvtManage::DelSettingsOverDueEvent(int) {}
void CEvtManage::printEvtListForTest(QList<QObject *> *) {}

// ---------------------------------------------------------------------------
// Due reminders and the alert list
// ---------------------------------------------------------------------------

bool CEvtManage::isHasNeedReminderEvtToday(QDate) { return false; }
bool CEvtManage::isHasNeedReminderEvtTodayFrom(QDate, QTime) { return false; }
bool CEvtManage::isNewEvtRemindDateTimeEarlyThanNow(int, int, int, int, int, int) { return false; }
QList<QObject *> CEvtManage::getNeedRemindEvtListFromDBOfCurDate(QDate) { return {}; }
void CEvtManage::sendSetAlertTimerSignal() {}
QTime CEvtManage::getEarliestAlertTimeOfToday(QDate) { return {}; }
QTime CEvtManage::getEarliestAlertTimeOfTodayFrom(QDate, QTime) { return {}; }
int CEvtManage::getCntOfEvtListShowingInListAlert() { return 0; }
QList<QObject *> CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert(QDate, QTime) { return {}; }
void CEvtManage::orderInsertEvtIntoListByRemindTime(CEvent *, QList<QObject *> *) {}
void CEvtManage::setIndexOfRemindAgainOperInListAlert(int) {}
void CEvtManage::setEvtRemindAgainInDBByOper(int) {}
void CEvtManage::setEvtTriggeredInDBByOper(QDate) {}
void CEvtManage::setAllShowingEvtAlreadyTriggeredInDB(QDate) {}
bool CEvtManage::setEvtInDBTriggered(CEvent *, QDate) { return false; }
bool CEvtManage::setEvtRemindAgainInDB(CEvent *, int) { return false; }
QString CEvtManage::getSingleAlertContentFromEvtListShowingInListAlert() { return {}; }
QString CEvtManage::getAlertContentFromEvtListShowingInListAlert() { return {}; }
QString CEvtManage::getAlertTitleFromEvtListShowingInListAlert() { return {}; }
QString CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert() { return {}; }
void CEvtManage::SetIsSingleAlert(bool) {}
bool CEvtManage::GetIsSingleAlert() { return mIsSingleAlert; }
