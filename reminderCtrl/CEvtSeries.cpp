/*
 * Stores how single events depart from their repeat pattern: skipped and moved occurrences, the
 * end of the series, the all-day flag and the alert served last. The rows share one table keyed by
 * event and occurrence, so a later write for the same day replaces the earlier one. Writers build
 * a statement and pass it to run, while changesOf and readAll fetch rows that decodeRows folds
 * into one SeriesChanges per event. createIfMissing has to succeed first, and it needs
 * evtListTable to exist because the trigger is attached to it.
 */
#include "CEvtSeries.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

const char CEvtSeries::kTable[] = "evtSeriesTable";
const char CEvtSeries::kTrigger[] = "evtSeriesFollowsEvt";

namespace {

// Values are text as in the event table, dates "yyyyMMdd", times "hhmmss".
// change: "skip", "move" (the occurrence's own start, end, title, content,
// alertMins), "series" (occurrence empty: untilDate, count, allDay) or
// "served" (occurrence "served": the served alert's startDate, startTime).
const char kCreate[] =
    "create table if not exists evtSeriesTable (evtId INTEGER NOT NULL, occurrence TEXT NOT NULL, "
    "change TEXT NOT NULL, startDate TEXT NOT NULL DEFAULT '', startTime TEXT NOT NULL DEFAULT '', "
    "endDate TEXT NOT NULL DEFAULT '', endTime TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '', "
    "content TEXT NOT NULL DEFAULT '', alertMins TEXT NOT NULL DEFAULT '0', untilDate TEXT NOT NULL DEFAULT '', "
    "count TEXT NOT NULL DEFAULT '0', allDay TEXT NOT NULL DEFAULT '0', PRIMARY KEY (evtId, occurrence));";
// Deleting an event takes its rows along in the same statement, so code that deletes events need
// not know this table.
const char kCreateTrigger[] =
    "create trigger if not exists evtSeriesFollowsEvt after delete on evtListTable "
    "begin delete from evtSeriesTable where evtId = old.id; end;";
// Clears rows whose event is gone, such as those left by deletes that ran while the trigger did
// not exist.
const char kPurge[] = "delete from evtSeriesTable where evtId not in (select id from evtListTable);";

// The order must match Cell below and the "span" select in readAllStatement, since cells are
// fetched by position.
const char kColumns[] =
    "s.evtId, s.occurrence, s.change, s.startDate, s.startTime, s.endDate, s.endTime, s.title, s.content, "
    "s.alertMins, s.untilDate, s.count, s.allDay";
enum Cell { EvtId, Occurrence, Change, StartDate, StartTime, EndDate, EndTime, Title, Content, AlertMins,
            UntilDate, Count, AllDay };

// Only an event that is stored gets rows.
const char kIfStored[] = " where exists (select 1 from evtListTable where id = %1)";

QString id(int evtId)
{
    return QString::number(evtId);
}

// A null cell becomes an empty string.
QString text(const char *cell)
{
    return QString::fromUtf8(cell ? cell : "");
}

// Own transaction unless the caller holds one.
class Writes
{
public:
    // Ownership is decided once, at construction. When the caller already holds a transaction,
    // begin, commit and rollback do nothing here, and the caller must undo the partial writes
    // after a failure.
    explicit Writes(CDbConnection &db) : m_db(db), m_owns(!db.inTransaction()) {}
    bool begin() { return !m_owns || m_db.begin(); }
    bool commit()
    {
        if (!m_owns)
            return true;
        if (m_db.commit())
            return true;
        // A commit that fails, for example on a lock, can leave the transaction open; the rollback
        // ends it so that the connection can start another.
        m_db.rollback();
        return false;
    }
    void rollback()
    {
        if (m_owns)
            m_db.rollback();
    }

private:
    CDbConnection &m_db;
    bool m_owns;
};

// Writes the one row with an empty occurrence that holds series-wide values. The conflict clause
// changes just the columns named in set, so setEnd keeps a stored allDay and setAllDay keeps a
// stored end; "insert or replace" would reset the columns not named to their defaults.
QString seriesUpsert(int evtId, const QString &set, const QStringList &values)
{
    // values: untilDate, count, allDay for a new row; set: what an existing row changes.
    return CSqlStatement::fill(QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change, untilDate, "
                                              "count, allDay) select %1, '', 'series', '%2', '%3', '%4'")
                                   + CSqlStatement::fill(QLatin1String(kIfStored), {id(evtId)})
                                   + QStringLiteral(" on conflict (evtId, occurrence) do update set ") + set
                                   + QLatin1Char(';'),
                               QStringList{id(evtId)} + values);
}

} // namespace

CEvtSeries::CEvtSeries(CDbConnection &db)
    : m_db(db)
{
}

bool CEvtSeries::createIfMissing()
{
    if (m_db.write(QLatin1String(kCreate)) != 0 || m_db.write(QLatin1String(kCreateTrigger)) != 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::createIfMissing()-->>create evtSeriesTable false");
        return false;
    }
    // A failed purge is only logged: changesOf and readAll join with evtListTable, so leftover
    // rows do not reach a caller.
    if (m_db.write(QLatin1String(kPurge)) != 0)
        qCDebug(lcReminder, "%s", "CEvtSeries::createIfMissing()-->>drop rows of deleted events false");
    return true;
}

