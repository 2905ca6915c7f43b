#include "CMissedList.h"

#include "CDbConnection.h"
#include "CEvtRecord.h"
#include "CSqlStatement.h"
#include "ReminderLog.h"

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

bool CMissedList::add(const Entry &entry, const QString &line, int alsoMissed)
{
    const QString statement = CSqlStatement::fill(
        QStringLiteral("insert or ignore into missedReminderTable (eventId, title, dueDate, dueTime, line, alsoMissed)"
                       " values (%1, %2, '%3', '%4', %5, %6);"),
        {QString::number(entry.eventId), CSqlStatement::quote(entry.title), CEvtRecord::dateText(entry.due.date()),
         CEvtRecord::timeText(entry.due.time()), CSqlStatement::quote(line), QString::number(qMax(0, alsoMissed))});
    if (m_db.write(statement) != 0) {
        qCDebug(lcReminder, "%s", "CEvtManage::catchUpMissedReminders()-->>write missed reminder to db false");
        return false;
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
