#include "CEvtEditor.h"

#include "CClock.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CEvtText.h"
#include "CMissedReminders.h"
#include "CRepeatRule.h"
#include "CSqlStatement.h"
#include "CSyncQuietScope.h"
#include "ReminderLog.h"
#include "SeriesChanges.h"

#include <memory>

namespace {

// For a value that goes between the quotes a template already has.
QString literalBody(QString value)
{
    return value.replace(QLatin1Char('\''), QLatin1String("''"));
}

struct FarthestStage {
    const char *select;
    const char *selectFailed;
    const char *deleteFailed;
};

// The order is the order of sacrifice: one-time first, then from the rarest
// repeat to the most frequent, daily last. A lunar kind comes right after
// the Gregorian kind of about its period (a lunar year is about a year, a
// lunar month about a month); within a period the Gregorian event goes first,
// since a lunar date is the harder one to enter again by hand.
const FarthestStage kFarthestStages[] = {
    {"select * from evtListTable where repeatSet='0' and '%1' <= startDate and isOverdue = '0' order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = EVERY_NEVER from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false"},
    {"select * from evtListTable where repeatSet='4' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 4 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 4 from db false"},
    {"select * from evtListTable where repeatSet='6' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 6 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 6 from db false"},
    {"select * from evtListTable where repeatSet='3' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 3 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 3 from db false"},
    {"select * from evtListTable where repeatSet='5' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 5 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 5 from db false"},
    {"select * from evtListTable where repeatSet='2' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 2 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 2 from db false"},
    {"select * from evtListTable where repeatSet='1' and '%1' <= startDate order by startDate desc",
     "CEvtManage::FindFarthestEvtInDB->>read evt where repeat = 1 from db false",
     "CEvtManage::FindFarthestEvtInDB()-->>read evt where repeat = 1 from db false"},
};

} // namespace

CEvtEditor::CEvtEditor(CEvtStore &store)
    : m_store(store)
{
}

void CEvtEditor::settleServed(CEvent &evt, const QDateTime &now)
{
    if (!evt.isServedUpToStore())
        return;
    // saveEvent's marks, at the moment of the write; of a repeating event
    // every alert up to then is served.
    const QDateTime remind = evt.getRemindDateTime();
    const bool passed = !(now < remind);
    QDate day = passed ? remind.date() : remind.date().addDays(-1);
    const QDate served = CMissedReminders::servedDayWhenSavedAt(evt, now);
    if (served.isValid())
        day = served;
    const QTime time = evt.servedTimeOfRepeatEvt();
    evt.setIsTriggered(passed);
    evt.setServedUpTo(day, time);
}

// A title and content the store keeps as given and an export carries; the
// reason names neither text.
bool CEvtEditor::isStorableText(const QString &title, const QString &content, const char *operation)
{
    const QString titleWhy = CEvtText::refusal(title, CEvtText::kMaxTitleLength);
    const QString contentWhy = titleWhy.isNull() ? CEvtText::refusal(content, CEvtText::kMaxContentLength) : QString();
    if (titleWhy.isNull() && contentWhy.isNull())
        return true;
    qCDebug(lcReminder, "%s()-->>%s refused: %s, the event is not stored", operation,
            titleWhy.isNull() ? "content" : "title", qPrintable(titleWhy.isNull() ? contentWhy : titleWhy));
    return false;
}

// A row of an unknown kind would never occur, and a lunar start the lunar
// engine cannot convert has no lunar day to repeat.
bool CEvtEditor::isStorable(const CEvent &evt, const char *operation)
{
    if (!isStorableText(evt.getEvtTitle(), evt.getEvtContent(), operation))
        return false;
    const int kind = evt.getRepeatSet();
    const QDate start = evt.getStartDateTime().date();
    if (CRepeatRule::canStartOn(kind, start))
        return true;
    if (!CRepeatRule::isKnownKind(kind))
        qCDebug(lcReminder, "%s()-->>repeat kind %d is not one of 0..6, the event is not stored",
                operation, kind);
    else
        qCDebug(lcReminder,
                "%s()-->>lunar repeat from %s outside 1901-12-19..2079-02-01, the event is not stored",
                operation, qPrintable(start.toString(Qt::ISODate)));
    return false;
}

