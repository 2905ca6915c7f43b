#include "CEvtManage.h"

#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CMonthMarks.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>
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


namespace {

// Row count and cells of the handle's last read; a failed read or a missing
// handle counts as no rows.
int rowsOf(const olk_db_t *db)
{
    return db && db->result ? db->row : 0;
}

const char *cellOf(const olk_db_t *db, int row, int column)
{
    if (!db || !db->result || row < 0 || row > db->row || column < 0 || column >= db->column)
        return "";
    return cell(db->result, row * db->column + column);
}

CEvent *entryAt(const QList<QObject *> &list, int index)
{
    return index >= 0 && index < list.size() ? qobject_cast<CEvent *>(list.at(index)) : nullptr;
}

// For a value that goes between the quotes a template already has.
QString literalBody(QString value)
{
    return value.replace(QLatin1Char('\''), QLatin1String("''"));
}

const char *const kColumnNames[CEvtRecord::ColumnCount] = {
    "id", "title", "content", "remindDate", "remindTime", "startDate", "startTime", "isTriggered",
    "isOverdue", "remindMins", "repeatSet", "triggeredDate", "againRemindDate", "againRemindTime",
    "weekNum", "eventType", "endDate", "endTime",
};

struct FarthestStage {
    const char *select;
    const char *selectFailed;
    const char *deleteFailed;
};

// The order is the order of sacrifice: one-time first, daily last.
const FarthestStage kFarthestStages[] = {
    {"select * from evtListTable where repeatSet='0' and '%1' <= startDate and isOverdue = '0' order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = EVERY_NEVER from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false"},
    {"select * from evtListTable where repeatSet='4' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 4 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 4 from db false"},
    {"select * from evtListTable where repeatSet='3' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 3 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 3 from db false"},
    {"select * from evtListTable where repeatSet='2' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 2 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 2 from db false"},
    {"select * from evtListTable where repeatSet='1' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 1 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 1 from db false"},
};

struct DayStatement {
    const char *tmpl;
    const char *failed;
};

// One row of any statement answers; the rest are not run.
const DayStatement kDayStatements[] = {
    {"select * from evtListTable where repeatSet='1' and '%1' >= startDate",
     "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_DAY from db false"},
    {"select * from evtListTable where repeatSet='2' and '%1' >= startDate and '%2' = weekNum ",
     "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_WEEK from db false"},
    {"select * from evtListTable where repeatSet='3' and '%1' >= startDate and ('%1'%100) = (startDate%100)",
     "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_MONTH from db false"},
    {"select * from evtListTable where repeatSet='4' and '%1' >= startDate and ('%1'%10000) = (startDate%10000)",
     "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_YEAR from db false"},
    {"select * from evtListTable where repeatSet='0' and '%1' = startDate",
     "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_NEVER from db false"},
};

const char kDayListTemplate[] =
    "select * from evtListTable where (repeatSet='0' and '%1' = startDate) or (repeatSet='1' and '%1' >= startDate) "
    "or (repeatSet='2' and '%2' = weekNum and '%1' >= startDate) or (repeatSet='3' and '%1' >= startDate and "
    "('%1'%100) = (startDate%100)) or (repeatSet='4' and '%1' >= startDate and ('%1'%10000) = (startDate%10000)) "
    "order by startTime";

} // namespace

