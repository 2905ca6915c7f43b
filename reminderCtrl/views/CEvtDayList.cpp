/*
 * Answers which events fall on a day, as a mark, a count or a list, and holds the list of the
 * selected day. Plain repeats are decided by SQL, lunar ones in memory, and special events (series
 * with changes, events that span days) by CRepeatRule; each path skips the special rows so that
 * none is taken twice. Ranges of days go through CMonthMarks and fall back to asking day by day.
 * The list made by GetEvtListOfSelectedDateFromDB() is what the getters below and the clicked
 * index refer to.
 */
#include "CEvtDayList.h"

#include "CClock.h"
#include "CDueReminder.h"
#include "CEvent.h"
#include "CEvtRecord.h"
#include "CEvtStore.h"
#include "CMonthMarks.h"
#include "CRepeatRule.h"
#include "SeriesChanges.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <cstring>

namespace {

// In the templates %1 is the day and %2 its weekday. The remainders compare parts of a yyyymmdd
// number: 20240315 % 100 is 15, the day, and 20240315 % 10000 is 315, month and day. So a monthly
// event of the 31st skips shorter months, and a yearly one of 29 February shows in leap years
// only.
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

// The five conditions of kDayStatements in one statement. Both have to change together, or a day
// could be marked and its list stay empty. The order by startTime is what the later sorted inserts
// build on.
const char kDayListTemplate[] =
    "select * from evtListTable where (repeatSet='0' and '%1' = startDate) or (repeatSet='1' and '%1' >= startDate) "
    "or (repeatSet='2' and '%2' = weekNum and '%1' >= startDate) or (repeatSet='3' and '%1' >= startDate and "
    "('%1'%100) = (startDate%100)) or (repeatSet='4' and '%1' >= startDate and ('%1'%10000) = (startDate%10000)) "
    "order by startTime";

// No statement knows the lunar calendar: these rows are read once and
// decided in memory, from the start date cell as the month marks decide them.
const char kLunarDayList[] = "select * from evtListTable where repeatSet in ('5', '6') order by startTime;";

const char kLunarHasEvtFailed[] =
    "CEvtManage::isDateHasEvt()-->>read evt where repeat = EVERY_LUNAR_MONTH or EVERY_LUNAR_YEAR from db false";
const char kLunarDayListFailed[] =
    "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read lunar evt from db false!!!";
// Carries the id as a third column, by which isDateHasEvt() leaves out the series with changes.
const char kLunarReadWithId[] =
    "select repeatSet, startDate, id from evtListTable where repeatSet in ('5', '6') and startDate is not null;";
const char kSpecialHasEvtFailed[] = "CEvtManage::isDateHasEvt()-->>read series and spanning evt from db false";
const char kSpecialDayListFailed[] =
    "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read series and spanning evt from db false!!!";
const char kSpecialMarksFailed[] = "CEvtManage::datesHaveEvt()-->>read series and spanning evt from db false";

// The occurrences of a special event that start on day or last over it,
// each an entry that stands for it: its start day, and a changed
// occurrence's own start, end, title and content. evt is the first of them
// or deleted when there is none.
QList<CEvent *> placeOn(CEvent *evt, const QDate &day)
{
    // evt belongs to this function from here on: it is either deleted or returned among the
    // entries, which the caller then owns.
    const CRepeatRule rule = CRepeatRule::of(*evt);
    QList<CEvent *> placed;
    // Without changed occurrences one at most: the latest that lasts over day.
    if (!CDueReminder::hasChangedOccurrences(*evt)) {
        // The start may lie before day: a three-day event that begins on the 10th, asked for on
        // the 12th, gives the 10th.
        const QDate start = rule.coveringStartOn(day);
        if (!start.isValid()) {
            delete evt;
            return placed;
        }
        evt->setOriginalOccurrence(start);
        evt->setStartDateOfRepeatEvtBy(start);
        placed << evt;
        return placed;
    }
    const QList<QDate> originals = rule.coveringOriginalsOn(day);
    if (originals.isEmpty()) {
        delete evt;
        return placed;
    }
    // The copies are made before standFor() alters evt, so each starts from the unchanged event.
    // Three originals give two copies with evt put in front, one entry for each index of
    // originals.
    for (int i = originals.size() - 1; i >= 1; --i)
        placed.prepend(CEvtStore::duplicate(*evt));
    placed.prepend(evt);
    for (int i = 0; i < originals.size(); ++i)
        CDueReminder::standFor(*placed[i], originals[i], rule.startOf(originals[i]).date());
    return placed;
}

} // namespace

