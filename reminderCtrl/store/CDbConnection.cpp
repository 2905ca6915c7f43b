#include "CDbConnection.h"

#include "olk_db.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace {

// What SQLite answers while another connection holds the file.
constexpr int kBusy = 5;
constexpr int kLocked = 6;

} // namespace

CDbConnection::~CDbConnection()
{
    close();
}

bool CDbConnection::open(const QString &path, int waitMs)
{
    close();
    ++m_changeCount;
    olk_db_new(&m_db, QFile::encodeName(path).constData());
    // The platform's open waits for a lock only briefly: a writer that holds
    // the file a little longer would fail the start of the whole program.
    QElapsedTimer waited;
    waited.start();
    int code = olk_open_db(m_db);
    while ((code == kBusy || code == kLocked) && waited.elapsed() < waitMs) {
        QThread::msleep(10);
        code = olk_open_db(m_db);
    }
    return note(QStringLiteral("open ") + path, code) == 0;
}

void CDbConnection::close()
{
    m_inTransaction = false;
    if (!m_db)
        return;
    ++m_changeCount;
    checkpoint();
    olk_close_db(m_db);
    olk_db_release(m_db);
    m_db = nullptr;
}

bool CDbConnection::tableExists(const char *table)
{
    unsigned char exist = 0;
    olk_is_db_table_exist(m_db, nullptr, table, &exist);
    return exist != 0;
}

bool CDbConnection::createTable(const char *table, const olk_db_column_t *columns, int count)
{
    ++m_changeCount;
    return note(QStringLiteral("create table ") + QLatin1String(table),
                olk_create_db_table(m_db, table, columns, count))
           == 0;
}

int CDbConnection::read(const QString &statement)
{
    const int code = olk_read_from_db(m_db, statement.toUtf8().constData());
    return code == 0 ? 0 : note(statement, code);
}

int CDbConnection::write(const QString &statement)
{
    ++m_changeCount;
    const int code = olk_write_to_db(m_db, statement.toUtf8().constData());
    return code == 0 ? 0 : note(statement, code);
}

bool CDbConnection::begin()
{
    // IMMEDIATE takes the write lock now, so that what is read inside the
    // transaction still holds when its writes land.
    m_inTransaction = write(QStringLiteral("BEGIN IMMEDIATE;")) == 0;
    return m_inTransaction;
}

bool CDbConnection::commit()
{
    const bool ok = write(QStringLiteral("COMMIT;")) == 0;
    m_inTransaction = !ok;
    return ok;
}

void CDbConnection::rollback()
{
    // Fails harmlessly when a failed statement has already ended it, and
    // so leaves the failure that ended it on record.
    ++m_changeCount;
    olk_write_to_db(m_db, "ROLLBACK;");
    m_inTransaction = false;
}

CDbConnection::Snapshot::Snapshot(CDbConnection &db)
    : m_db(db)
{
    if (m_db.m_db && !m_db.m_inTransaction && olk_write_to_db(m_db.m_db, "BEGIN;") == 0) {
        m_db.m_inTransaction = true;
        m_owns = true;
    }
}

CDbConnection::Snapshot::~Snapshot()
{
    if (!m_owns)
        return;
    // Only reads ran: a failed end leaves nothing to undo but the lock.
    if (olk_write_to_db(m_db.m_db, "COMMIT;") != 0)
        olk_write_to_db(m_db.m_db, "ROLLBACK;");
    m_db.m_inTransaction = false;
}

CDbConnection::Transaction::Transaction(CDbConnection &db)
    : m_db(db)
    , m_owns(!db.inTransaction())
{
    m_begun = !m_owns || m_db.begin();
}

CDbConnection::Transaction::~Transaction()
{
    rollback();
}

bool CDbConnection::Transaction::commit()
{
    if (!m_begun)
        return false;
    m_begun = false;
    if (!m_owns || m_db.commit())
        return true;
    m_db.rollback();
    return false;
}

void CDbConnection::Transaction::rollback()
{
    if (m_begun && m_owns)
        m_db.rollback();
    m_begun = false;
}

bool CDbConnection::writeChanging(const QString &statement)
{
    return write(statement) == 0 && changedRows() > 0;
}

int CDbConnection::changedRows()
{
    if (read(QStringLiteral("select changes();")) != 0 || rows() < 1)
        return -1;
    bool ok = false;
    const int n = QByteArray(cell(1, 0)).toInt(&ok);
    return ok ? n : -1;
}

qint64 CDbConnection::dataVersion()
{
    if (!m_db || read(QStringLiteral("PRAGMA data_version;")) != 0 || rows() < 1)
        return -1;
    bool ok = false;
    const qint64 v = QByteArray(cell(1, 0)).toLongLong(&ok);
    return ok ? v : -1;
}

bool CDbConnection::checkpoint()
{
    if (!m_db || m_inTransaction)
        return false;
    // Its row: busy, frames in the log, frames moved.
    return olk_read_from_db(m_db, "PRAGMA wal_checkpoint(TRUNCATE);") == 0 && rows() == 1 && columns() == 3
           && qstrcmp(cell(1, 0), "0") == 0;
}

int CDbConnection::rows() const
{
    return m_db && m_db->result ? m_db->row : 0;
}

int CDbConnection::columns() const
{
    return m_db && m_db->result ? m_db->column : 0;
}

char **CDbConnection::result() const
{
    return m_db ? m_db->result : nullptr;
}

const char *CDbConnection::cell(int row, int column) const
{
    if (!m_db || !m_db->result || row < 0 || row > m_db->row || column < 0 || column >= m_db->column)
        return "";
    const char *text = m_db->result[row * m_db->column + column];
    return text ? text : "";
}

int CDbConnection::note(const QString &statement, int code)
{
    if (code != 0) {
        m_failure.statement = statement;
        m_failure.code = code;
    }
    return code;
}