// The inserts pass mustChange, because their select yields no row when the event is not stored and
// the statement itself still succeeds. The deletes pass false, since finding nothing to delete is
// a normal result.
bool CEvtSeries::run(const QString &statement, const char *operation, bool mustChange)
{
    const bool ok = mustChange ? m_db.writeChanging(statement) : m_db.write(statement) == 0;
    if (!ok)
        qCDebug(lcReminder, "CEvtSeries::%s()-->>write evtSeriesTable false", operation);
    return ok;
}

bool CEvtSeries::addSkip(int evtId, const QDate &occurrence)
{
    if (!occurrence.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::addSkip()-->>invalid occurrence");
        return false;
    }
    // For event 7 and 4 March 2025 the row is (7, '20250304', 'skip'). It replaces a move stored
    // for that day, as both have the same primary key. The %1 in kIfStored is filled by the same
    // call.
    const QString sql = CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change) select %1, '%2', 'skip'")
            + QLatin1String(kIfStored) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(occurrence)});
    return run(sql, "addSkip", true);
}

bool CEvtSeries::setOverride(int evtId, const QDate &occurrence, const SeriesOverride &change)
{
    // The end may be invalid: it is then stored as empty texts and read back as invalid. The start
    // may not, because decodeRows drops a move without one.
    if (!occurrence.isValid() || !change.start.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setOverride()-->>invalid occurrence or start");
        return false;
    }
    // Title and content are free text and go through quote, so %7 and %8 stand without quote marks
    // of their own.
    const QString sql = CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change, startDate, startTime, "
                       "endDate, endTime, title, content, alertMins) select %1, '%2', 'move', '%3', '%4', '%5', "
                       "'%6', %7, %8, '%9'")
            + QLatin1String(kIfStored) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(occurrence), CEvtRecord::dateText(change.start.date()),
         CEvtRecord::timeText(change.start.time()), CEvtRecord::dateText(change.end.date()),
         CEvtRecord::timeText(change.end.time()), CSqlStatement::quote(change.title),
         CSqlStatement::quote(change.content), QString::number(change.alertMins)});
    return run(sql, "setOverride", true);
}

// Removes a skip or a move alike, which returns the day to the series' pattern. A day without a
// row also counts as success.
bool CEvtSeries::clearOccurrence(int evtId, const QDate &occurrence)
{
    if (!occurrence.isValid())
        return false;
    return run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1 and occurrence = '%2';"),
                                   {id(evtId), CEvtRecord::dateText(occurrence)}),
               "clearOccurrence", false);
}

// An invalid until is stored as an empty text and read back as an invalid date. The "0" for allDay
// applies only when the row is new.
bool CEvtSeries::setEnd(int evtId, const QDate &until, int count)
{
    if (count < 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setEnd()-->>negative count refused");
        return false;
    }
    const QString u = CEvtRecord::dateText(until), c = QString::number(count);
    const QString sql = seriesUpsert(
        evtId, CSqlStatement::fill(QStringLiteral("untilDate = '%1', count = '%2'"), {u, c}),
        {u, c, QStringLiteral("0")});
    return run(sql, "setEnd", true);
}

bool CEvtSeries::setAllDay(int evtId, bool allDay)
{
    const QString a = CEvtRecord::flagText(allDay);
    // A new row gets no end: an empty untilDate and count "0".
    const QString sql = seriesUpsert(evtId, QStringLiteral("allDay = '") + a + QLatin1Char('\''),
                                     {QString(), QStringLiteral("0"), a});
    return run(sql, "setAllDay", true);
}

// Only builds the statement; running it is left to the caller. The fixed key 'served' keeps at
// most one such row for an event, and it cannot collide with a date key or with the empty key of
// the series row.
QString CEvtSeries::servedStatement(int evtId, const QDate &day, const QTime &time)
{
    return CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change, startDate, startTime) "
                       "select %1, 'served', 'served', '%2', '%3'")
            + CSqlStatement::fill(QLatin1String(kIfStored), {id(evtId)}) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(day), CEvtRecord::timeText(time)});
}

// Unlike setChanges, this removes the served row too.
bool CEvtSeries::removeAll(int evtId)
{
    return run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1;"), {id(evtId)}),
               "removeAll", false);
}

// Replaces the stored changes of an event as a whole: the old rows are deleted, then skips, moves
// and series values are written in one transaction. The first failure makes ok false, which stops
// further writes and leads to the rollback.
bool CEvtSeries::setChanges(int evtId, const SeriesChanges &changes)
{
    Writes writes(m_db);
    if (!writes.begin()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setChanges()-->>begin transaction false");
        return false;
    }
    // The served alert stays: the event row's served day still names it.
    bool ok = run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1 and change <> 'served';"),
                                      {id(evtId)}),
                  "setChanges", false);
    for (const QDate &day : changes.skipped)
        ok = ok && addSkip(evtId, day);
    // Moves are written after skips, so a day found in both ends up as moved.
    for (auto it = changes.moved.cbegin(); ok && it != changes.moved.cend(); ++it)
        ok = setOverride(evtId, it.key(), it.value());
    // The old series row was deleted above, so a false allDay needs no write. With allDay alone,
    // setEnd first writes the row with the given until and count, and setAllDay then sets its
    // flag.
    if (ok && (changes.hasEnd() || changes.allDay))
        ok = setEnd(evtId, changes.until, changes.count) && (!changes.allDay || setAllDay(evtId, true));
    if (!ok) {
        writes.rollback();
        return false;
    }
    return writes.commit();
}

