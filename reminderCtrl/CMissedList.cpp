/*
 * Keeps a persistent list of missed alerts, grouped by event, until the list is cleared. New
 * groups first pass through dropKept or dropKeptAlerts, which remove what the table already has,
 * and add then writes one row for each due alert. The first row of a group carries its display
 * line and the last one its number of further missed alerts, which is how lines and count get
 * their results from the same table. The seen column separates the open list from rows that clear
 * keeps for missedOneTimeKeys.
 */
#include "CMissedList.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <algorithm>

const char CMissedList::kTable[] = "missedReminderTable";

CMissedList::CMissedList(CDbConnection &db)
    : m_db(db)
{
}

bool CMissedList::create()
{
    // SQLite uses a partial index only for queries whose condition implies the index's own, so the
    // lookup in dropKept has to keep its line <> '' term.
    const bool ok = m_db.write(QStringLiteral(
                        "create table if not exists missedReminderTable (id integer primary key,"
                        " eventId integer, title text, dueDate text, dueTime text, line text, alsoMissed integer,"
                        " oneTime integer, seen integer default 0);"
                        // The heads of the groups are what a pass looks up;
                        // only they are indexed, so inserts stay cheap.
                        " create index if not exists missedReminderHeads on missedReminderTable"
                        " (eventId, dueDate, dueTime) where line <> '';"))
                    == 0;
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtManage::creatEvtTableIfNoHave()-->>creat missed reminder table false");
    return ok;
}

namespace {

// Rows one insert statement carries; SQLite takes up to 500.
constexpr int kRowsPerInsert = 200;

// Event 7 due on 4 March 2025 at 08:30 gives "7 20250304083000". Both lookups build their keys
// here from stored and new values, so the date and time texts must have the table's form.
QString keptKey(int eventId, const QString &dueDate, const QString &dueTime)
{
    return QString::number(eventId) + QLatin1Char(' ') + dueDate + dueTime;
}

} // namespace

// Removes whole groups whose first alert is already stored as a head. Returns the number of alerts
// removed, or -1 when the read fails, in which case the groups are unchanged. Rows marked seen
// match as well, so alerts already opened are not listed again. A group without due alerts has no
// head to look up and stays.
int CMissedList::dropKept(QVector<Group> *groups)
{
    // A group kept at an earlier boot has its latest alert kept, at the head
    // of the group with its line: the heads alone are looked up.
    QStringList heads;
    for (const Group &g : qAsConst(*groups)) {
        if (!g.due.isEmpty())
            heads << CSqlStatement::fill(QStringLiteral("(%1, '%2', '%3')"),
                                         {QString::number(g.eventId), CEvtRecord::dateText(g.due.first().first),
                                          CEvtRecord::timeText(g.due.first().second)});
    }
    if (heads.isEmpty())
        return 0;
    if (m_db.read(QStringLiteral("select eventId, dueDate, dueTime from missedReminderTable"
                                 " where line <> '' and (eventId, dueDate, dueTime) in (values ")
                  + heads.join(QLatin1Char(',')) + QStringLiteral(");"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read missed reminders from db false");
        return -1;
    }
    if (m_db.rows() == 0)
        return 0;
    QSet<QString> known;
    for (int r = 1; r <= m_db.rows(); ++r)
        known.insert(keptKey(CEvtRecord::parseInt(m_db.cell(r, 0)), QString::fromLatin1(m_db.cell(r, 1)),
                             QString::fromLatin1(m_db.cell(r, 2))));
    // The difference includes alsoMissed: dropping a group with 3 due alerts and 4 further ones
    // returns 7.
    const int before = countOf(*groups);
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [&](const Group &g) {
                                     return !g.due.isEmpty()
                                            && known.contains(keptKey(g.eventId, CEvtRecord::dateText(g.due.first().first),
                                                                      CEvtRecord::timeText(g.due.first().second)));
                                 }),
                  groups->end());
    return before - countOf(*groups);
}

// Compares every alert instead of the heads, so a group that is partly stored loses just the
// stored part. The first alert left becomes the head when add writes the group. Returns the due
// alerts removed, without alsoMissed, or -1 when the read fails.
int CMissedList::dropKeptAlerts(QVector<Group> *groups)
{
    QStringList ids;
    for (const Group &g : qAsConst(*groups))
        ids << QString::number(g.eventId);
    if (ids.isEmpty())
        return 0;
    if (m_db.read(QStringLiteral("select eventId, dueDate, dueTime from missedReminderTable where eventId in (")
                  + ids.join(QLatin1Char(',')) + QStringLiteral(");"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read missed reminders from db false");
        return -1;
    }
    if (m_db.rows() == 0)
        return 0;
    QSet<QString> known;
    for (int r = 1; r <= m_db.rows(); ++r)
        known.insert(keptKey(CEvtRecord::parseInt(m_db.cell(r, 0)), QString::fromLatin1(m_db.cell(r, 1)),
                             QString::fromLatin1(m_db.cell(r, 2))));
    int dropped = 0;
    for (Group &g : *groups) {
        const int size = g.due.size();
        g.due.erase(std::remove_if(g.due.begin(), g.due.end(),
                                   [&](const QPair<QDate, QTime> &d) {
                                       return known.contains(keptKey(g.eventId, CEvtRecord::dateText(d.first),
                                                                     CEvtRecord::timeText(d.second)));
                                   }),
                    g.due.end());
        dropped += size - g.due.size();
    }
    // An emptied group stays while it still stands for further missed alerts.
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [](const Group &g) { return g.due.isEmpty() && g.alsoMissed <= 0; }),
                  groups->end());
    return dropped;
}

