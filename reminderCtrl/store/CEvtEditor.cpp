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

// A title and content the store keeps as given and an export carries; the
// reason names neither text.
bool isStorableText(const QString &title, const QString &content, const char *operation)
{
    const QString titleWhy = CEvtText::refusal(title, CEvtText::kMaxTitleLength);
    const QString contentWhy = titleWhy.isNull() ? CEvtText::refusal(content, CEvtText::kMaxContentLength) : QString();
    if (titleWhy.isNull() && contentWhy.isNull())
        return true;
    qCDebug(lcReminder, "CEvtManage::%s()-->>%s refused: %s, the event is not stored", operation,
            titleWhy.isNull() ? "content" : "title", qPrintable(titleWhy.isNull() ? contentWhy : titleWhy));
    return false;
}

// A row of an unknown kind would never occur, and a lunar start the lunar
// engine cannot convert has no lunar day to repeat.
bool isStorable(const CEvent &evt, const char *operation)
{
    if (!isStorableText(evt.getEvtTitle(), evt.getEvtContent(), operation))
        return false;
    const int kind = evt.getRepeatSet();
    const QDate start = evt.getStartDateTime().date();
    if (CRepeatRule::canStartOn(kind, start))
        return true;
    if (!CRepeatRule::isKnownKind(kind))
        qCDebug(lcReminder, "CEvtManage::%s()-->>repeat kind %d is not one of 0..6, the event is not stored",
                operation, kind);
    else
        qCDebug(lcReminder,
                "CEvtManage::%s()-->>lunar repeat from %s outside 1901-12-19..2079-02-01, the event is not stored",
                operation, qPrintable(start.toString(Qt::ISODate)));
    return false;
}

} // namespace

CEvtEditor::CEvtEditor(CEvtStore &store)
    : m_store(store)
{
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
    if (!isStorable(*evt, "addEvtInToDB"))
        return false;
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
    if (!makeRoom("addEvtInToDB", writeFailed)) {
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
        qCDebug(lcReminder, "CEvtManage::%s()-->>read evt where repeat = EVERY_NEVER from db false", operation);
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
    if (!isStorable(*evt, "editEvtInDB"))
        return false;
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

bool CEvtEditor::seriesOccurrence(CEvent *evt, const QDate &occurrence, const char *operation, CRepeatRule *rule,
                                  SeriesChanges *changes)
{
    if (!evt || evt->getRepeatSet() == CEvent::EVERY_NEVER || !occurrence.isValid()) {
        qCDebug(lcReminder, "CEvtManage::%s()-->>no repeating event or no occurrence", operation);
        return false;
    }
    // The stored row, not the object: a listed occurrence that was moved
    // shows its own start.
    CDbConnection &db = m_store.db();
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"),
                                    {QString::number(evt->getIndexOfEvtInDB())}))
            != 0
        || db.rows() < 1) {
        qCDebug(lcReminder, "CEvtManage::%s()-->>read evt by id from db false", operation);
        return false;
    }
    const QDateTime start = CEvtRecord::parseDateTime(db.cell(1, CEvtRecord::StartDate), db.cell(1, CEvtRecord::StartTime));
    const QDateTime end = CEvtRecord::parseDateTime(db.cell(1, CEvtRecord::EndDate), db.cell(1, CEvtRecord::EndTime));
    const int kind = CEvtRecord::parseInt(db.cell(1, CEvtRecord::RepeatSet));
    if (kind == CEvent::EVERY_NEVER) {
        qCDebug(lcReminder, "CEvtManage::%s()-->>no repeating event or no occurrence", operation);
        return false;
    }
    if (!m_store.series().changesOf(evt->getIndexOfEvtInDB(), changes))
        return false;
    const int span = int(qMax<qint64>(0, start.date().daysTo(end.date())));
    *rule = CRepeatRule(kind, start.date(), start.time())
                .withChanges(QSharedPointer<const SeriesChanges>::create(*changes), span);
    if (!rule->standsOn(occurrence)) {
        qCDebug(lcReminder, "CEvtManage::%s()-->>%s is no occurrence of the series", operation,
                qPrintable(occurrence.toString(Qt::ISODate)));
        return false;
    }
    return true;
}

bool CEvtEditor::skipOccurrence(CEvent *evt, const QDate &occurrence)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!seriesOccurrence(evt, occurrence, "skipOccurrence", &rule, &changes))
        return false;
    if (!m_store.series().addSkip(evt->getIndexOfEvtInDB(), occurrence)) {
        qCDebug(lcReminder, "%s", "CEvtManage::skipOccurrence()-->>write evtSeriesTable false");
        return false;
    }
    return true;
}

