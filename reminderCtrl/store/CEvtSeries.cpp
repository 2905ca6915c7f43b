/*
 * Stores what a repeating event has beyond its own row: skipped and moved occurrences, the end,
 * the all-day mark, the repeat form, the last served alert and a snooze. They are rows of a side
 * table keyed by event id and occurrence, where occurrence is a day for skips and moves and a
 * fixed word or empty text for the rest, so writing the same thing again meets the same row.
 * createIfMissing lays the table before anything else can use it, and hasFormColumns remembers
 * whether the columns added later exist, which setForm and the reads depend on. The setters write
 * through run; changesOf and readAll leave a result in the shared connection that decodeRows then
 * walks.
 */
#include "CEvtSeries.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CEvtText.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

const char CEvtSeries::kTable[] = "evtSeriesTable";
const char CEvtSeries::kTrigger[] = "evtSeriesFollowsEvt";

namespace {

// Values are text as in the event table, dates "yyyyMMdd", times "hhmmss".
// change: "skip", "move" (the occurrence's own start, end, title, content,
// alertMins), "series" (occurrence empty: untilDate, count, allDay) or
// "served" (occurrence "served": the served alert's startDate, startTime) or
// "snoozed" (occurrence "snoozed": the snoozed occurrence's original day in
// startDate, the snooze moment in endDate, endTime).
const char kCreate[] =
    "create table if not exists evtSeriesTable (evtId INTEGER NOT NULL, occurrence TEXT NOT NULL, "
    "change TEXT NOT NULL, startDate TEXT NOT NULL DEFAULT '', startTime TEXT NOT NULL DEFAULT '', "
    "endDate TEXT NOT NULL DEFAULT '', endTime TEXT NOT NULL DEFAULT '', title TEXT NOT NULL DEFAULT '', "
    "content TEXT NOT NULL DEFAULT '', alertMins TEXT NOT NULL DEFAULT '0', untilDate TEXT NOT NULL DEFAULT '', "
    "count TEXT NOT NULL DEFAULT '0', allDay TEXT NOT NULL DEFAULT '0', PRIMARY KEY (evtId, occurrence));";
// Whichever statement deletes an event, its rows here go with it; left behind, they would attach
// old skips and moves to a later event that was given the same id.
const char kCreateTrigger[] =
    "create trigger if not exists evtSeriesFollowsEvt after delete on evtListTable "
    "begin delete from evtSeriesTable where evtId = old.id; end;";
// Added to the series row after the first version, each with the default
// that reads as that version's repeats: a file of an earlier version gains
// them, and one of this version still reads there.
const char *const kFormColumns[] = {"repeatInterval TEXT NOT NULL DEFAULT '1'", "byWeekday TEXT NOT NULL DEFAULT ''",
                                    "byWeekOfMonth TEXT NOT NULL DEFAULT '0'", "byMonthDay TEXT NOT NULL DEFAULT '0'"};
// These four follow kColumns in the select and must keep the order of the last four enumerators of
// Cell.
const char kFormCells[] = ", s.repeatInterval, s.byWeekday, s.byWeekOfMonth, s.byMonthDay";
// Stands in for kFormCells while the columns are not there. It yields the same number of cells
// with the column defaults, so the Cell indices still hold and decodeRows reads a plain repeat.
const char kNoFormCells[] = ", '1', '', '0', '0'";

// Written into the file once this version has laid the table, its trigger
// and the form's columns; a later layout takes the next number.
constexpr int kLaidMark = 1;

// Covers events deleted while the trigger was absent, whose rows nothing else would remove.
const char kPurge[] = "delete from evtSeriesTable where evtId not in (select id from evtListTable);";

// The order is that of Cell up to AllDay; decodeRows finds its cells by position, so both change
// together.
const char kColumns[] =
    "s.evtId, s.occurrence, s.change, s.startDate, s.startTime, s.endDate, s.endTime, s.title, s.content, "
    "s.alertMins, s.untilDate, s.count, s.allDay";
// Positions in a result row. ByWeekday and its neighbours exist only because each select appends
// either kFormCells or kNoFormCells.
enum Cell { EvtId, Occurrence, Change, StartDate, StartTime, EndDate, EndTime, Title, Content, AlertMins,
            UntilDate, Count, AllDay, Interval, ByWeekday, ByWeekOfMonth, ByMonthDay };

// Only an event that is stored gets rows.
const char kIfStored[] = " where exists (select 1 from evtListTable where id = %1)";

QString id(int evtId)
{
    return QString::number(evtId);
}

QString text(const char *cell)
{
    return CEvtText::fromCell(cell ? cell : "");
}

// An upsert rather than "insert or replace": replacing would put every column not named back to
// its default, so setting the all-day mark would wipe the end. With this, setEnd and setAllDay can
// run in either order and keep each other's values.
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

bool CEvtSeries::isLaid()
{
    // The mark, and the table (with the form's columns) and trigger still
    // there, as a tool may drop or lay them by hand: one cheap read instead
    // of laying and probing them again at every start.
    static const QString check = [] {
        // "and" binds tighter than "or" in SQL, so the column tests added below apply to the
        // table's entry alone and the trigger's entry passes by name. The version test stands
        // outside the brackets and covers both.
        QString sql = QStringLiteral("select count(*) from sqlite_master where (select user_version from"
                                     " pragma_user_version) = %1 and (name = 'evtSeriesFollowsEvt' or name = 'evtSeriesTable'")
                          .arg(kLaidMark);
        // SQLite keeps the table's definition as text and extends it when a column is added, so a
        // column shows up there as its name followed by a blank. The section call cuts
        // "repeatInterval" out of its declaration.
        for (const char *column : kFormColumns)
            sql += QStringLiteral(" and instr(sql, '%1 ') > 0").arg(QString::fromLatin1(column).section(QLatin1Char(' '), 0, 0));
        sql += QStringLiteral(");");
        return sql;
    }();
    // Two entries must match, one for the trigger and one for the table. A different mark gives 0,
    // and a dropped trigger gives 1; both make createIfMissing lay everything again. Row 1 is the
    // first data row of a result.
    return m_db.read(check) == 0 && m_db.rows() >= 1 && qstrcmp(m_db.cell(1, 0), "2") == 0;
}

bool CEvtSeries::createIfMissing(bool newFile)
{
    // A new file cannot have been laid yet, so the check is skipped for it.
    const bool laid = !newFile && isLaid();
    if (!laid && (m_db.write(QLatin1String(kCreate)) != 0 || m_db.write(QLatin1String(kCreateTrigger)) != 0)) {
        qCDebug(lcReminder, "%s", "CEvtSeries::createIfMissing()-->>create evtSeriesTable false");
        return false;
    }
    // Leftover rows are no reason to give up the table: a failure is logged and the function still
    // succeeds, and both reads join with the event table, so such rows are not seen.
    if (m_db.write(QLatin1String(kPurge)) != 0)
        qCDebug(lcReminder, "%s", "CEvtSeries::createIfMissing()-->>drop rows of deleted events false");
    // isLaid has just confirmed the columns, so a laid file needs no probe. Otherwise -1 drops any
    // earlier answer and makes hasFormColumns look at the table.
    m_formColumns = laid ? 1 : -1;
    // The mark comes last and only once the columns are there, so a laying that stopped halfway is
    // tried again next time. Repeating it does no harm, as the create statements say "if not
    // exists" and only missing columns are added.
    if (!laid && hasFormColumns())
        m_db.write(QStringLiteral("PRAGMA user_version = %1;").arg(kLaidMark));
    return true;
}

bool CEvtSeries::hasFormColumns()
{
    // m_formColumns is -1 while unknown, 0 for no and 1 for yes. A failed read or a missing table
    // leaves it at -1, so the question is asked again; a failed alter settles it at 0 until
    // createIfMissing resets it.
    if (m_formColumns >= 0)
        return m_formColumns == 1;
    if (m_db.read(QStringLiteral("select name from pragma_table_info('evtSeriesTable');")) != 0)
        return false;
    QSet<QByteArray> names;
    for (int r = 1; r <= m_db.rows(); ++r)
        names.insert(QByteArray(m_db.cell(r, 0)));
    if (names.isEmpty())
        return false; // no table yet: asked again once there is one
    bool ok = true;
    for (const char *column : kFormColumns) {
        const QByteArray name = QByteArray(column).split(' ').first();
        // Each column is tried even after another has failed. If some could be added and others
        // not, the answer is still no, and reads use the defaults for all four.
        if (!names.contains(name) && m_db.write(QStringLiteral("alter table evtSeriesTable add column ")
                                                + QLatin1String(column) + QLatin1Char(';'))
                                         != 0)
            ok = false;
    }
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtSeries::createIfMissing()-->>add the repeat form's columns false");
    m_formColumns = ok ? 1 : 0;
    return ok;
}

// Bit d stands for weekday d, 1 to 7, and bit 0 is unused. Bits 1 and 3, the value 10, give "13".
QString CEvtSeries::weekdaysText(int weekdays)
{
    QString text;
    for (int d = 1; d <= 7; ++d) {
        if (weekdays & (1 << d))
            text += QLatin1Char(char('0' + d));
    }
    return text;
}

// The reverse of weekdaysText: "13" gives 10. One character outside 1 to 7 discards the whole
// text, as half a set of days would repeat the event on the wrong ones; a repeated digit changes
// nothing.
int CEvtSeries::parseWeekdays(const QByteArray &text)
{
    int weekdays = 0;
    for (const char c : text) {
        if (c < '1' || c > '7')
            return 0;
        weekdays |= 1 << (c - '0');
    }
    return weekdays;
}

bool CEvtSeries::setForm(int evtId, const SeriesChanges &form)
{
    if (!hasFormColumns()) {
        // A plain repeat loses nothing without the columns, so it counts as stored. A real form is
        // refused, so that the caller does not take it for saved.
        if (!form.hasForm())
            return true;
        qCDebug(lcReminder, "%s", "CEvtSeries::setForm()-->>no columns for the repeat form");
        return false;
    }
    const QString interval = QString::number(qMax(1, form.interval)), days = weekdaysText(form.weekdays),
                  week = QString::number(form.monthWeek), monthDay = form.monthLastDay ? QStringLiteral("-1")
                                                                                       : QStringLiteral("0");
    // Only the form's columns are named, so an existing series row keeps its end and all-day mark,
    // and a new one gets the defaults for them. The same marks fill both the insert and the update
    // part.
    const QString sql = CSqlStatement::fill(
        QStringLiteral("insert into evtSeriesTable (evtId, occurrence, change, repeatInterval, byWeekday, "
                       "byWeekOfMonth, byMonthDay) select %1, '', 'series', '%2', '%3', '%4', '%5'")
            + CSqlStatement::fill(QLatin1String(kIfStored), {id(evtId)})
            + QStringLiteral(" on conflict (evtId, occurrence) do update set repeatInterval = '%2', byWeekday = '%3', "
                             "byWeekOfMonth = '%4', byMonthDay = '%5';"),
        {id(evtId), interval, days, week, monthDay});
    return run(sql, "setForm", true);
}

// mustChange is for the guarded inserts: when the event is gone, their "where exists" adds no row
// and SQLite still reports success. Deletes pass false, because finding nothing to delete is a
// good outcome.
bool CEvtSeries::run(const QString &statement, const char *operation, bool mustChange)
{
    const bool ok = mustChange ? m_db.writeChanging(statement) : m_db.write(statement) == 0;
    if (!ok)
        qCDebug(lcReminder, "CEvtSeries::%s()-->>write evtSeriesTable false", operation);
    return ok;
}

bool CEvtSeries::addSkip(int evtId, const QDate &occurrence)
{
    // An invalid day would be written as empty text, which is the key of the series row, and the
    // replace would then wipe the end, the all-day mark and the form.
    if (!occurrence.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::addSkip()-->>invalid occurrence");
        return false;
    }
    // The key allows one row for each day, so a skip takes the place of a move stored for that
    // day, and setOverride does the reverse.
    const QString sql = CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change) select %1, '%2', 'skip'")
            + QLatin1String(kIfStored) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(occurrence)});
    return run(sql, "addSkip", true);
}