bool CEvtEditor::addEvtInToDB(CEvent *evt)
{
    if (!evt)
        return false;
    // An empty start date would make an every-day row match every day.
    if (!evt->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::addEvtInToDB()-->>invalid start date-time");
        return false;
    }
    if (!isStorable(*evt, "CEvtManage::addEvtInToDB"))
        return false;
    settleServed(*evt, CClock::now());
    CDbConnection &db = m_store.db();
    const QString insert = CEvtRecord::insertStatement(*evt);
    static const char writeFailed[] = "CEvtManage::saveEvtInToDB()-->>write to db false";

    // Count, clean-up and insert under one write lock: a second writer can
    // neither fill the last place between the count and the insert nor see
    // the table half cleaned; a failed insert keeps the events deleted to
    // make room for it.
    if (!db.begin()) {
        qCDebug(lcReminder, "%s", "CEvtManage::addEvtInToDB()-->>begin transaction false");
        qCDebug(lcReminder, "%s", writeFailed);
        return false;
    }
    if (!makeRoom("CEvtManage::addEvtInToDB", writeFailed)) {
        db.rollback();
        return false;
    }
    if (db.write(insert) != 0 || (evt->seriesChanges() && !writeSeriesOf(*evt, -1)) || !db.commit()) {
        qCDebug(lcReminder, "%s", writeFailed);
        db.rollback();
        return false;
    }
    return true;
}

bool CEvtEditor::makeRoom(const char *operation, const char *writeFailed)
{
    bool counted = false;
    const bool full = isFull(&counted);
    // Not knowing the count is not room: the insert would pass the limit.
    if (!counted) {
        qCDebug(lcReminder, "%s", writeFailed);
        return false;
    }
    if (!full)
        return true;
    const int found = FindDelFarTriggeredEvtInDB();
    if (found == -1) {
        qCDebug(lcReminder, "%s()-->>read evt where repeat = EVERY_NEVER from db false", operation);
        return false;
    }
    // A series that has ended alerts no more, like a past one-time event:
    // it goes before any event still to come.
    if (found == 0 && !deleteEndedSeries())
        FindFarthestEvtInDB();
    return true;
}

bool CEvtEditor::writeSeriesOf(const CEvent &evt, int id)
{
    CDbConnection &db = m_store.db();
    if (id < 0) {
        if (db.read(QStringLiteral("select last_insert_rowid();")) != 0 || db.rows() < 1)
            return false;
        id = CEvtRecord::parseInt(db.cell(1, 0));
    }
    const QSharedPointer<const SeriesChanges> &c = evt.seriesChanges();
    const QDate until = c ? c->until : QDate();
    const int count = c ? c->count : 0;
    const bool allDay = c && c->allDay;
    return m_store.series().setEnd(id, until, count) && m_store.series().setAllDay(id, allDay)
           && m_store.series().setForm(id, c ? *c : SeriesChanges());
}

bool CEvtEditor::delEvtFromDB(CEvent *evt)
{
    if (!evt)
        return false;
    const QString sql = CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                            {QString::number(evt->getIndexOfEvtInDB())});
    if (!m_store.db().writeChanging(sql)) {
        qCDebug(lcReminder, "%s", "CEvtManage::delEvtFromDB()-->>delete evt from db false");
        return false;
    }
    return true;
}

bool CEvtEditor::editEvtInDB(CEvent *evt)
{
    if (!evt)
        return false;
    if (!evt->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::editEvtInDB()-->>invalid start date-time");
        return false;
    }
    if (!isStorable(*evt, "CEvtManage::editEvtInDB"))
        return false;
    settleServed(*evt, CClock::now());
    CDbConnection &db = m_store.db();
    if (!evt->isSeriesEdited()) {
        if (!db.writeChanging(CEvtRecord::updateStatement(*evt))) {
            qCDebug(lcReminder, "%s", "CEvtManage::editEvtInDB()-->>edit evt in db false");
            return false;
        }
        return true;
    }
    // The row and its end or all-day mark stand or fall together.
    const bool began = db.begin();
    if (!began || !db.writeChanging(CEvtRecord::updateStatement(*evt))
        || !writeSeriesOf(*evt, evt->getIndexOfEvtInDB()) || !db.commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::editEvtInDB()-->>edit evt in db false");
        if (began)
            db.rollback();
        return false;
    }
    return true;
}