bool CEvtManage::addEvtInToDB(CEvent *evt)
{
    if (!evt)
        return false;
    // An empty start date would make an every-day row match every day.
    if (!evt->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::addEvtInToDB()-->>invalid start date-time");
        return false;
    }

    QStringList values;
    for (const QString &text : CEvtRecord::columnTexts(*evt))
        values << CSqlStatement::quote(text);
    const QString insert = QStringLiteral("insert into evtListTable values (NULL, ")
                           + values.join(QStringLiteral(", ")) + QStringLiteral(");");

    // The clean-up and the insert stand or fall together: a failed insert
    // must not cost the user the events deleted to make room for it.
    const bool full = isCntOfEvtInDBMoreThan500();
    if (full) {
        if (writeDb(QStringLiteral("BEGIN IMMEDIATE;")) != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::addEvtInToDB()-->>begin transaction false");
            return false;
        }
        const int found = FindDelFarTriggeredEvtInDB();
        if (found == -1) {
            qCDebug(lcReminder, "%s",
                    "CEvtManage::addEvtInToDB()-->>read evt where repeat = EVERY_NEVER from db false");
            writeDb(QStringLiteral("ROLLBACK;"));
            return false;
        }
        if (found == 0)
            FindFarthestEvtInDB();
    }

    // A failed insert or commit may already have ended the transaction;
    // the extra ROLLBACK then fails harmlessly.
    if (writeDb(insert) != 0 || (full && writeDb(QStringLiteral("COMMIT;")) != 0)) {
        qCDebug(lcReminder, "%s", "CEvtManage::saveEvtInToDB()-->>write to db false");
        if (full)
            writeDb(QStringLiteral("ROLLBACK;"));
        return false;
    }
    emit evtDBChanged();
    return true;
}

bool CEvtManage::delEvtFromDB(CEvent *evt)
{
    if (!evt)
        return false;
    const QString sql = CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                            {QString::number(evt->getIndexOfEvtInDB())});
    if (writeDb(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtFromDB()-->>delete evt from db false");
        return false;
    }
    emit evtDBChanged();
    return true;
}

