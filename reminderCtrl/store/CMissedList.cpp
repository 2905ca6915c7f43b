#include "CMissedList.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CEvtText.h"
#include "CMissedPack.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

#include <QMultiHash>

#include <algorithm>
#include <cstring>

const char CMissedList::kTable[] = "missedReminderTable";

CMissedList::CMissedList(CDbConnection &db)
    : m_db(db)
{
}

bool CMissedList::create(bool newFile)
{
    // The table as it should be answers the summary's read: nothing to lay.
    // A new file has none to read (the read would only log its absence).
    m_hasCreated = !newFile && readSummary(&m_created);
    if (m_hasCreated)
        return true;
    auto createTable = [this]() {
        return m_db.write(QStringLiteral(
                   "create table if not exists missedReminderTable (id integer primary key,"
                   " eventId integer, title text, dueDate text, dueTime text, line text, alsoMissed integer,"
                   " oneTime integer, seen integer default 0, earlier text default '', alerts integer default 1,"
                   " pack text default '');"
                   // A pass looks up the events it found missed.
                   " create index if not exists missedReminderEvents on missedReminderTable (eventId);"))
               == 0;
    };
    // The table and its index, or the table dropped and laid anew: never
    // half of it.
    CDbConnection::Transaction schema(m_db);
    bool ok = schema.begun() && createTable();
    // A table from before the alerts of one event shared a row: nothing of
    // it was ever released, so it is laid anew rather than converted.
    if (ok && m_db.read(QStringLiteral("select earlier, alerts from missedReminderTable limit 0;")) != 0)
        ok = m_db.write(QStringLiteral("drop table missedReminderTable;")) == 0 && createTable();
    // One from before the groups of a pass shared a row gains the column;
    // its rows stay and read as they did.
    if (ok && m_db.read(QStringLiteral("select pack from missedReminderTable limit 0;")) != 0)
        ok = m_db.write(QStringLiteral("alter table missedReminderTable add column pack text default '';")) == 0;
    ok = ok && schema.commit();
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtManage::creatEvtTableIfNoHave()-->>creat missed reminder table false");
    return ok;
}

namespace {

// Rows one insert statement carries; SQLite takes up to 500.
constexpr int kRowsPerInsert = 200;

// An alert of an event, for the look-ups.
using AlertKey = QPair<int, qint64>;

// The stored texts of a row's head as CMissedPack::alertNumber; -1 for
// anything else.
qint64 storedAlert(const char *date, const char *time)
{
    if (!date || !time || std::strlen(date) != 8 || std::strlen(time) != 6)
        return -1;
    char both[14];
    std::memcpy(both, date, 8);
    std::memcpy(both + 8, time, 6);
    return CMissedPack::alertNumber(both, 14);
}

// The alerts after the head of a row, oldest last: "yyyyMMddhhmmss" each,
// separated by commas; calls f(text, length) for each.
template <typename F>
void forEachAlert(const char *text, F f)
{
    for (const char *at = text; at && *at;) {
        const char *end = std::strchr(at, ',');
        const int length = end ? int(end - at) : int(std::strlen(at));
        f(at, length);
        at = end ? end + 1 : nullptr;
    }
}

} // namespace