CEvtDayList::CEvtDayList(CEvtStore &store)
    : m_store(store)
{
}

CEvtDayList::~CEvtDayList() = default;

bool CEvtDayList::isDateHasEvt(const QDate &date)
{
    if (!date.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::isDateHasEvt()-->>invalid date");
        return false;
    }
    CDbConnection &db = m_store.db();
    // Loaded ahead of the statements, because the rows they return are sorted out by what is known
    // of the series.
    m_store.loadSeries();
    const QStringList args = {CEvtRecord::dateText(date), CEvtRecord::weekdayText(date)};
    for (const DayStatement &statement : kDayStatements) {
        if (db.read(CSqlStatement::fill(QLatin1String(statement.tmpl), args)) != 0)
            qCDebug(lcReminder, "%s", statement.failed);
        for (int r = 1; r <= db.rows(); ++r) {
            // For a special row the statement's match on the start date decides nothing;
            // hasSpecialOn() judges it by its occurrences.
            if (!m_store.isSpecialRow(r))
                return true;
        }
    }
    if (hasSpecialOn(date))
        return true;
    // Lunar rows of series with changes were judged above.
    const bool changed = !m_store.changedIds().isEmpty();
    // The cells of a failed read are not those of this statement.
    if (db.read(QLatin1String(changed ? kLunarReadWithId : CMonthMarks::kLunarRead)) != 0) {
        qCDebug(lcReminder, "%s", kLunarHasEvtFailed);
        return false;
    }
    for (int r = 1; r <= db.rows(); ++r) {
        // The base rule of a changed series could mark a day whose occurrence was moved away.
        if (changed && m_store.changesOf(CEvtRecord::parseInt(db.cell(r, 2))))
            continue;
        if (CMonthMarks::lunarRowOccursOn(db.cell(r, 0), db.cell(r, 1), date))
            return true;
    }
    return false;
}

// The loop goes on after a hit, because each event read has to be deleted here; only the rule is
// no longer evaluated.
bool CEvtDayList::hasSpecialOn(const QDate &date)
{
    bool found = false;
    for (CEvent *evt : m_store.readSpecialEvents(kSpecialHasEvtFailed)) {
        found = found || CRepeatRule::of(*evt).coveringStartOn(date).isValid();
        delete evt;
    }
    return found;
}

QBitArray CEvtDayList::datesHaveEvt(const QDate &first, int days)
{
    return marksOf(first, days, nullptr);
}

QVector<int> CEvtDayList::eventCounts(const QDate &first, int days)
{
    QVector<int> counts;
    marksOf(first, days, &counts);
    return counts;
}

// Building a list clears the member first, so the selected day's entries are swapped out for the
// time of the count and put back after it. Without that, asking for a count would drop the entries
// on show.
int CEvtDayList::dayListSize(const QDate &date)
{
    QList<QObject *> selected;
    selected.swap(mEvtListOfSelDate);
    const int size = GetEvtListOfSelectedDateFromDB(date).size();
    CEvtStore::clearList(mEvtListOfSelDate);
    mEvtListOfSelDate.swap(selected);
    return size;
}