bool CEvtSeries::setOverride(int evtId, const QDate &occurrence, const SeriesOverride &change)
{
    if (!occurrence.isValid() || !change.start.isValid()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setOverride()-->>invalid occurrence or start");
        return false;
    }
    // The row stays under the original day wherever the occurrence goes: the one of 20240506 moved
    // to the 8th has occurrence '20240506' and startDate '20240508'. %7 and %8 have no quotation
    // marks around them because quote already supplies them. An invalid end is stored as empty
    // texts and reads back invalid.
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

bool CEvtSeries::clearOccurrence(int evtId, const QDate &occurrence)
{
    // Same danger as in addSkip: an empty occurrence would match the series row and delete it.
    if (!occurrence.isValid())
        return false;
    return run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1 and occurrence = '%2';"),
                                   {id(evtId), CEvtRecord::dateText(occurrence)}),
               "clearOccurrence", false);
}

bool CEvtSeries::setEnd(int evtId, const QDate &until, int count)
{
    if (count < 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setEnd()-->>negative count refused");
        return false;
    }
    // An invalid until becomes empty text. Together with a count of 0 these are the column
    // defaults, so such a call takes a stored end away again.
    const QString u = CEvtRecord::dateText(until), c = QString::number(count);
    const QString sql = seriesUpsert(
        evtId, CSqlStatement::fill(QStringLiteral("untilDate = '%1', count = '%2'"), {u, c}),
        {u, c, QStringLiteral("0")});
    return run(sql, "setEnd", true);
}

