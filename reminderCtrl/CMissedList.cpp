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
    const bool ok = m_db.write(QStringLiteral(
                        "create table if not exists missedReminderTable (id integer primary key autoincrement,"
                        " eventId integer, title text, dueDate text, dueTime text, line text, alsoMissed integer,"
                        " seen integer default 0, unique (eventId, dueDate, dueTime));"))
                    == 0;
    if (!ok)
        qCDebug(lcReminder, "%s", "CEvtManage::creatEvtTableIfNoHave()-->>creat missed reminder table false");
    return ok;
}

namespace {

// Rows one insert statement carries; SQLite takes up to 500.
constexpr int kRowsPerInsert = 200;

QString keptKey(int eventId, const QString &dueDate, const QString &dueTime)
{
    return QString::number(eventId) + QLatin1Char(' ') + dueDate + dueTime;
}

} // namespace

int CMissedList::dropKept(QVector<Kept> *kept)
{
    if (m_db.read(QStringLiteral("select eventId, dueDate, dueTime from missedReminderTable;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>read missed reminders from db false");
        return -1;
    }
    if (m_db.rows() == 0)
        return 0;
    QSet<QString> known;
    known.reserve(m_db.rows());
    for (int r = 1; r <= m_db.rows(); ++r)
        known.insert(keptKey(CEvtRecord::parseInt(m_db.cell(r, 0)), QString::fromLatin1(m_db.cell(r, 1)),
                             QString::fromLatin1(m_db.cell(r, 2))));
    const int before = kept->size();
    kept->erase(std::remove_if(kept->begin(), kept->end(),
                               [&](const Kept &k) {
                                   return known.contains(keptKey(k.entry.eventId,
                                                                 CEvtRecord::dateText(k.entry.due.date()),
                                                                 CEvtRecord::timeText(k.entry.due.time())));
                               }),
                kept->end());
    return before - kept->size();
}

bool CMissedList::add(const QVector<Kept> &kept)
{
    for (int first = 0; first < kept.size(); first += kRowsPerInsert) {
        QStringList values;
        for (int i = first; i < qMin(kept.size(), first + kRowsPerInsert); ++i) {
            const Kept &k = kept.at(i);
            values << CSqlStatement::fill(QStringLiteral("(%1, %2, '%3', '%4', %5, %6)"),
                                          {QString::number(k.entry.eventId), CSqlStatement::quote(k.entry.title),
                                           CEvtRecord::dateText(k.entry.due.date()),
                                           CEvtRecord::timeText(k.entry.due.time()), CSqlStatement::quote(k.line),
                                           QString::number(qMax(0, k.alsoMissed))});
        }
        if (m_db.write(QStringLiteral("insert or ignore into missedReminderTable"
                                      " (eventId, title, dueDate, dueTime, line, alsoMissed) values ")
                       + values.join(QLatin1Char(',')) + QLatin1Char(';'))
            != 0) {
            qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write missed reminder to db false");
            return false;
        }
    }
    return true;
}

int CMissedList::count()
{
    if (m_db.read(QStringLiteral("select count(*) + total(alsoMissed) from missedReminderTable where seen = 0;")) != 0
        || m_db.rows() < 1) {
        qCDebug(lcReminder, "%s", "CEvtManage::getMissedReminders()-->>read missed reminders from db false");
        return 0;
    }
    return QByteArray(m_db.cell(1, 0)).toDouble() > 0 ? int(QByteArray(m_db.cell(1, 0)).toDouble()) : 0;
}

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
        e.due = CEvtRecord::parseDateTime(m_db.cell(r, 2), m_db.cell(r, 3));
        found.append(e);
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

QSet<QString> CMissedList::missedOneTimeKeys()
{
    QSet<QString> keys;
    if (m_db.read(QStringLiteral("select eventId, title, dueDate from missedReminderTable;")) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::GetEvtListOfSelectedDateFromDB()-->>read missed reminders from db false");
        return keys;
    }
    for (int r = 1; r <= m_db.rows(); ++r)
        keys.insert(keyOf(CEvtRecord::parseInt(m_db.cell(r, 0)), QString::fromUtf8(m_db.cell(r, 1)),
                          QString::fromLatin1(m_db.cell(r, 2))));
    return keys;
}

QString CMissedList::keyOf(int eventId, const QString &title, const QString &dueDate)
{
    return QString::number(eventId) + QLatin1Char('\n') + dueDate + QLatin1Char('\n') + title;
}
