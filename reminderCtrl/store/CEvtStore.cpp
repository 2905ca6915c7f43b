#include "CEvtStore.h"

#include "CEvent.h"
#include "CEvtRecord.h"
#include "CRepeatRule.h"
#include "ReminderLog.h"
#include "SeriesChanges.h"
#include "olk_db.h"

#include <QtGlobal>

#include <algorithm>

namespace {

const char kDefaultDbPath[] = "/var/database/reminder.db";

// A second writer (a tool, the host's own second connection) holds the lock
// for milliseconds; a few seconds rides out even a slow flash write, and a
// page that waits that long is still better than an event that is lost.
int g_busyTimeoutMs = 3000;

} // namespace

CEvtStore::CEvtStore(QObject *owner)
    : m_owner(owner)
    , m_series(m_db)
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
    m_open = false;
    if (!m_db.open(path, g_busyTimeoutMs)) {
        qCDebug(lcReminder).noquote()
            << QStringLiteral("CEvtManage::creatEvtTableIfNoHave()-->>open db false: %1").arg(path);
        return false;
    }
    m_db.write(QStringLiteral("PRAGMA busy_timeout = %1;").arg(g_busyTimeoutMs));
    // Durability: write-ahead logging with synchronous=FULL syncs the log
    // once a commit, and a change that returned true survives a power cut.
    // The device keeps and copies one file: the connection moves the log
    // into it at close and the controller after each catch-up, so that the
    // file alone holds every change then. Where the log cannot be set up (a
    // read-only file) the rollback journal needs EXTRA for the same promise.
    const bool wal = m_db.read(QStringLiteral("PRAGMA journal_mode = WAL;")) == 0
                     && qstrcmp(m_db.cell(1, 0), "wal") == 0;
    m_db.write(wal ? QStringLiteral("PRAGMA synchronous = FULL;") : QStringLiteral("PRAGMA synchronous = EXTRA;"));
    m_laidTable = !m_db.tableExists(CEvtRecord::kTable);
    if (m_laidTable) {
        olk_db_column_t columns[CEvtRecord::ColumnCount];
        CEvtRecord::tableColumns(columns);
        if (!m_db.createTable(CEvtRecord::kTable, columns, CEvtRecord::ColumnCount)) {
            qCDebug(lcReminder, "CEvtManage::creatEvtTableIfNoHave()-->>creat db false");
            return false;
        }
    }
    // Without it the events still read as an earlier version reads them.
    m_series.createIfMissing(m_laidTable);
    m_open = true;
    return true;
}

bool CEvtStore::loadSeries()
{
    QHash<int, SeriesChanges> all;
    m_spanning.clear();
    const bool ok = m_series.readAll(&all, &m_spanning);
    // Rows kept beside series that could not be read no longer match them.
    if (!ok) {
        m_markRowsKept = false;
        m_seriesDataVersion = -1;
    }
    m_changes.clear();
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (!it.value().isEmpty())
            m_changes.insert(it.key(), QSharedPointer<const SeriesChanges>::create(it.value()));
    }
    return ok;
}

bool CEvtStore::loadSeriesUnlessCurrent()
{
    // In a transaction the version asked is the one the reads after it see.
    const qint64 version = m_db.inTransaction() ? m_db.dataVersion() : -1;
    if (version >= 0 && version == m_seriesDataVersion && m_db.changeCount() == m_seriesChangeCount)
        return true;
    const bool ok = loadSeries();
    m_seriesDataVersion = ok ? version : -1;
    m_seriesChangeCount = m_db.changeCount();
    return ok;
}