bool CEvtSeries::setAllDay(int evtId, bool allDay)
{
    const QString a = CEvtRecord::flagText(allDay);
    // The empty until and the count of 0 matter only when the row is new; an existing one changes
    // nothing but allDay.
    const QString sql = seriesUpsert(evtId, QStringLiteral("allDay = '") + a + QLatin1Char('\''),
                                     {QString(), QStringLiteral("0"), a});
    return run(sql, "setAllDay", true);
}

// The fixed occurrence 'served' gives each event one such row, so the next served alert replaces
// the last. The statement is returned rather than run, which lets CEvtRecord::servedStatements
// join it to the updates of the event rows.
QString CEvtSeries::servedStatement(int evtId, const QDate &day, const QTime &time)
{
    return CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change, startDate, startTime) "
                       "select %1, 'served', 'served', '%2', '%3'")
            + CSqlStatement::fill(QLatin1String(kIfStored), {id(evtId)}) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(day), CEvtRecord::timeText(time)});
}

// One row for each event, as with the served alert: a second snooze replaces the first. The
// original day goes into startDate and the new moment into endDate and endTime, where decodeRows
// looks for them.
QString CEvtSeries::snoozedStatement(int evtId, const QDate &original, const QDateTime &again)
{
    return CSqlStatement::fill(
        QStringLiteral("insert or replace into evtSeriesTable (evtId, occurrence, change, startDate, endDate, endTime) "
                       "select %1, 'snoozed', 'snoozed', '%2', '%3', '%4'")
            + CSqlStatement::fill(QLatin1String(kIfStored), {id(evtId)}) + QLatin1Char(';'),
        {id(evtId), CEvtRecord::dateText(original), CEvtRecord::dateText(again.date()),
         CEvtRecord::timeText(again.time())});
}