int CMissedList::dropKept(QVector<Group> *groups)
{
    QSet<int> wanted;
    for (const Group &g : qAsConst(*groups))
        wanted.insert(g.eventId);
    if (wanted.isEmpty())
        return 0;
    // The whole list: it holds a row a boot and one a one-time event until
    // it is opened, and a statement naming hundreds of events costs more.
    if (m_db.read(QStringLiteral("select eventId, dueDate, dueTime, line <> '', earlier, pack from missedReminderTable;"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read missed reminders from db false");
        return -1;
    }
    if (m_db.rows() == 0)
        return 0;
    const int before = countOf(*groups);
    // At most boots every group found was kept whole at an earlier one: the
    // heads alone say so, without building the texts and alerts kept.
    if (allKeptWhole(*groups, wanted)) {
        groups->clear();
        return before;
    }
    // The heads of the groups kept (their latest alert, with the line) and
    // every alert kept of the events looked for.
    QSet<AlertKey> heads, alerts;
    for (int r = 1; r <= m_db.rows(); ++r) {
        const char *pack = m_db.cell(r, 5);
        if (pack && *pack) {
            for (const CMissedPack::Group &g : CMissedPack::read(pack)) {
                if (!wanted.contains(g.eventId))
                    continue;
                for (int i = 0; i < g.alerts.size(); ++i) {
                    if (i == 0 && !g.line.isEmpty())
                        heads.insert(AlertKey(g.eventId, g.alerts.at(i)));
                    alerts.insert(AlertKey(g.eventId, g.alerts.at(i)));
                }
            }
            continue;
        }
        const int id = CEvtRecord::parseInt(m_db.cell(r, 0));
        if (!wanted.contains(id))
            continue;
        const AlertKey head(id, storedAlert(m_db.cell(r, 1), m_db.cell(r, 2)));
        if (CEvtRecord::parseInt(m_db.cell(r, 3)) != 0)
            heads.insert(head);
        alerts.insert(head);
        forEachAlert(m_db.cell(r, 4), [&](const char *at, int length) {
            if (length == 14)
                alerts.insert(AlertKey(id, CMissedPack::alertNumber(at, 14)));
        });
    }
    // A group kept at an earlier boot goes whole: an alert shown late and
    // left unanswered stands for the same older ones at each boot.
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [&](const Group &g) {
                                     return !g.due.isEmpty()
                                            && heads.contains(AlertKey(g.eventId, CMissedPack::alertNumber(g.due.first().first,
                                                                                              g.due.first().second)));
                                 }),
                  groups->end());
    // Of the others, the single alerts kept already, as when an unanswered
    // alert stood for some of the same older ones at an earlier boot.
    for (Group &g : *groups) {
        g.due.erase(std::remove_if(g.due.begin(), g.due.end(),
                                   [&](const QPair<QDate, QTime> &d) {
                                       return alerts.contains(AlertKey(g.eventId, CMissedPack::alertNumber(d.first, d.second)));
                                   }),
                    g.due.end());
    }
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [](const Group &g) { return g.due.isEmpty() && g.alsoMissed <= 0; }),
                  groups->end());
    return before - countOf(*groups);
}

bool CMissedList::allKeptWhole(const QVector<Group> &groups, const QSet<int> &wanted)
{
    // The same heads as dropKept's full read takes, from the rows just read.
    QSet<AlertKey> heads;
    for (int r = 1; r <= m_db.rows(); ++r) {
        const char *pack = m_db.cell(r, 5);
        if (pack && *pack) {
            if (!CMissedPack::forEachHead(pack, [&](int eventId, qint64 alert) {
                    if (wanted.contains(eventId))
                        heads.insert(AlertKey(eventId, alert));
                }))
                return false;
            continue;
        }
        const int id = CEvtRecord::parseInt(m_db.cell(r, 0));
        if (wanted.contains(id) && CEvtRecord::parseInt(m_db.cell(r, 3)) != 0)
            heads.insert(AlertKey(id, storedAlert(m_db.cell(r, 1), m_db.cell(r, 2))));
    }
    return std::all_of(groups.cbegin(), groups.cend(), [&](const Group &g) {
        return !g.due.isEmpty()
               && heads.contains(AlertKey(g.eventId, CMissedPack::alertNumber(g.due.first().first, g.due.first().second)));
    });
}