// Tries to mark all days from one read of the rows, and asks isDateHasEvt() for each day once fast
// is no longer plain. A negative number of days gives an empty result.
QBitArray CEvtDayList::marksOf(const QDate &first, int days, QVector<int> *counts)
{
    CDbConnection &db = m_store.db();
    QBitArray marks(qMax(days, 0));
    CMonthMarks fast(first, marks.size());
    // The rows of the last read that took them, and the series loaded with
    // them, while the file is unchanged since.
    const QVector<CMonthMarks::Row> *rows = fast.isPlain() ? m_store.currentMarkRows() : nullptr;
    // Declared outside the block below because rows may point to it until the marking is done.
    QVector<CMonthMarks::Row> fresh;
    if (fast.isPlain() && !rows) {
        // One state of the file for the series, the rows and their stamp.
        CDbConnection::Snapshot snapshot(db);
        const bool seriesLoaded = m_store.loadSeries();
        const qint64 version = seriesLoaded ? db.dataVersion() : -1;
        // A failed read falls back too, and so logs as the statements do.
        if (db.read(QLatin1String(CMonthMarks::kRead)) != 0) {
            // rows stays null as well, so every day of the range is then asked by statement.
            fast.refuse();
        } else {
            fresh.reserve(db.rows());
            for (int r = 1; r <= db.rows(); ++r)
                fresh.append(CMonthMarks::rowOfRead(db, r));
            m_store.keepMarkRows(fresh, db.changeCount(), version);
            rows = &fresh;
        }
    }
    bool special = false;
    if (rows) {
        for (const CMonthMarks::Row &row : *rows) {
            // A single row that fast cannot take ends the fast way for the whole range, so the
            // remaining rows need no look.
            if (!fast.isPlain())
                break;
            // Series with changes and spanning events are marked from their events below.
            if (row.spanning || m_store.changesOf(row.id)) {
                special = true;
                continue;
            }
            fast.addRow(row);
        }
    } else {
        fast.refuse();
    }
    // The special events are read only when a row called for them; they add to the marks and
    // counts the plain rows left.
    if (fast.isPlain() && special) {
        for (CEvent *evt : m_store.readSpecialEvents(kSpecialMarksFailed)) {
            fast.addEvent(*evt);
            delete evt;
        }
    }
    // Gives the vector its size as well as its zeros, so unmarked days need no further write. In
    // the slow way a marked day whose list comes out empty still counts 1.
    if (counts)
        counts->fill(0, marks.size());
    for (int i = 0; i < marks.size(); ++i) {
        const bool plain = fast.isPlain();
        marks.setBit(i, plain ? fast.marked(i) : isDateHasEvt(first.addDays(i)));
        // A marked day counts one at least, so that a count says the mark.
        if (counts && marks.testBit(i))
            (*counts)[i] = plain ? fast.count(i) : qMax(1, dayListSize(first.addDays(i)));
    }
    return marks;
}

// The entries of the previous call are given up first, so pointers taken from an earlier result
// must not be used after this one. The returned list shares its entries with the member. An
// invalid date leaves both empty.
QList<QObject *> CEvtDayList::GetEvtListOfSelectedDateFromDB(const QDate &selDate)
{
    CEvtStore::clearList(mEvtListOfSelDate);
    if (!selDate.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>invalid date");
        return mEvtListOfSelDate;
    }
    m_store.loadSeries();
    const QString sql = CSqlStatement::fill(QLatin1String(kDayListTemplate),
                                            {CEvtRecord::dateText(selDate), CEvtRecord::weekdayText(selDate)});
    if (m_store.db().read(sql) != 0)
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read evt from db false!!!");

    const QList<CEvent *> events = m_store.eventsOfLastRead();
    mEvtListOfSelDate.reserve(events.size());
    for (CEvent *evt : events) {
        // Left out here because readSpecialEvents() brings it again below; keeping it would list
        // it twice.
        if (m_store.isSpecial(*evt)) {
            delete evt;
            continue;
        }
        // The entry stands for the occurrence on selDate: a monthly event begun on 10 January is
        // shown on 10 March with that day as its start.
        evt->setStartDateOfRepeatEvtBy(selDate);
        mEvtListOfSelDate.append(evt);
    }
    // Lunar and special entries come after the statement's rows, since they are inserted by time
    // into a list that must already be in order.
    addLunarEvtsOf(selDate);
    for (CEvent *evt : m_store.readSpecialEvents(kSpecialDayListFailed)) {
        for (CEvent *entry : placeOn(evt, selDate))
            orderInsertEvtIntoListByStartTime(entry, &mEvtListOfSelDate);
    }
    return mEvtListOfSelDate;
}