// Takes the served and snoozed rows too, which setChanges spares.
bool CEvtSeries::removeAll(int evtId)
{
    return run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1;"), {id(evtId)}),
               "removeAll", false);
}

bool CEvtSeries::setChanges(int evtId, const SeriesChanges &changes)
{
    // Old rows are deleted before the new ones are written, so without one transaction a failure
    // in between would leave the series with part of its changes.
    CDbConnection::Transaction writes(m_db);
    if (!writes.begun()) {
        qCDebug(lcReminder, "%s", "CEvtSeries::setChanges()-->>begin transaction false");
        return false;
    }
    // The served alert stays: the event row's served day still names it.
    bool ok = run(CSqlStatement::fill(QStringLiteral("delete from evtSeriesTable where evtId = %1 and change not in "
                                                     "('served', 'snoozed');"),
                                      {id(evtId)}),
                  "setChanges", false);
    // After the first failure ok stays false and the remaining writes are skipped.
    for (const QDate &day : changes.skipped)
        ok = ok && addSkip(evtId, day);
    for (auto it = changes.moved.cbegin(); ok && it != changes.moved.cend(); ++it)
        ok = setOverride(evtId, it.key(), it.value());
    // The delete above removed the series row, so a false all-day mark or a plain form needs no
    // write: the defaults already say so. setEnd comes first and creates the row, even with no end
    // to store, and the other two then merge into it.
    if (ok && (changes.hasEnd() || changes.allDay || changes.hasForm()))
        ok = setEnd(evtId, changes.until, changes.count) && (!changes.allDay || setAllDay(evtId, true))
             && (!changes.hasForm() || setForm(evtId, changes));
    if (!ok) {
        // Brings back the rows deleted at the start along with undoing the new ones.
        writes.rollback();
        return false;
    }
    return writes.commit();
}