bool CMissedList::add(const QVector<Group> &groups)
{
    if (groups.isEmpty())
        return true;
    QStringList values;
    auto flush = [&]() {
        if (values.isEmpty())
            return true;
        const bool ok = m_db.write(QStringLiteral("insert into missedReminderTable (eventId, title, dueDate, dueTime,"
                                                  " line, alsoMissed, oneTime, earlier, alerts, pack) values ")
                                   + values.join(QLatin1Char(',')) + QLatin1Char(';'))
                        == 0;
        values.clear();
        if (!ok)
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write missed reminder to db false");
        return ok;
    };
    // The groups of one event a row each: the one-time ones (told apart by
    // their row when the list is opened) and any whose alert has no stored
    // text; a run of the others shares one packed row.
    auto ownRow = [](const Group &g) { return g.oneTime || !CMissedPack::canHold(g.due); };
    QString pack;
    pack.reserve(groups.size() * 96);
    int packAlerts = 0;
    qint64 packAlso = 0;
    auto closePack = [&]() {
        if (pack.isEmpty())
            return true;
        values << QStringLiteral("(0,'','','','',") + QString::number(packAlso) + QStringLiteral(",0,'',")
                      + QString::number(packAlerts) + QLatin1Char(',') + CSqlStatement::quote(pack)
                      + QLatin1Char(')');
        pack.clear();
        packAlerts = 0;
        packAlso = 0;
        return values.size() < kRowsPerInsert || flush();
    };
    for (const Group &g : groups) {
        if (g.due.isEmpty())
            continue;
        if (!ownRow(g)) {
            CMissedPack::append(&pack, g.eventId, g.alsoMissed, g.due, g.title, g.line);
            packAlerts += g.due.size();
            packAlso += qMax(0, g.alsoMissed);
            continue;
        }
        if (!closePack())
            return false;
        // One row a group: its latest alert in the due columns, the older
        // ones in one text beside them.
        QStringList earlier;
        for (int i = 1; i < g.due.size(); ++i)
            earlier << CEvtRecord::dateText(g.due.at(i).first) + CEvtRecord::timeText(g.due.at(i).second);
        values << QLatin1Char('(') + QString::number(g.eventId) + QLatin1Char(',') + CSqlStatement::quote(g.title)
                      + QStringLiteral(",'") + CEvtRecord::dateText(g.due.first().first) + QStringLiteral("','")
                      + CEvtRecord::timeText(g.due.first().second) + QStringLiteral("',")
                      + CSqlStatement::quote(g.line) + QLatin1Char(',') + QString::number(qMax(0, g.alsoMissed))
                      + QLatin1Char(',') + QLatin1Char(g.oneTime ? '1' : '0') + QStringLiteral(",'")
                      + earlier.join(QLatin1Char(',')) + QStringLiteral("',") + QString::number(g.due.size())
                      + QStringLiteral(",'')");
        if (values.size() == kRowsPerInsert && !flush())
            return false;
    }
    return closePack() && flush();
}

int CMissedList::countOf(const QVector<Group> &groups)
{
    int n = 0;
    for (const Group &g : groups)
        n += g.due.size() + qMax(0, g.alsoMissed);
    return n;
}

int CMissedList::count()
{
    if (m_db.read(QStringLiteral("select total(alerts) + total(alsoMissed) from missedReminderTable where seen = 0;")) != 0
        || m_db.rows() < 1) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return 0;
    }
    return QByteArray(m_db.cell(1, 0)).toDouble() > 0 ? int(QByteArray(m_db.cell(1, 0)).toDouble()) : 0;
}