void CEvtDayList::addLunarEvtsOf(const QDate &selDate)
{
    CDbConnection &db = m_store.db();
    // On a failed read the day's list simply stays without its lunar events.
    if (db.read(QLatin1String(kLunarDayList)) != 0) {
        qCDebug(lcReminder, "%s", kLunarDayListFailed);
        return;
    }
    for (int r = 1; r <= db.rows(); ++r) {
        if (m_store.isSpecialRow(r)
            || !CMonthMarks::lunarRowOccursOn(db.cell(r, CEvtRecord::RepeatSet), db.cell(r, CEvtRecord::StartDate),
                                              selDate))
            continue;
        // decode() takes the position of the row's first cell in the flat result, whose row 0
        // holds the column names: with 12 columns, row 3 begins at 36.
        CEvent *evt = m_store.decode(db.result(), r * db.columns());
        evt->setStartDateOfRepeatEvtBy(selDate);
        orderInsertEvtIntoListByStartTime(evt, &mEvtListOfSelDate);
    }
}

// Null while nothing is clicked or no entry stands at the index, so the getters that use it each
// have a fallback.
CEvent *CEvtDayList::chosen() const
{
    return mIsEvtListOfShowingClicked ? CEvtStore::entryAt(mEvtListOfSelDate, mIndexInEvtListOfShowing) : nullptr;
}

CEvent *CEvtDayList::getSelEvtInEvtListOfShowingMonth() const
{
    return chosen();
}

// The first entry that starts on selDate or later, else the last. With starts on the 10th, 12th
// and 12th and selDate the 12th the result is 1: the event that only lasts into the day is passed
// over. An empty list gives -1.
int CEvtDayList::getMinIndexInEvtListOfShowingMonthCloseTo(const QDate &selDate) const
{
    for (int i = 0; i < mEvtListOfSelDate.size(); ++i) {
        CEvent *evt = CEvtStore::entryAt(mEvtListOfSelDate, i);
        if (!evt) {
            qCDebug(lcReminder, "%s", "CEvtManage::getMinIndexInEvtListOfShowingMonthCloseTo()-->> Pointer = NULL");
            return 0;
        }
        if (evt->getStartDateOfRepeatEvt() >= selDate)
            return i;
    }
    return mEvtListOfSelDate.size() - 1;
}

// Today stands in when there is no entry at index, so the caller gets a valid date either way.
QDate CEvtDayList::getEvtStartDateInShowingMonthListBy(int index) const
{
    if (CEvent *evt = CEvtStore::entryAt(mEvtListOfSelDate, index))
        return evt->getStartDateOfRepeatEvt();
    qCDebug(lcReminder, "%s", "CEvtManage::getEvtStartDateInShowingMonthListBy()-->> Pointer = NULL");
    return CClock::today();
}

// True tells the caller that the value changed. The index is not compared with the list, which may
// be rebuilt after it was set.
bool CEvtDayList::setIndexInEvtListOfShowing(int index)
{
    if (mIndexInEvtListOfShowing == index)
        return false;
    mIndexInEvtListOfShowing = index;
    return true;
}

// False when the flag already had this value, so a caller can skip its update.
bool CEvtDayList::setIsEvtListOfShowingClicked(bool clicked)
{
    if (mIsEvtListOfShowingClicked == clicked)
        return false;
    mIsEvtListOfShowingClicked = clicked;
    return true;
}

// Without a chosen entry a fixed placeholder text is returned, not an empty one.
QString CEvtDayList::getSelEvtTitleInEvtListOfShowing() const
{
    const CEvent *evt = chosen();
    return evt ? evt->getEvtTitle() : QStringLiteral("Event Title");
}

QString CEvtDayList::getSelEvtContentInEvtListOfShowing() const
{
    const CEvent *evt = chosen();
    return evt ? evt->getEvtContent() : QStringLiteral("Event Content");
}

// Falls back to the current time when no entry is chosen.
QDateTime CEvtDayList::getSelEvtStartDateTimeInEvtListOfShowing() const
{
    const CEvent *evt = chosen();
    return evt ? evt->getStartDateTime() : CClock::now();
}

// Needs a list already in order and puts evt before the first entry that starts at least a second
// later: 09:00 into 08:00, 09:00, 10:00 lands at index 2. Only the time of day counts, so an event
// begun at 23:00 the day before comes after it. The list takes the pointer, not a copy.
void CEvtDayList::orderInsertEvtIntoListByStartTime(CEvent *evt, QList<QObject *> *list)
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