QSharedPointer<const SeriesChanges> CEvtStore::changesOf(int evtId) const
{
    return m_changes.value(evtId);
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
    CEvent *evt = CEvtRecord::decode(result, first, m_owner, columnOf);
    if (m_changes.isEmpty())
        return evt;
    QSharedPointer<const SeriesChanges> changes = m_changes.value(evt->getIndexOfEvtInDB());
    if (changes && changes->servedDay.isValid() && changes->servedTime.isValid()
        && changes->servedDay == evt->getTriggeredDateOfRepeatEvt())
        evt->setServedUpTo(changes->servedDay, changes->servedTime);
    evt->setSeriesChanges(std::move(changes));
    return evt;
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

void CEvtStore::keepMarkRows(QVector<CMonthMarks::Row> rows, quint64 changeCount, qint64 dataVersion)
{
    m_markRows = std::move(rows);
    m_markRowsChangeCount = changeCount;
    m_markRowsDataVersion = dataVersion;
    m_markRowsKept = dataVersion >= 0;
}

const QVector<CMonthMarks::Row> *CEvtStore::currentMarkRows()
{
    if (m_markRowsKept
        && (m_db.changeCount() != m_markRowsChangeCount || m_db.dataVersion() != m_markRowsDataVersion)) {
        m_markRowsKept = false;
        m_markRows.clear();
    }
    return m_markRowsKept ? &m_markRows : nullptr;
}

void CEvtStore::keepMarkRowsOver(quint64 before)
{
    if (m_markRowsKept && m_markRowsChangeCount == before)
        m_markRowsChangeCount = m_db.changeCount();
}

void CEvtStore::clearList(QList<QObject *> &list)
{
    qDeleteAll(list);
    list.clear();
}

CEvent *CEvtStore::duplicate(CEvent &evt)
{
    auto *copy = new CEvent(evt.parent());
    copy->setIndexOfEvtInDB(evt.getIndexOfEvtInDB());
    copy->setEvtTitle(evt.getEvtTitle());
    copy->setEvtContent(evt.getEvtContent());
    copy->setRemindMoment(evt.remindDate(), evt.remindTime());
    copy->setStartMoment(evt.startDate(), evt.startTime());
    copy->setEndMoment(evt.endDate(), evt.endTime());
    copy->setRemindAgainMoment(evt.againDate(), evt.againTime());
    copy->setIsTriggered(evt.getIsTriggered());
    copy->setIsOverdue(evt.getIsOverdue());
    copy->setAlartMinsBeforeEvt(evt.getAlartMinsBeforeEvt());
    copy->setRepeatSet(evt.getRepeatSet());
    copy->setEventType(evt.getEventType());
    copy->setServedUpTo(evt.getTriggeredDateOfRepeatEvt(), evt.servedTimeOfRepeatEvt());
    copy->setSeriesChanges(evt.seriesChanges());
    copy->setOriginalOccurrence(evt.originalOccurrenceSet());
    copy->setStartDateOfRepeatEvtBy(evt.getStartDateOfRepeatEvt());
    return copy;
}

CEvent *CEvtStore::entryAt(const QList<QObject *> &list, int index)
{
    return index >= 0 && index < list.size() ? qobject_cast<CEvent *>(list.at(index)) : nullptr;
}

bool CEvtStore::isSpecial(const CEvent &evt) const
{
    if (m_changes.contains(evt.getIndexOfEvtInDB()) || m_spanning.contains(evt.getIndexOfEvtInDB()))
        return true;
    const QDateTime start = evt.getStartDateTime(), end = evt.getEndDateTime();
    return start.isValid() && end.isValid() && end.date() > start.date();
}

bool CEvtStore::isSpecialRow(int row) const
{
    const int id = CEvtRecord::parseInt(m_db.cell(row, CEvtRecord::Id));
    if (m_changes.contains(id) || m_spanning.contains(id))
        return true;
    const QDate start = CEvtRecord::parseDate(m_db.cell(row, CEvtRecord::StartDate));
    const QDate end = CEvtRecord::parseDate(m_db.cell(row, CEvtRecord::EndDate));
    return start.isValid() && end.isValid() && end > start;
}

QList<CEvent *> CEvtStore::readSpecialEvents(const char *failed)
{
    // Nothing special was stored at the last load: no read.
    if (m_changes.isEmpty() && m_spanning.isEmpty())
        return {};
    // The load named them all: read by row id, not by a scan.
    QStringList ids;
    for (auto it = m_changes.cbegin(); it != m_changes.cend(); ++it)
        ids << QString::number(it.key());
    for (const int id : m_spanning) {
        if (!m_changes.contains(id))
            ids << QString::number(id);
    }
    const QString sql = QStringLiteral("select * from evtListTable where id in (") + ids.join(QLatin1Char(','))
                        + QStringLiteral(") order by startTime;");
    if (m_db.read(sql) != 0) {
        qCDebug(lcReminder, "%s", failed);
        return {};
    }
    QList<CEvent *> events = eventsOfLastRead();
    // A row whose dates are no dates has nothing to span.
    for (auto it = events.begin(); it != events.end();) {
        if (isSpecial(**it)) {
            ++it;
        } else {
            delete *it;
            it = events.erase(it);
        }
    }
    return events;
}

QList<CEvtStore::Ended> CEvtStore::endedSeries(const char *failed)
{
    QList<Ended> ended;
    bool any = false;
    for (auto it = m_changes.cbegin(); it != m_changes.cend() && !any; ++it)
        any = it.value()->hasEnd();
    if (!any)
        return ended;
    for (CEvent *evt : readSpecialEvents(failed)) {
        const CRepeatRule rule = CRepeatRule::of(*evt);
        if (evt->getRepeatSet() != CEvent::EVERY_NEVER && rule.lastDay().isValid()) {
            const QDate last = rule.lastDayUntil(QDate(9999, 12, 31));
            // A series whose every occurrence is skipped ended before it began.
            ended.append({evt->getIndexOfEvtInDB(),
                          last.isValid() ? last.addDays(rule.spanDays()) : evt->getStartDateTime().date()});
        }
        delete evt;
    }
    std::sort(ended.begin(), ended.end(), [](const Ended &a, const Ended &b) { return a.lastDay < b.lastDay; });
    return ended;
}