bool CEvtEditor::isEvtExistInDB(CEvent *evt)
{
    if (!evt)
        return false;
    const QDateTime start = evt->getStartDateTime();
    const QString sql = CSqlStatement::fill(
        QStringLiteral("select * from evtListTable where title=%1 and startDate='%2' and startTime='%3';"),
        {CSqlStatement::quote(evt->getEvtTitle()), CEvtRecord::dateText(start.date()),
         CEvtRecord::timeText(start.time())});
    if (m_store.db().read(sql) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::isEvtExistInDB()-->>read evt  from db false");
    return m_store.db().rows() > 0;
}

bool CEvtEditor::isCntOfEvtInDBMoreThan500()
{
    return isFull(nullptr);
}

bool CEvtEditor::isFull(bool *counted)
{
    const bool ok = m_store.db().read(QStringLiteral("select * from evtListTable;")) == 0;
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtManage::isEvtInDBMoreThan500()-->>read from db false");
    if (counted)
        *counted = ok;
    return m_store.db().rows() > 499;
}

void CEvtEditor::delAllEvtInDB()
{
    m_store.db().write(QStringLiteral("delete from evtListTable where repeatSet = '0';"));
}

bool CEvtEditor::deleteEndedSeries()
{
    CSyncQuietScope quiet(m_store.db()); // the store's own clean-up: the server keeps it
    m_store.loadSeries();
    const QDate today = CClock::today();
    const QList<CEvtStore::Ended> ended = m_store.endedSeries("CEvtManage::addEvtInToDB()-->>read ended series from db false");
    if (ended.isEmpty() || ended.first().lastDay >= today)
        return false;
    if (m_store.db().write(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1;"),
                                               {QString::number(ended.first().id)}))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::addEvtInToDB()-->>delete ended series from db false");
        return false;
    }
    return true;
}

int CEvtEditor::FindDelFarTriggeredEvtInDB()
{
    CSyncQuietScope quiet(m_store.db()); // the store's own clean-up: the server keeps it
    static const char failed[] =
        "CEvtManage::FindDelFarTriggeredEvtInDB()-->>read evt where repeat = EVERY_NEVER from db false";
    CDbConnection &db = m_store.db();
    const QString today = CEvtRecord::dateText(CClock::today());
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where repeatSet='0' and "
                                                   "isOverdue = '1' and '%1' >= startDate order by startDate"),
                                    {today}))
        != 0) {
        qCDebug(lcReminder, "%s", failed);
        return -1;
    }
    if (db.rows() < 1)
        return 0;

    const QString oldest = literalBody(QString::fromLatin1(db.cell(1, CEvtRecord::StartDate)));
    if (db.read(CSqlStatement::fill(
            QStringLiteral("delete from evtListTable where repeatSet='0' and isOverdue = '1' and "
                           "('%1'/10000) = (startDate/10000) and ('%1'%10000/100) = (startDate%10000/100)"),
            {oldest}))
        != 0) {
        qCDebug(lcReminder, "%s", failed);
        return -1;
    }
    return 1;
}

bool CEvtEditor::FindFarthestEvtInDB()
{
    CSyncQuietScope quiet(m_store.db()); // the store's own clean-up: the server keeps it
    CDbConnection &db = m_store.db();
    const QString today = CEvtRecord::dateText(CClock::today());
    for (const FarthestStage &stage : kFarthestStages) {
        if (db.read(CSqlStatement::fill(QLatin1String(stage.select), {today})) != 0) {
            qCDebug(lcReminder, "%s", stage.selectFailed);
            return false;
        }
        if (db.rows() < 1)
            continue;
        const int id = CEvtRecord::parseInt(db.cell(1, CEvtRecord::Id));
        if (db.read(CSqlStatement::fill(QStringLiteral("delete from evtListTable where id = %1"),
                                        {QString::number(id)}))
            != 0) {
            qCDebug(lcReminder, "%s", stage.deleteFailed);
            return false;
        }
        return true;
    }
    return false;
}