bool CEvtEditor::changeOccurrence(CEvent *evt, const QDate &occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!changed || !changed->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeOccurrence()-->>no changed occurrence with a start");
        return false;
    }
    if (!isStorableText(changed->getEvtTitle(), changed->getEvtContent(), "changeOccurrence")
        || !seriesOccurrence(evt, occurrence, "changeOccurrence", &rule, &changes))
        return false;
    SeriesOverride o;
    o.start = changed->getStartDateTime();
    o.end = changed->getEndDateTime().isValid() ? changed->getEndDateTime() : o.start;
    o.title = changed->getEvtTitle();
    o.content = changed->getEvtContent();
    const QDateTime remind = changed->getRemindDateTime();
    o.alertMins = remind.isValid() ? int(remind.secsTo(o.start) / 60) : changed->getAlartMinsBeforeEvt();
    if (!m_store.series().setOverride(evt->getIndexOfEvtInDB(), occurrence, o)) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeOccurrence()-->>write evtSeriesTable false");
        return false;
    }
    return true;
}

bool CEvtEditor::changeFollowing(CEvent *evt, const QDate &occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!seriesOccurrence(evt, occurrence, "changeFollowing", &rule, &changes))
        return false;
    // From the first occurrence on is the whole series.
    const QDate first = rule.baseFirstDayFrom(QDate(1, 1, 1));
    if (occurrence <= first) {
        if (!changed)
            return delEvtFromDB(evt);
        // changed shows the first occurrence, which may have been moved.
        return changeSeries(evt, occurrence, changed);
    }
    if (changed && (!changed->getStartDateTime().isValid() || !isStorable(*changed, "changeFollowing")))
        return false;
    // The occurrences before it count against a count end.
    int before = 0;
    for (QDate d = first; d.isValid() && d < occurrence; d = rule.baseFirstDayFrom(d.addDays(1)))
        ++before;
    CDbConnection &db = m_store.db();
    const int id = evt->getIndexOfEvtInDB();
    if (!db.begin()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeFollowing()-->>begin transaction false");
        return false;
    }
    // The new series is a new row: room is made for it as for any other.
    // Should the clean-up take the series being split, its end below
    // changes no row and nothing is kept.
    if (changed && !makeRoom("changeFollowing", "CEvtManage::changeFollowing()-->>write to db false")) {
        db.rollback();
        return false;
    }
    bool ok = m_store.series().setEnd(id, occurrence.addDays(-1), changes.count)
              && db.write(CSqlStatement::fill(
                     QStringLiteral("delete from evtSeriesTable where evtId = %1 and occurrence >= '%2';"),
                     {QString::number(id), CEvtRecord::dateText(occurrence)}))
                     == 0;
    if (ok && changed) {
        if (changes.count > 0)
            changed->setRepeatEnd(changed->getRepeatUntil(), qMax(1, changes.count - before));
        ok = db.write(CEvtRecord::insertStatement(*changed)) == 0
             && (!changed->seriesChanges() || writeSeriesOf(*changed, -1));
    }
    if (!ok || !db.commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeFollowing()-->>write to db false");
        db.rollback();
        return false;
    }
    return true;
}

