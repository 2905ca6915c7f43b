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

#include "CClock.h"
#include "CDueReminder.h"
#include "CSqlStatement.h"

#include <algorithm>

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

QList<QObject *> CEvtManage::getNeedRemindEvtListFromDBOfCurDate(QDate curDate)
{
    clearList(mNeedRemindEvtListOfCurDate);
    if (!curDate.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::getNeedRemindEvtListFromDBOfCurDate()-->>invalid date");
        return mNeedRemindEvtListOfCurDate;
    }
    for (const int kind : CDueReminder::kSelectionOrder) {
        if (readDb(CDueReminder::prefilter(kind, curDate)) != 0)
            qCDebug(lcReminder).noquote() << QString::fromLatin1(kDueListFailure).arg(CDueReminder::kindName(kind));
        for (CEvent *evt : eventsOfLastRead()) {
            const CDueReminder::Entry entry = CDueReminder::dueOn(*evt, curDate);
            if (!entry.due) {
                delete evt;
                continue;
            }
            evt->setRemindAgainDateTime(entry.moment);
            evt->setStartDateOfRepeatEvtBy(entry.occurrence);
            orderInsertEvtIntoListByRemindTime(evt, &mNeedRemindEvtListOfCurDate);
        }
    }
    return mNeedRemindEvtListOfCurDate;
}

void CEvtManage::orderInsertEvtIntoListByRemindTime(CEvent *evt, QList<QObject *> *list)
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

bool CEvtManage::isHasNeedReminderEvtToday(QDate curDate)
{
    return !getNeedRemindEvtListFromDBOfCurDate(curDate).isEmpty();
}

bool CEvtManage::isHasNeedReminderEvtTodayFrom(QDate curDate, QTime lastEfectAlertTime)
{
    for (QObject *o : getNeedRemindEvtListFromDBOfCurDate(curDate)) {
        const auto *evt = qobject_cast<CEvent *>(o);
        if (evt && CDueReminder::isStillToCome(evt->getRemindAgainDateTime().time(), lastEfectAlertTime))
            return true;
    }
    return false;
}

QTime CEvtManage::getEarliestAlertTimeOfToday(QDate curDate)
{
    const QList<QObject *> due = getNeedRemindEvtListFromDBOfCurDate(curDate);
    const auto *first = due.isEmpty() ? nullptr : qobject_cast<CEvent *>(due.first());
    return first ? first->getRemindAgainDateTime().time() : CClock::timeOfDay();
}

QTime CEvtManage::getEarliestAlertTimeOfTodayFrom(QDate curDate, QTime lastEfectAlertTime)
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

bool CEvtManage::isNewEvtRemindDateTimeEarlyThanNow(int yearSet, int monSet, int daySet, int hourSet,
                                                    int minSet, int alertMins)
{
    const QDate date(yearSet, monSet, daySet);
    const QTime time(hourSet, minSet, 0);
    if (!date.isValid() || !time.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::isNewEvtRemindDateTimeEarlyThanNow()-->>invalid date or time");
        return false;
    }
    const QDateTime remind = QDateTime(date, time, Qt::LocalTime).addSecs(-qint64(alertMins) * 60);
    return remind.secsTo(CClock::now()) > 0;
}

void CEvtManage::sendSetAlertTimerSignal()
{
    emit setAlertTimerSignal();
}

int CEvtManage::getCntOfEvtListShowingInListAlert()
{
    return mEvtListShowingInListAlert.size();
}

QList<QObject *> CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert(QDate curDate, QTime sendAlertTime)
{
    if (!mIsSingleAlert)
        clearList(mEvtListShowingInListAlert);
    getNeedRemindEvtListFromDBOfCurDate(curDate);

    for (QObject *o : qAsConst(mNeedRemindEvtListOfCurDate)) {
        auto *due = qobject_cast<CEvent *>(o);
        if (!due || !CDueReminder::isDueBefore(due->getRemindAgainDateTime().time(), sendAlertTime))
            continue;
        const int id = due->getIndexOfEvtInDB();
        const bool listed = std::any_of(mEvtListShowingInListAlert.cbegin(), mEvtListShowingInListAlert.cend(),
                                        [id](QObject *shown) {
                                            const auto *e = qobject_cast<CEvent *>(shown);
                                            return e && e->getIndexOfEvtInDB() == id;
                                        });
        if (listed)
            continue;
        if (readDb(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id=%1;"),
                                       {QString::number(id)}))
            != 0)
            qCDebug(lcReminder, "%s",
                    "CEvtManage::getEvtListShowingInListAlertFromDBWhenAlert()-->>read evt by id from db false");
        if (!mDb || !mDb->result || mDb->row < 1)
            continue;
        CEvent *evt = createEvtFromSqlResult(mDb->result, mDb->column);
        evt->setRemindAgainDateTime(due->getRemindAgainDateTime());
        evt->setStartDateOfRepeatEvtBy(due->getStartDateOfRepeatEvt());
        mEvtListShowingInListAlert.append(evt);
    }
    printEvtListForTest(&mEvtListShowingInListAlert);
    return mEvtListShowingInListAlert;
}