// Writes the rows in batches and stops at the first failure. Batches written before it remain
// unless a transaction held by the caller is rolled back.
bool CMissedList::add(const QVector<Group> &groups)
{
    QStringList values;
    auto flush = [&]() {
        // An insert with no values would be a syntax error, so an empty batch counts as success.
        // This also covers a call without groups.
        if (values.isEmpty())
            return true;
        const bool ok = m_db.write(QStringLiteral("insert into missedReminderTable"
                                                  " (eventId, title, dueDate, dueTime, line, alsoMissed, oneTime) values ")
                                   + values.join(QLatin1Char(',')) + QLatin1Char(';'))
                        == 0;
        values.clear();
        if (!ok)
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write missed reminder to db false");
        return ok;
    };
    for (const Group &g : groups) {
        for (int i = 0; i < g.due.size(); ++i) {
            // Line and alsoMissed are stored once for each group, otherwise lines would repeat and
            // count would add too much. With 3 due alerts and alsoMissed 4, the rows hold 0, 0 and
            // 4, and count gives 3 + 4 = 7. A single alert carries both.
            values << CSqlStatement::fill(QStringLiteral("(%1, %2, '%3', '%4', %5, %6, %7)"),
                                          {QString::number(g.eventId), CSqlStatement::quote(g.title),
                                           CEvtRecord::dateText(g.due.at(i).first),
                                           CEvtRecord::timeText(g.due.at(i).second),
                                           CSqlStatement::quote(i == 0 ? g.line : QString()),
                                           QString::number(i == g.due.size() - 1 ? qMax(0, g.alsoMissed) : 0),
                                           QString::number(g.oneTime ? 1 : 0)});
            if (values.size() == kRowsPerInsert && !flush())
                return false;
        }
    }
    // Writes the remainder: 450 rows go out as 200, 200 and 50.
    return flush();
}

int CMissedList::countOf(const QVector<Group> &groups)
{
    int n = 0;
    // A negative alsoMissed counts as 0, as it does when add stores it.
    for (const Group &g : groups)
        n += g.due.size() + qMax(0, g.alsoMissed);
    return n;
}

// A failed read gives 0, the same as an empty list.
int CMissedList::count()
{
    if (m_db.read(QStringLiteral("select count(*) + total(alsoMissed) from missedReminderTable where seen = 0;")) != 0
        || m_db.rows() < 1) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return 0;
    }
    // total() yields a floating-point number, so the cell can read "7.0", which an integer parse
    // would refuse. Unlike sum(), it gives 0.0 and not null when there are no rows.
    return QByteArray(m_db.cell(1, 0)).toDouble() > 0 ? int(QByteArray(m_db.cell(1, 0)).toDouble()) : 0;
}

// Lists the stored alerts in the order they were added. There can be fewer entries than count
// reports, because the alerts behind alsoMissed have no rows of their own.
QVector<CMissedList::Entry> CMissedList::entries()
{
    QVector<Entry> found;
    if (m_db.read(QStringLiteral("select eventId, title, dueDate, dueTime from missedReminderTable where seen = 0 order by id;"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return found;
    }
    found.reserve(m_db.rows());
    for (int r = 1; r <= m_db.rows(); ++r) {
        Entry e;
        e.eventId = CEvtRecord::parseInt(m_db.cell(r, 0));
        e.title = QString::fromUtf8(m_db.cell(r, 1));
        // A malformed date or time leaves due invalid, but the entry is still listed.
        e.due = CEvtRecord::parseDateTime(m_db.cell(r, 2), m_db.cell(r, 3));
        found.append(e);
    }
    return found;
}

// Only group heads have a line, so this gives at most one text for each stored group.
QStringList CMissedList::lines()
{
    QStringList found;
    if (m_db.read(QStringLiteral("select line from missedReminderTable where seen = 0 and line <> '' order by id;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedWhileOffList()-->>read missed reminders from db false");
        return found;
    }
    for (int r = 1; r <= m_db.rows(); ++r)
        found << QString::fromUtf8(m_db.cell(r, 0));
    return found;
}

bool CMissedList::clear()
{
    // Opened: out of the list, but a one-time event served because it was
    // missed still says so in its day list; the rest is let go.
    if (m_db.write(QStringLiteral(
            "update missedReminderTable set seen = 1 where seen = 0;"
            " delete from missedReminderTable where seen = 1 and eventId not in"
            " (select id from evtListTable where repeatSet = '0' and isTriggered = '1');"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::clearMissedWhileOff()-->>clear missed reminders in db false");
        return false;
    }
    return true;
}

// Does not filter on seen, so the keys remain after the list was cleared. A failed read gives an
// empty set, as if nothing had been missed.
QSet<QString> CMissedList::missedOneTimeKeys()
{
    QSet<QString> keys;
    if (m_db.read(QStringLiteral("select eventId, title, dueDate from missedReminderTable where oneTime = 1;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read missed reminders from db false");
        return keys;
    }
    for (int r = 1; r <= m_db.rows(); ++r)
        keys.insert(keyOf(CEvtRecord::parseInt(m_db.cell(r, 0)), QString::fromUtf8(m_db.cell(r, 1)),
                          QString::fromLatin1(m_db.cell(r, 2))));
    return keys;
}

// The title comes last, so a line break inside it cannot be taken for a separator before the date.
// An event renamed or given another day since then no longer matches its stored key.
QString CMissedList::keyOf(int eventId, const QString &title, const QString &dueDate)
{
    return QString::number(eventId) + QLatin1Char('\n') + dueDate + QLatin1Char('\n') + title;
}