bool CEvtEditor::changeSeries(CEvent *evt, const QDate &occurrence, CEvent *changed)
{
    CRepeatRule rule;
    SeriesChanges changes;
    if (!changed || !changed->getStartDateTime().isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeSeries()-->>no changed event with a start");
        return false;
    }
    if (!seriesOccurrence(evt, occurrence, "changeSeries", &rule, &changes))
        return false;
    // The series as it stands.
    CDbConnection &db = m_store.db();
    if (db.read(CSqlStatement::fill(QStringLiteral("select * from evtListTable where id = %1;"),
                                    {QString::number(evt->getIndexOfEvtInDB())}))
            != 0
        || db.rows() < 1) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeSeries()-->>read evt by id from db false");
        return false;
    }
    std::unique_ptr<CEvent> stored(m_store.decode(db.result(), db.columns()));
    const QDateTime start = stored->getStartDateTime();
    const QDateTime end = stored->getEndDateTime().isValid() ? stored->getEndDateTime() : start;
    if (!start.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeSeries()-->>stored start is no moment");
        return false;
    }

    // The occurrence as the form showed it.
    QDateTime shownStart = QDateTime(occurrence, start.time());
    qint64 shownLength = start.secsTo(end);
    QString shownTitle = stored->getEvtTitle(), shownContent = stored->getEvtContent();
    int shownLead = stored->getAlartMinsBeforeEvt();
    if (const SeriesOverride *o = rule.changeOf(occurrence)) {
        shownStart = o->start;
        shownLength = o->end.isValid() ? o->start.secsTo(o->end) : 0;
        shownTitle = o->title;
        shownContent = o->content;
        shownLead = o->alertMins;
    }
    const QDateTime newStart = changed->getStartDateTime();
    const QDateTime newEnd = changed->getEndDateTime().isValid() ? changed->getEndDateTime() : newStart;
    const int changedLead = changed->getAlartMinsBeforeEvt();

    const QDate day = start.date().addDays(shownStart.date().daysTo(newStart.date()));
    const QTime time = newStart.time() != shownStart.time() ? newStart.time() : start.time();
    const qint64 length = newStart.secsTo(newEnd) != shownLength ? newStart.secsTo(newEnd) : start.secsTo(end);
    const int lead = changedLead != shownLead ? changedLead : stored->getAlartMinsBeforeEvt();
    const QDateTime seriesStart(day, time);
    if (!seriesStart.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeSeries()-->>the series' new start is no moment");
        return false;
    }

    CEvent series;
    series.setIndexOfEvtInDB(stored->getIndexOfEvtInDB());
    series.setEvtTitle(changed->getEvtTitle() != shownTitle ? changed->getEvtTitle() : stored->getEvtTitle());
    series.setEvtContent(changed->getEvtContent() != shownContent ? changed->getEvtContent() : stored->getEvtContent());
    series.setRepeatSet(changed->getRepeatSet());
    series.setEventType(stored->getEventType());
    series.setAlartMinsBeforeEvt(lead);
    series.setStartDateTime(seriesStart);
    series.setEndDateTime(seriesStart.addSecs(qMax<qint64>(0, length)));
    series.setRemindDateTime(lead == CEvent::NO_ALERT ? seriesStart : seriesStart.addSecs(-qint64(lead) * 60));
    series.setRemindAgainDateTime(series.getRemindDateTime());
    // Served as it was: the edit owes no alert that has passed.
    series.setIsTriggered(stored->getIsTriggered());
    series.setTriggeredDateOfRepeatEvt(stored->getTriggeredDateOfRepeatEvt());
    const QDate servedWhenSaved = CMissedReminders::servedDayWhenSavedAt(series, CClock::now());
    if (servedWhenSaved.isValid() && servedWhenSaved > series.getTriggeredDateOfRepeatEvt())
        series.setTriggeredDateOfRepeatEvt(servedWhenSaved);
    if (changed->isSeriesEdited()) {
        series.setRepeatEnd(changed->getRepeatUntil(), changed->getRepeatCount());
        series.setAllDay(changed->isAllDay());
        series.setRepeatForm(changed->repeatInterval(), changed->repeatWeekdays(), changed->repeatMonthWeek(),
                             changed->repeatMonthLastDay());
    } else {
        series.setRepeatEnd(changes.until, changes.count);
        series.setAllDay(changes.allDay);
        series.setRepeatForm(changes.interval, changes.weekdays, changes.monthWeek, changes.monthLastDay);
    }
    if (!isStorable(series, "changeSeries"))
        return false;
    const bool began = db.begin();
    if (!began || !db.writeChanging(CEvtRecord::updateStatement(series))
        || !writeSeriesOf(series, series.getIndexOfEvtInDB()) || !db.commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::changeSeries()-->>edit evt in db false");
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

bool CEvtEditor::isOtherEvtExistInDB(CEvent *evt, CEvent *edited)
{
    if (!evt) {
        qCDebug(lcReminder, "%s", "CEvtManage::isOtherEvtExistInDB()-->>no event to look for");
        return false;
    }
    if (!isEvtExistInDB(evt))
        return false;
    if (!edited)
        return true;
    // The rows isEvtExistInDB found: a duplicate is one that is not the
    // event being edited.
    const CDbConnection &db = m_store.db();
    for (int r = 1; r <= db.rows(); ++r) {
        if (CEvtRecord::parseInt(db.cell(r, CEvtRecord::Id)) != edited->getIndexOfEvtInDB())
            return true;
    }
    return false;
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