void CEvtManage::setIndexOfRemindAgainOperInListAlert(int index)
{
    mIndexOfRemindAgainOperInListAlert = index;
}

CEvent *CEvtManage::alertEntryAt(int index) const
{
    if (index < 0 || index >= mEvtListShowingInListAlert.size())
        return nullptr;
    return qobject_cast<CEvent *>(mEvtListShowingInListAlert.at(index));
}

template <typename Act>
bool CEvtManage::takeChosenAlertEntries(Act act)
{
    const int index = mIndexOfRemindAgainOperInListAlert;
    if (index < 0) {
        for (QObject *o : qAsConst(mEvtListShowingInListAlert)) {
            if (auto *evt = qobject_cast<CEvent *>(o))
                act(evt);
        }
        clearList(mEvtListShowingInListAlert);
        return true;
    }
    CEvent *evt = alertEntryAt(index);
    if (!evt)
        return false;
    act(evt);
    mEvtListShowingInListAlert.removeAt(index);
    delete evt;
    return true;
}

void CEvtManage::setEvtRemindAgainInDBByOper(int remindAgainMin)
{
    if (remindAgainMin <= 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDBByOper()-->>snooze minutes must be positive");
        return;
    }
    if (!takeChosenAlertEntries([&](CEvent *evt) { setEvtRemindAgainInDB(evt, remindAgainMin); })) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDBByOper()-->>no alert at the chosen index");
        return;
    }
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setEvtTriggeredInDBByOper(QDate curDate)
{
    if (!takeChosenAlertEntries([&](CEvent *evt) { setEvtInDBTriggered(evt, curDate); })) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtTriggeredInDBByOper()-->>no alert at the chosen index");
        return;
    }
    emit evtDBChanged();
    emit toRefreshAlertShowing();
}

void CEvtManage::setAllShowingEvtAlreadyTriggeredInDB(QDate curDate)
{
    for (QObject *o : qAsConst(mEvtListShowingInListAlert)) {
        if (auto *evt = qobject_cast<CEvent *>(o))
            setEvtInDBTriggered(evt, curDate);
    }
    emit toRefreshAlertShowing();
}

bool CEvtManage::setEvtInDBTriggered(CEvent *evt, QDate curDate)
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
    if (writeDb(statement) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtInDBTriggered()-->>edit evt in db false");
        return false;
    }
    return true;
}

bool CEvtManage::setEvtRemindAgainInDB(CEvent *evt, int remindAgainMin)
{
    if (!evt)
        return false;
    if (remindAgainMin <= 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>snooze minutes must be positive");
        return false;
    }
    // From the moment the alert was due, not from now.
    const QDateTime due = evt->getRemindAgainDateTime();
    if (!due.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>no again-remind time");
        return false;
    }
    const QDateTime again = due.addSecs(qint64(remindAgainMin) * 60);
    const QString statement = CSqlStatement::fill(
        QStringLiteral("update evtListTable set isTriggered='0',againRemindDate='%1',againRemindTime='%2' where id=%3;"),
        {CEvtRecord::dateText(again.date()), CEvtRecord::timeText(again.time()),
         QString::number(evt->getIndexOfEvtInDB())});
    if (writeDb(statement) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::setEvtRemindAgainInDB()-->>edit evt in db false");
        return false;
    }
    return true;
}

QString CEvtManage::getSingleAlertContentFromEvtListShowingInListAlert()
{
    CEvent *evt = alertEntryAt(0);
    if (!evt)
        return QString();
    return occurrenceText(evt) + QLatin1Char(' ') + startTimeText(evt) + QStringLiteral(" - ")
           + markedEndTime(evt->getEndDateTime()) + QLatin1Char('\n') + evt->getEvtTitle() + QStringLiteral(" / ")
           + evt->getEvtContent();
}

QString CEvtManage::getAlertContentFromEvtListShowingInListAlert()
{
    const CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    return evt ? evt->getEvtContent() : QString();
}

QString CEvtManage::getAlertTitleFromEvtListShowingInListAlert()
{
    const CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    return evt ? evt->getEvtTitle() : QString();
}

QString CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert()
{
    CEvent *evt = alertEntryAt(mIndexOfRemindAgainOperInListAlert);
    if (!evt) {
        qCDebug(lcReminder, "%s", "CEvtManage::getAlertStartDateTimeFromEvtListShowingInListAlert()-->> Pointer = NULL");
        return QString();
    }
    return occurrenceText(evt) + QStringLiteral("  ") + startTimeText(evt) + QStringLiteral(" - ")
           + markedEndTime(evt->getEndDateTime());
}

void CEvtManage::SetIsSingleAlert(bool IsSingleAlert)
{
    mIsSingleAlert = IsSingleAlert;
}

bool CEvtManage::GetIsSingleAlert()
{
    return mIsSingleAlert;
}