bool CEvtManage::editEvtInDB(CEvent *evt)
{
    if (!evt)
        return false;
    if (!evt->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::editEvtInDB()-->>invalid start date-time");
        return false;
    }
    const QStringList texts = CEvtRecord::columnTexts(*evt);
    QStringList assignments;
    for (int i = 0; i < texts.size(); ++i)
        assignments << QLatin1String(kColumnNames[i + 1]) + QLatin1Char('=') + CSqlStatement::quote(texts.at(i));
    const QString sql = QStringLiteral("update evtListTable set ") + assignments.join(QLatin1Char(','))
                        + QStringLiteral(" where id = ") + QString::number(evt->getIndexOfEvtInDB())
                        + QLatin1Char(';');
    if (writeDb(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::editEvtInDB()-->>edit evt in db false");
        return false;
    }
    emit evtDBChanged();
    return true;
}

bool CEvtManage::isEvtExistInDB(CEvent *evt)
{
    if (!evt)
        return false;
    const QDateTime start = evt->getStartDateTime();
    const QString sql = CSqlStatement::fill(
        QStringLiteral("select * from evtListTable where title=%1 and startDate='%2' and startTime='%3';"),
        {CSqlStatement::quote(evt->getEvtTitle()), CEvtRecord::dateText(start.date()),
         CEvtRecord::timeText(start.time())});
    if (readDb(sql) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::isEvtExistInDB()-->>read evt  from db false");
    return rowsOf(mDb) > 0;
}

bool CEvtManage::isCntOfEvtInDBMoreThan500()
{
    if (readDb(QStringLiteral("select * from evtListTable;")) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::isEvtInDBMoreThan500()-->>read from db false");
    return rowsOf(mDb) > 499;
}

void CEvtManage::delAllEvtInDB()
{
    writeDb(QStringLiteral("delete from evtListTable where repeatSet = '0';"));
}

int CEvtManage::FindDelFarTriggeredEvtInDB()
{
    static const char failed[] =
        "CEvtManage::FindDelFarTriggeredEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false";
    const QString today = CEvtRecord::dateText(CClock::today());
    if (readDb(CSqlStatement::fill(QStringLiteral("select * from evtListTable where repeatSet='0' and "
                                                  "isOverdue = '1' and '%1' >= startDate order by startDate"),
                                   {today}))
        != 0) {
        qCDebug(lcReminder, "%s", failed);
        return -1;
    }
    if (rowsOf(mDb) < 1)
        return 0;

    const QString oldest = literalBody(QString::fromLatin1(cellOf(mDb, 1, CEvtRecord::StartDate)));
    if (readDb(CSqlStatement::fill(
            QStringLiteral("delete from evtListTable where repeatSet='0' and isOverdue = '1' and "
                           "('%1'/10000) = (startDate/10000) and ('%1'%10000/100) = (startDate%10000/100)"),
            {oldest}))
        != 0) {
        qCDebug(lcReminder, "%s", failed);
        return -1;
    }
    return 1;
}

bool CEvtManage::FindFarthestEvtInDB()
{
    const QString today = CEvtRecord::dateText(CClock::today());
    for (const FarthestStage &stage : kFarthestStages) {
        if (readDb(CSqlStatement::fill(QLatin1String(stage.select), {today})) != 0) {
            qCDebug(lcReminder, "%s", stage.selectFailed);
            return false;
        }
        if (rowsOf(mDb) < 1)
            continue;
        const int id = CEvtRecord::parseInt(cellOf(mDb, 1, CEvtRecord::Id));
        if (readDb(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1"),
                                       {QString::number(id)}))
            != 0) {
            qCDebug(lcReminder, "%s", stage.deleteFailed);
            return false;
        }
        return true;
    }
    return false;
}

bool CEvtManage::isDateHasEvt(QDate date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::isDateHasEvt()-->>invalid date");
        return false;
    }
    const QStringList args = {CEvtRecord::dateText(date), CEvtRecord::weekdayText(date)};
    for (const DayStatement &statement : kDayStatements) {
        if (readDb(CSqlStatement::fill(QLatin1String(statement.tmpl), args)) != 0)
            qCDebug(lcReminder, "%s", statement.failed);
        if (rowsOf(mDb) >= 1)
            return true;
    }
    return false;
}

QBitArray CEvtManage::datesHaveEvt(const QDate &first, int days)
{
    QBitArray marks(qMax(days, 0));
    CMonthMarks fast(first, marks.size());
    // A failed read falls back too, and so logs as the statements do.
    if (!fast.isPlain() || readDb(QLatin1String(CMonthMarks::kRead)) != 0)
        fast.refuse();
    for (int r = 1; fast.isPlain() && r <= rowsOf(mDb); ++r)
        fast.addRow(cellOf(mDb, r, 0), cellOf(mDb, r, 1), cellOf(mDb, r, 2), cellOf(mDb, r, 3));
    for (int i = 0; i < marks.size(); ++i)
        marks.setBit(i, fast.isPlain() ? fast.marked(i) : isDateHasEvt(first.addDays(i)));
    return marks;
}

QList<QObject *> CEvtManage::GetEvtListOfSelectedDateFromDB(QDate selDate)
{
    clearList(mEvtListOfSelDate);
    if (!selDate.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>invalid date");
        return mEvtListOfSelDate;
    }
    const QString sql = CSqlStatement::fill(QLatin1String(kDayListTemplate),
                                            {CEvtRecord::dateText(selDate), CEvtRecord::weekdayText(selDate)});
    if (readDb(sql) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read evt from db false!!!");

    const QList<CEvent *> events = eventsOfLastRead();
    mEvtListOfSelDate.reserve(events.size());
    for (CEvent *evt : events) {
        evt->setStartDateOfRepeatEvtBy(selDate);
        mEvtListOfSelDate.append(evt);
    }
    return mEvtListOfSelDate;
}

CEvent *CEvtManage::getSelEvtInEvtListOfShowingMonth()
{
    return mIsEvtListOfShowingClicked ? entryAt(mEvtListOfSelDate, mIndexInEvtListOfShowing) : nullptr;
}

int CEvtManage::getMinIndexInEvtListOfShowingMonthCloseTo(QDate selDate)
{
    for (int i = 0; i < mEvtListOfSelDate.size(); ++i) {
        CEvent *evt = entryAt(mEvtListOfSelDate, i);
        if (!evt) {
            qCDebug(lcReminder, "%s", "CEvtManage::getMinIndexInEvtListOfShowingMonthCloseTo()-->> Pointer = NULL");
            return 0;
        }
        if (evt->getStartDateOfRepeatEvt() >= selDate)
            return i;
    }
    return mEvtListOfSelDate.size() - 1;
}

int CEvtManage::GetCntOfEvtListOfSelectedDate()
{
    return mEvtListOfSelDate.size();
}

QDate CEvtManage::getEvtStartDateInShowingMonthListBy(int index)
{
    if (CEvent *evt = entryAt(mEvtListOfSelDate, index))
        return evt->getStartDateOfRepeatEvt();
    qCDebug(lcReminder, "%s", "CEvtManage::getEvtStartDateInShowingMonthListBy()-->> Pointer = NULL");
    return CClock::today();
}

int CEvtManage::getIndexInEvtListOfShowing() const { return mIndexInEvtListOfShowing; }

void CEvtManage::setIndexInEvtListOfShowing(int index)
{
    if (mIndexInEvtListOfShowing == index)
        return;
    mIndexInEvtListOfShowing = index;
    emit indexInEvtListOfShowingChanged();
}

bool CEvtManage::getIsEvtListOfShowingClicked() const { return mIsEvtListOfShowingClicked; }

void CEvtManage::setIsEvtListOfShowingClicked(bool clicked)
{
    if (mIsEvtListOfShowingClicked == clicked)
        return;
    mIsEvtListOfShowingClicked = clicked;
    emit indexInEvtListOfShowingChanged();
}

QString CEvtManage::getSelEvtTitleInEvtListOfShowing() const
{
    const CEvent *evt = mIsEvtListOfShowingClicked ? entryAt(mEvtListOfSelDate, mIndexInEvtListOfShowing) : nullptr;
    return evt ? evt->getEvtTitle() : QStringLiteral("Event Title");
}

QString CEvtManage::getSelEvtContentInEvtListOfShowing() const
{
    const CEvent *evt = mIsEvtListOfShowingClicked ? entryAt(mEvtListOfSelDate, mIndexInEvtListOfShowing) : nullptr;
    return evt ? evt->getEvtContent() : QStringLiteral("Event Content");
}

QDateTime CEvtManage::getSelEvtStartDateTimeInEvtListOfShowing() const
{
    const CEvent *evt = mIsEvtListOfShowingClicked ? entryAt(mEvtListOfSelDate, mIndexInEvtListOfShowing) : nullptr;
    return evt ? evt->getStartDateTime() : CClock::now();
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
    if (!list || !evt)
        return;
    const QTime time = evt->getStartDateTime().time();
    for (int i = 0; i < list->size(); ++i) {
        const CEvent *entry = qobject_cast<CEvent *>(list->at(i));
        // Equal times keep the earlier entry ahead.
        if (entry && time.secsTo(entry->getStartDateTime().time()) >= 1) {
            list->insert(i, evt);
            return;
        }
    }
    list->append(evt);
}

bool CEvtManage::checkEvtInDBAndSetOverdue(QDate curDate)
{
    const QDateTime limit = QDateTime(curDate, CClock::timeOfDay()).addDays(-1);
    if (readDb(QStringLiteral("select * from evtListTable where repeatSet='0'")) != 0) {
        qCDebug(lcReminder, "%s",
                "CEvtManage::checkEvtInDBAndSetOverdue()-->>read evt where repeat = EVERY_NEVER from db false");
        return false;
    }
    // Writes leave the read result in place, so the walk can update as it goes.
    for (int r = 1; r <= rowsOf(mDb); ++r) {
        const QDateTime start =
            CEvtRecord::parseDateTime(cellOf(mDb, r, CEvtRecord::StartDate), cellOf(mDb, r, CEvtRecord::StartTime));
        if (!start.isValid() || !limit.isValid() || start.secsTo(limit) < 1)
            continue;
        const QString sql = CSqlStatement::fill(QStringLiteral("update evtListTable set isOverdue='1' where id = %1;"),
                                                {QString::number(CEvtRecord::parseInt(cellOf(mDb, r, CEvtRecord::Id)))});
        if (writeDb(sql) != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::checkEvtInDBAndSetOverdue()-->>edit evt in db false");
            return false;
        }
    }
    return true;
}

bool CEvtManage::delEvtInDBDaysAgo(QDate curDate, int iMonth)
{
    // A negative count would reach into today and the future.
    if (iMonth < 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>month count out of range");
        return false;
    }
    if (readDb(QStringLiteral("select * from evtListTable where repeatSet='0';")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>read evt where repeat = EVERY_NEVER from db false");
        return false;
    }
    const qint64 limitDays = qint64(iMonth) * 30;
    for (int r = 1; r <= rowsOf(mDb); ++r) {
        const QDate start = CEvtRecord::parseDate(cellOf(mDb, r, CEvtRecord::StartDate));
        if (!start.isValid() || !curDate.isValid() || start.daysTo(curDate) <= limitDays)
            continue;
        const QString sql = CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                                {QString::number(CEvtRecord::parseInt(cellOf(mDb, r, CEvtRecord::Id)))});
        if (writeDb(sql) != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::delEvtInDBDaysAgo()-->>delete evt from db false");
            return false;
        }
    }
    return true;
}

void CEvtManage::DelSettingsOverDueEvent(int iMonth)
{
    if (iMonth < 0 || iMonth > 12) {
        qCDebug(lcReminder, "%s", "CEvtManage::DelSettingsOverDueEvent()-->>month count out of range");
        return;
    }
    // Same day of the month iMonth months back; a day the target month lacks
    // becomes its last day (31 March, one month: 29 or 28 February).
    const QDate today = CClock::today();
    int year = today.year();
    int month = today.month() - iMonth;
    if (month < 1) {
        month += 12;
        --year;
    }
    const QDate first(year, month, 1);
    const QDate cutOff(year, month, qMin(today.day(), first.daysInMonth()));
    const QString sql = CSqlStatement::fill(
        QStringLiteral("delete from evtListTable where repeatSet='0' and isOverdue = '1' and startDate < '%1'"),
        {CEvtRecord::dateText(cutOff)});
    if (readDb(sql) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::DelSettingsOverDueEvent()-->>read evt where repeat = EVERY_NEVER from db false");
}

void CEvtManage::printEvtListForTest(QList<QObject *> *list)
{
    if (!list)
        return;
    const QString p = QStringLiteral("CEvtManage::printEvtListForTest()-->>");
    const QString end = QStringLiteral("-->>");
    auto line = [](const QString &text) { qCDebug(lcReminder).noquote() << text; };
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (int i = 0; i < list->size(); ++i) {
        CEvent *evt = qobject_cast<CEvent *>(list->at(i));
        if (!evt)
            continue;
        const QDateTime again = evt->getRemindAgainDateTime();
        line(p + QStringLiteral("list.at(") + QString::number(i) + QStringLiteral("):-->>"));
        line(p + QStringLiteral("evt.IndexOfEvtInDB:") + QString::number(evt->getIndexOfEvtInDB()) + end);
        line(p + QStringLiteral("evt.title:"));
        line(evt->getEvtTitle());
        line(p + QStringLiteral("evt.content:"));
        line(evt->getEvtContent());
        line(p + QStringLiteral("evt.remindDateTime:")
             + evt->getRemindDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.startDateTime:")
             + evt->getStartDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.IsOverdue:") + flag(evt->getIsOverdue()) + end);
        line(p + QStringLiteral("evt.IsTriggered:") + flag(evt->getIsTriggered()) + end);
        line(p + QStringLiteral("evt.AlartMinsBeforeEvt:") + QString::number(evt->getAlartMinsBeforeEvt()) + end);
        line(p + QStringLiteral("evt.RepeatSet:") + QString::number(evt->getRepeatSet()) + end);
        line(p + QStringLiteral("evt.TriggeredDate:")
             + evt->getTriggeredDateOfRepeatEvt().toString(QStringLiteral("yyyy-MM-dd")) + end);
        line(p + QStringLiteral("evt.AgainRemindDate:") + again.date().toString(QStringLiteral("yyyy-MM-dd")) + end);
        line(p + QStringLiteral("evt.AgainRemindTime:") + again.time().toString(QStringLiteral("hh:mm:ss")) + end);
        line(p + QStringLiteral("evt.StartDateOfEveryXEvt:")
             + evt->getStartDateOfRepeatEvt().toString(QStringLiteral("yyyy-MM-dd")) + end);
    }
}

// ---------------------------------------------------------------------------
// Due reminders and the alert list
// ---------------------------------------------------------------------------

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