// Works on whatever result the connection holds, so no other read may come between the query and
// this call. Rows of one event may arrive in any order, since each kind fills its own fields.
bool CEvtSeries::decodeRows(QHash<int, SeriesChanges> *out)
{
    for (int r = 1; r <= m_db.rows(); ++r) {
        // The lookup creates an entry for each event id met, even if the row is then dropped or is
        // a "span" row that no branch below takes; readAll removes the empty ones.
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
            // Without its original day or its new start a move cannot be placed, so the row is
            // ignored and the occurrence stays where the series puts it.
            if (day.isValid() && o.start.isValid())
                changes.moved.insert(day, o);
        } else if (change == "series") {
            changes.until = CEvtRecord::parseDate(m_db.cell(r, UntilDate));
            changes.count = qMax(0, CEvtRecord::parseInt(m_db.cell(r, Count)));
            changes.allDay = QByteArray(m_db.cell(r, AllDay)) == "1";
            // Out of range reads as no form: the repeat as its kind alone gives it.
            const int interval = CEvtRecord::parseInt(m_db.cell(r, Interval));
            changes.interval = interval >= 1 && interval <= kMaxInterval ? interval : 1;
            changes.weekdays = parseWeekdays(QByteArray(m_db.cell(r, ByWeekday)));
            const int week = CEvtRecord::parseInt(m_db.cell(r, ByWeekOfMonth));
            // Accepts 1 to 5 and -1; a stored 7 reads as 0, like a cell that is not a number.
            changes.monthWeek = (week >= 1 && week <= 5) || week == -1 ? week : 0;
            changes.monthLastDay = QByteArray(m_db.cell(r, ByMonthDay)) == "-1";
        } else if (change == "snoozed") {
            changes.snoozedOriginal = CEvtRecord::parseDate(m_db.cell(r, StartDate));
            changes.snoozedAt = CEvtRecord::parseDateTime(m_db.cell(r, EndDate), m_db.cell(r, EndTime));
        } else if (change == "served") {
            changes.servedDay = CEvtRecord::parseDate(m_db.cell(r, StartDate));
            changes.servedTime = CEvtRecord::parseTime(m_db.cell(r, StartTime));
        }
    }
    return true;
}

bool CEvtSeries::changesOf(int evtId, SeriesChanges *out)
{
    *out = SeriesChanges();
    // Asked before the query, because hasFormColumns may run a read of its own and would replace
    // the result that decodeRows needs.
    const bool forms = hasFormColumns();
    const QString sql = QStringLiteral("select ") + QLatin1String(kColumns)
                        + QLatin1String(forms ? kFormCells : kNoFormCells)
                        + QStringLiteral(" from evtSeriesTable s join evtListTable e on e.id = s.evtId where s.evtId = ")
                        + id(evtId) + QLatin1Char(';');
    if (m_db.read(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::changesOf()-->>read evtSeriesTable false");
        return false;
    }
    QHash<int, SeriesChanges> all;
    decodeRows(&all);
    *out = all.value(evtId);
    // An event without rows, or one no longer stored, gives default changes and still true; false
    // means the read failed.
    return true;
}

QString CEvtSeries::readAllStatement(bool spanning, bool forms)
{
    // Both halves of the union must have the same number of cells, so a column added to kColumns
    // needs a literal in the "span" half too. Dates compare as text: 20240506 to 20240507 spans, a
    // one-day event does not, and the length test drops events without an end date.
    QString sql = QStringLiteral("select ") + QLatin1String(kColumns) + QLatin1String(forms ? kFormCells : kNoFormCells)
                  + QStringLiteral(" from evtSeriesTable s join evtListTable e on e.id = s.evtId");
    // One read for both: the spanning events come as rows of change "span".
    if (spanning)
        sql += QStringLiteral(" union all select id, '', 'span', '', '', '', '', '', '', '0', '', '0', '0'")
               + QLatin1String(kNoFormCells)
               + QStringLiteral(" from evtListTable where length(endDate) = 8 and endDate > startDate");
    return sql + QLatin1Char(';');
}

bool CEvtSeries::readAll(QHash<int, SeriesChanges> *out, QSet<int> *spanning)
{
    // Only out is emptied; ids are added to whatever spanning already holds.
    out->clear();
    const QString sql = readAllStatement(spanning != nullptr, hasFormColumns());
    if (m_db.read(sql) != 0) {
        qCDebug(lcReminder, "%s", "CEvtSeries::readAll()-->>read evtSeriesTable false");
        return false;
    }
    if (spanning) {
        // Both passes use the one result: this one picks the "span" rows, and decodeRows then goes
        // through all rows again for the changes.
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