// Works on the result of the latest read on m_db, so it must run before another read. Rows count
// from 1 and may come in mixed order, since each one finds its event's entry by id. A row of an
// unknown change still creates an empty entry.
bool CEvtSeries::decodeRows(QHash<int, SeriesChanges> *out)
{
    for (int r = 1; r <= m_db.rows(); ++r) {
        SeriesChanges &changes = (*out)[CEvtRecord::parseInt(m_db.cell(r, EvtId))];
        const QByteArray change(m_db.cell(r, Change));
        if (change == "skip") {
            const QDate day = CEvtRecord::parseDate(m_db.cell(r, Occurrence));
            if (day.isValid())
                changes.addSkipped(day);
        } else if (change == "move") {
            const QDate day = CEvtRecord::parseDate(m_db.cell(r, Occurrence));
            SeriesOverride o;
            o.start = CEvtRecord::parseDateTime(m_db.cell(r, StartDate), m_db.cell(r, StartTime));
            o.end = CEvtRecord::parseDateTime(m_db.cell(r, EndDate), m_db.cell(r, EndTime));
            o.title = text(m_db.cell(r, Title));
            o.content = text(m_db.cell(r, Content));
            o.alertMins = CEvtRecord::parseInt(m_db.cell(r, AlertMins));
            // A move with a bad day or start is ignored, which leaves the occurrence where the
            // pattern puts it.
            if (day.isValid() && o.start.isValid())
                changes.moved.insert(day, o);
        } else if (change == "series") {
            changes.until = CEvtRecord::parseDate(m_db.cell(r, UntilDate));
            // A negative stored count is read as 0.
            changes.count = qMax(0, CEvtRecord::parseInt(m_db.cell(r, Count)));
            changes.allDay = QByteArray(m_db.cell(r, AllDay)) == "1";
        } else if (change == "served") {
            // The day comes from startDate, because the occurrence of this row is the fixed word
            // and not a date.
            changes.servedDay = CEvtRecord::parseDate(m_db.cell(r, StartDate));
            changes.servedTime = CEvtRecord::parseTime(m_db.cell(r, StartTime));
        }
    }
    return true;
}

// True with empty changes means that the event has no rows or is not stored; false means that the
// read failed. The output is reset first, so old contents do not survive a failure.
bool CEvtSeries::changesOf(int evtId, SeriesChanges *out)
{
    *out = SeriesChanges();
    const QString sql = QStringLiteral("select ") + QLatin1String(kColumns)
                        + QStringLiteral(" from evtSeriesTable s join evtListTable e on e.id = s.evtId where s.evtId = ")
                        + id(evtId) + QLatin1Char(';');
    if (m_db.read(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::changesOf()-->>read evtSeriesTable false");
        return false;
    }
    QHash<int, SeriesChanges> all;
    decodeRows(&all);
    *out = all.value(evtId);
    return true;
}

// The second select must yield the same 13 columns as kColumns. Dates compare as text because they
// are zero-padded: start 20250130 and end 20250201 span days, while equal dates do not. The length
// test leaves out events with an empty end date.
QString CEvtSeries::readAllStatement(bool spanning)
{
    QString sql = QStringLiteral("select ") + QLatin1String(kColumns)
                  + QStringLiteral(" from evtSeriesTable s join evtListTable e on e.id = s.evtId");
    // One read for both: the spanning events come as rows of change "span".
    if (spanning)
        sql += QStringLiteral(" union all select id, '', 'span', '', '', '', '', '', '', '0', '', '0', '0' from "
                              "evtListTable where length(endDate) = 8 and endDate > startDate");
    return sql + QLatin1Char(';');
}

bool CEvtSeries::readAll(QHash<int, SeriesChanges> *out, QSet<int> *spanning)
{
    out->clear();
    const QString sql = readAllStatement(spanning != nullptr);
    if (m_db.read(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::readAll()-->>read evtSeriesTable false");
        return false;
    }
    if (spanning) {
        // Span rows are picked out here because decodeRows knows no such change and only makes
        // empty entries for them, which the loop at the end removes. The ids are added to whatever
        // the set already holds.
        for (int r = 1; r <= m_db.rows(); ++r) {
            if (QByteArray(m_db.cell(r, Change)) == "span")
                spanning->insert(CEvtRecord::parseInt(m_db.cell(r, EvtId)));
        }
    }
    decodeRows(out);
    // A spanning event without changes has no entry.
    for (auto it = out->begin(); it != out->end();)
        it = it.value().isEmpty() ? out->erase(it) : std::next(it);
    return true;
}
