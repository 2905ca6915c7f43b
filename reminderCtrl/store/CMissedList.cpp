#include "CMissedList.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CEvtText.h"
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

bool CMissedList::create()
{
    auto createTable = [this]() {
        return m_db.write(QStringLiteral(
                   "create table if not exists missedReminderTable (id integer primary key,"
                   " eventId integer, title text, dueDate text, dueTime text, line text, alsoMissed integer,"
                   " oneTime integer, seen integer default 0, earlier text default '', alerts integer default 1);"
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
    ok = ok && schema.commit();
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtManage::creatEvtTableIfNoHave()-->>creat missed reminder table false");
    return ok;
}

namespace {

// Rows one insert statement carries; SQLite takes up to 500.
constexpr int kRowsPerInsert = 200;

// One stored alert: its day and time of day as the event table writes them.
QString alertText(const QPair<QDate, QTime> &due)
{
    return CEvtRecord::dateText(due.first) + CEvtRecord::timeText(due.second);
}

// An alert of an event as a number, yyyyMMddhhmmss, for the look-ups:
// as exact as the texts, without building one.
using AlertKey = QPair<int, qint64>;

qint64 alertNumber(const QDate &day, const QTime &time)
{
    int y = 0, m = 0, d = 0;
    day.getDate(&y, &m, &d);
    return ((qint64(y) * 100 + m) * 100 + d) * 1000000 + time.hour() * 10000 + time.minute() * 100 + time.second();
}

// The stored texts as the same number; -1 for anything else.
qint64 alertNumber(const char *text, int length)
{
    qint64 n = 0;
    for (int i = 0; i < length; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        n = n * 10 + (text[i] - '0');
    }
    return n;
}

qint64 storedAlert(const char *date, const char *time)
{
    if (!date || !time || std::strlen(date) != 8 || std::strlen(time) != 6)
        return -1;
    const qint64 d = alertNumber(date, 8), t = alertNumber(time, 6);
    return d < 0 || t < 0 ? -1 : d * 1000000 + t;
}

// The alerts after the head of a row, oldest last: "yyyyMMddhhmmss" each,
// separated by commas.
QStringList earlierAlerts(const char *text)
{
    return QString::fromLatin1(text).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

int CMissedList::dropKept(QVector<Group> *groups)
{
    QStringList ids;
    for (const Group &g : qAsConst(*groups))
        ids << QString::number(g.eventId);
    if (ids.isEmpty())
        return 0;
    if (m_db.read(QStringLiteral("select eventId, dueDate, dueTime, line <> '', earlier from missedReminderTable"
                                 " where eventId in (")
                  + ids.join(QLatin1Char(',')) + QStringLiteral(");"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read missed reminders from db false");
        return -1;
    }
    if (m_db.rows() == 0)
        return 0;
    // The heads of the groups kept (their latest alert, with the line); the
    // older alerts beside them are read only for the events still left.
    QSet<AlertKey> heads, alerts;
    QMultiHash<int, int> rowsOf;
    for (int r = 1; r <= m_db.rows(); ++r) {
        const int id = CEvtRecord::parseInt(m_db.cell(r, 0));
        const AlertKey head(id, storedAlert(m_db.cell(r, 1), m_db.cell(r, 2)));
        if (CEvtRecord::parseInt(m_db.cell(r, 3)) != 0)
            heads.insert(head);
        alerts.insert(head);
        rowsOf.insert(id, r);
    }
    const int before = countOf(*groups);
    // A group kept at an earlier boot goes whole: an alert shown late and
    // left unanswered stands for the same older ones at each boot.
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [&](const Group &g) {
                                     return !g.due.isEmpty()
                                            && heads.contains(AlertKey(g.eventId, alertNumber(g.due.first().first,
                                                                                              g.due.first().second)));
                                 }),
                  groups->end());
    // Of the others, the single alerts kept already, as when an unanswered
    // alert stood for some of the same older ones at an earlier boot.
    for (Group &g : *groups) {
        for (auto it = rowsOf.constFind(g.eventId); it != rowsOf.constEnd() && it.key() == g.eventId; ++it) {
            const char *text = m_db.cell(it.value(), 4);
            for (const char *at = text; at && *at;) {
                const char *end = std::strchr(at, ',');
                const int length = end ? int(end - at) : int(std::strlen(at));
                if (length == 14)
                    alerts.insert(AlertKey(g.eventId, alertNumber(at, 14)));
                at = end ? end + 1 : nullptr;
            }
        }
        g.due.erase(std::remove_if(g.due.begin(), g.due.end(),
                                   [&](const QPair<QDate, QTime> &d) {
                                       return alerts.contains(AlertKey(g.eventId, alertNumber(d.first, d.second)));
                                   }),
                    g.due.end());
    }
    groups->erase(std::remove_if(groups->begin(), groups->end(),
                                 [](const Group &g) { return g.due.isEmpty() && g.alsoMissed <= 0; }),
                  groups->end());
    return before - countOf(*groups);
}

bool CMissedList::add(const QVector<Group> &groups)
{
    QStringList values;
    auto flush = [&]() {
        if (values.isEmpty())
            return true;
        const bool ok = m_db.write(QStringLiteral("insert into missedReminderTable (eventId, title, dueDate, dueTime,"
                                                  " line, alsoMissed, oneTime, earlier, alerts) values ")
                                   + values.join(QLatin1Char(',')) + QLatin1Char(';'))
                        == 0;
        values.clear();
        if (!ok)
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write missed reminder to db false");
        return ok;
    };
    // One row a group: its latest alert in the due columns, the older ones
    // in one text beside them.
    for (const Group &g : groups) {
        if (g.due.isEmpty())
            continue;
        QStringList earlier;
        for (int i = 1; i < g.due.size(); ++i)
            earlier << alertText(g.due.at(i));
        values << QLatin1Char('(') + QString::number(g.eventId) + QLatin1Char(',') + CSqlStatement::quote(g.title)
                      + QStringLiteral(",'") + CEvtRecord::dateText(g.due.first().first) + QStringLiteral("','")
                      + CEvtRecord::timeText(g.due.first().second) + QStringLiteral("',")
                      + CSqlStatement::quote(g.line) + QLatin1Char(',') + QString::number(qMax(0, g.alsoMissed))
                      + QLatin1Char(',') + QLatin1Char(g.oneTime ? '1' : '0') + QStringLiteral(",'")
                      + earlier.join(QLatin1Char(',')) + QStringLiteral("',") + QString::number(g.due.size())
                      + QLatin1Char(')');
        if (values.size() == kRowsPerInsert && !flush())
            return false;
    }
    return flush();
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
    if (m_db.read(QStringLiteral("select eventId, title, dueDate, dueTime, earlier from missedReminderTable"
                                 " where seen = 0 order by id;"))
        != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return found;
    }
    found.reserve(m_db.rows());
    for (int r = 1; r <= m_db.rows(); ++r) {
        Entry e;
        e.eventId = CEvtRecord::parseInt(m_db.cell(r, 0));
        e.title = CEvtText::fromCell(m_db.cell(r, 1));
        e.due = CEvtRecord::parseDateTime(m_db.cell(r, 2), m_db.cell(r, 3));
        found.append(e);
        for (const QString &a : earlierAlerts(m_db.cell(r, 4))) {
            e.due = CEvtRecord::parseDateTime(a.left(8).toLatin1().constData(), a.mid(8).toLatin1().constData());
            found.append(e);
        }
    }
    return found;
}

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
    // missed still says so in its day list; the rest is let go. Both or
    // neither: the list is shown again rather than half cleared.
    CDbConnection::Transaction clearing(m_db);
    if (!clearing.begun()
        || m_db.write(QStringLiteral(
               "update missedReminderTable set seen = 1 where seen = 0;"
               " delete from missedReminderTable where seen = 1 and eventId not in"
               " (select id from evtListTable where repeatSet = '0' and isTriggered = '1');"))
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
