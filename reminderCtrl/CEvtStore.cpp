#include "CEvtStore.h"

#include "CEvent.h"
#include "CEvtRecord.h"
#include "ReminderLog.h"
#include "olk_db.h"

#include <QtGlobal>

namespace {

const char kDefaultDbPath[] = "/var/database/reminder.db";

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
    if (m_db.tableExists(CEvtRecord::kTable))
        return true;

    olk_db_column_t columns[CEvtRecord::ColumnCount];
    CEvtRecord::tableColumns(columns);
    if (m_db.createTable(CEvtRecord::kTable, columns, CEvtRecord::ColumnCount))
        return true;
    qCDebug(lcReminder, "CEvtManage::creatEvtTableIfNoHave()-->>creat db false");
    return false;
}

CEvent *CEvtStore::decode(char **result, int first) const
{
    return CEvtRecord::decode(result, first, m_owner);
}

QList<CEvent *> CEvtStore::eventsOfLastRead() const
{
    QList<CEvent *> events;
    const int rows = m_db.rows();
    events.reserve(rows);
    for (int r = 1; r <= rows; ++r)
        events.append(decode(m_db.result(), r * m_db.columns()));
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
