#include "CEvtStore.h"

#include "CEvent.h"
#include "CEvtRecord.h"
#include "ReminderLog.h"
#include "olk_db.h"

#include <QtGlobal>

namespace {

const char kDefaultDbPath[] = "/var/database/reminder.db";

// A second writer (a tool, the host's own second connection) holds the lock
// for milliseconds; a few seconds rides out even a slow flash write, and a
// page that waits that long is still better than an event that is lost.
int g_busyTimeoutMs = 3000;

} // namespace

CEvtStore::CEvtStore(QObject *owner)
    : m_owner(owner)
{
}

QString CEvtStore::databasePath()
{
    const QString fromEnv = qEnvironmentVariable("REMINDER_DB_PATH");
    return fromEnv.isEmpty() ? QString::fromLatin1(kDefaultDbPath) : fromEnv;
}

bool CEvtStore::openAndCreateTable()
{
    const QString path = databasePath();
    if (!m_db.open(path)) {
        qCDebug(lcReminder).noquote()
            << QStringLiteral("CEvtManage::creatEvtTableIfNoHave()-->>open db false: %1").arg(path);
        return false;
    }
    m_db.write(QStringLiteral("PRAGMA busy_timeout = %1;").arg(g_busyTimeoutMs));
    // Durability: the rollback journal with synchronous=EXTRA, so that a
    // change that returned true survives a power cut (FULL leaves the
    // journal's deletion unsynced, and the next boot may roll it back). WAL
    // with FULL would be as safe and faster to write, but it keeps committed
    // changes in reminder.db-wal beside the file until a checkpoint: the
    // device keeps and copies one file, and a second reader then needs write
    // access to the folder for the -shm file. One file that always holds
    // everything is worth the slower commit of a few writes a day.
    m_db.write(QStringLiteral("PRAGMA synchronous = EXTRA;"));
    if (m_db.tableExists(CEvtRecord::kTable))
        return true;

    olk_db_column_t columns[CEvtRecord::ColumnCount];
    CEvtRecord::tableColumns(columns);
    if (m_db.createTable(CEvtRecord::kTable, columns, CEvtRecord::ColumnCount))
        return true;
    qCDebug(lcReminder, "CEvtManage::creatEvtTableIfNoHave()-->>creat db false");
    return false;
}

int CEvtStore::busyTimeoutMs()
{
    return g_busyTimeoutMs;
}

void CEvtStore::setBusyTimeoutMs(int ms)
{
    g_busyTimeoutMs = qMax(0, ms);
}

CEvent *CEvtStore::decode(char **result, int first, const signed char *columnOf) const
{
    return CEvtRecord::decode(result, first, m_owner, columnOf);
}

QList<CEvent *> CEvtStore::eventsOfLastRead(const signed char *columnOf) const
{
    QList<CEvent *> events;
    const int rows = m_db.rows();
    events.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        events.append(decode(m_db.result(), r * m_db.columns(), columnOf));
    return events;
}

void CEvtStore::clearList(QList<QObject *> &list)
{
    qDeleteAll(list);
    list.clear();
}

CEvent *CEvtStore::entryAt(const QList<QObject *> &list, int index)
{
    return index >= 0 && index < list.size() ? qobject_cast<CEvent *>(list.at(index)) : nullptr;
}