QVector<CMissedList::Entry> CMissedList::entries()
{
    QVector<Entry> found;
    if (m_db.read(QStringLiteral("select eventId, title, dueDate, dueTime, earlier, pack from missedReminderTable"
                                 " where seen = 0 order by id;"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return found;
    }
    found.reserve(m_db.rows());
    for (int r = 1; r <= m_db.rows(); ++r) {
        const char *pack = m_db.cell(r, 5);
        if (pack && *pack) {
            for (const CMissedPack::Group &g : CMissedPack::read(pack)) {
                Entry e;
                e.eventId = g.eventId;
                e.title = g.title;
                for (const qint64 a : g.alerts) {
                    e.due = CMissedPack::momentOf(a);
                    found.append(e);
                }
            }
            continue;
        }
        Entry e;
        e.eventId = CEvtRecord::parseInt(m_db.cell(r, 0));
        e.title = CEvtText::fromCell(m_db.cell(r, 1));
        e.due = CEvtRecord::parseDateTime(m_db.cell(r, 2), m_db.cell(r, 3));
        found.append(e);
        forEachAlert(m_db.cell(r, 4), [&](const char *at, int length) {
            if (length == 0)
                return;
            const QByteArray a(at, length);
            e.due = CEvtRecord::parseDateTime(a.left(8).constData(), a.mid(8).constData());
            found.append(e);
        });
    }
    return found;
}

QStringList CMissedList::lines()
{
    QStringList found;
    if (m_db.read(QStringLiteral("select line, pack from missedReminderTable where seen = 0 and (line <> '' or pack <> '')"
                                 " order by id;"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedWhileOffList()-->>read missed reminders from db false");
        return found;
    }
    for (int r = 1; r <= m_db.rows(); ++r) {
        const char *pack = m_db.cell(r, 1);
        if (pack && *pack) {
            for (const CMissedPack::Group &g : CMissedPack::read(pack)) {
                if (!g.line.isEmpty())
                    found << g.line;
            }
            continue;
        }
        found << QString::fromUtf8(m_db.cell(r, 0));
    }
    return found;
}

bool CMissedList::clear()
{
    // Opened: out of the list, but a one-time event served because it was
    // missed still says so in its day list; the rest is let go. Both or
    // neither: the list is shown again rather than half cleared.
    CDbConnection::Transaction clearing(m_db);
    if (!clearing.begun()
        || m_db.write(QStringLiteral(
               "update missedReminderTable set seen = 1 where seen = 0;"
               " delete from missedReminderTable where seen = 1 and (pack <> '' or eventId not in"
               " (select id from evtListTable where repeatSet = '0' and isTriggered = '1'));"))
               != 0
        || !clearing.commit()) {
        qCDebug(lcReminder, "%s", "CEvtManage::clearMissedWhileOff()-->>clear missed reminders in db false");
        return false;
    }
    return true;
}

QSet<QString> CMissedList::missedOneTimeKeys()
{
    QSet<QString> keys;
    if (m_db.read(QStringLiteral("select eventId, title, dueDate from missedReminderTable where oneTime = 1;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read missed reminders from db false");
        return keys;
    }
    for (int r = 1; r <= m_db.rows(); ++r)
        keys.insert(keyOf(CEvtRecord::parseInt(m_db.cell(r, 0)), CEvtText::fromCell(m_db.cell(r, 1)),
                          QString::fromLatin1(m_db.cell(r, 2))));
    return keys;
}

QString CMissedList::keyOf(int eventId, const QString &title, const QString &dueDate)
{
    return QString::number(eventId) + QLatin1Char('\n') + dueDate + QLatin1Char('\n') + title;
}

bool CMissedList::readSummary(Summary *into)
{
    *into = Summary();
    // The first row the count of the list, then the one-time keys; it reads
    // the newest column too, so that it fails on a table of an older layout.
    if (m_db.read(QStringLiteral("select 0, null, null, total(alerts) + total(alsoMissed), count(pack)"
                                 " from missedReminderTable where seen = 0"
                                 " union all select 1, eventId, title, dueDate, null from missedReminderTable"
                                 " where oneTime = 1;"))
            != 0
        || m_db.rows() < 1)
        return false;
    for (int r = 1; r <= m_db.rows(); ++r) {
        if (std::strcmp(m_db.cell(r, 0), "0") == 0) {
            const double total = QByteArray(m_db.cell(r, 3)).toDouble();
            into->count = total > 0 ? int(total) : 0;
            continue;
        }
        into->oneTimeKeys.insert(keyOf(CEvtRecord::parseInt(m_db.cell(r, 1)), CEvtText::fromCell(m_db.cell(r, 2)),
                                       QString::fromLatin1(m_db.cell(r, 3))));
    }
    into->ok = true;
    return true;
}

CMissedList::Summary CMissedList::summary()
{
    if (m_hasCreated) {
        m_hasCreated = false;
        return std::move(m_created);
    }
    Summary s;
    if (!readSummary(&s))
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
    return s;
}
