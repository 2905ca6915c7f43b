#ifndef RAWROWS_H
#define RAWROWS_H

// Reads and writes the database file straight through SQLite on a
// connection of the test's own, so that setting up or checking what is
// stored never goes through the code under test.

#include "olk_db.h"

#include <QByteArray>
#include <QFile>
#include <QLatin1Char>
#include <QList>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// As long as the platform layer waits for a lock another connection holds.
constexpr int kRawBusyTimeoutMs = 250;

// Every row of every statement of sql, each a list of cell texts (a NULL
// cell is a null text), read-only; empty when the file cannot be read.
inline QList<QStringList> rawRows(const QString &path, const QString &sql)
{
    QList<QStringList> rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kRawBusyTimeoutMs);
        const QByteArray text = sql.toUtf8();
        const char *next = text.constData();
        while (next && *next) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, next, -1, &stmt, &next) != SQLITE_OK)
                break;
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList cells;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
                rows << cells;
            }
            sqlite3_finalize(stmt);
        }
    }
    sqlite3_close(db);
    return rows;
}

// The same rows, each as its cells joined by '|'.
inline QStringList rawJoinedRows(const QString &path, const QString &sql)
{
    QStringList joined;
    for (const QStringList &cells : rawRows(path, sql))
        joined << cells.join(QLatin1Char('|'));
    return joined;
}

// The first cell of every row.
inline QStringList rawFirstCells(const QString &path, const QString &sql)
{
    QStringList cells;
    for (const QStringList &row : rawRows(path, sql))
        cells << row.value(0);
    return cells;
}

// Runs the statements of sql; false, with SQLite's message, when one fails.
inline bool rawExec(const QString &path, const QString &sql, QString *error = nullptr)
{
    sqlite3 *db = nullptr;
    int rc = sqlite3_open(QFile::encodeName(path).constData(), &db);
    char *message = nullptr;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kRawBusyTimeoutMs);
        rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    }
    if (rc != SQLITE_OK && error)
        *error = QString::fromUtf8(message ? message : sqlite3_errmsg(db));
    sqlite3_free(message);
    sqlite3_close(db);
    return rc == SQLITE_OK;
}

// The result table of one read through the platform layer, in the form the
// store's decoder takes (row r starts at cell r * column count, row 0 is the
// header).
class RawTable
{
public:
    RawTable(const QString &path, const QString &sql)
    {
        olk_db_new(&m_db, path.toUtf8().constData());
        m_ok = olk_open_db(m_db) == 0 && olk_read_from_db(m_db, sql.toUtf8().constData()) == 0;
    }
    ~RawTable() { olk_db_release(m_db); }
    RawTable(const RawTable &) = delete;
    RawTable &operator=(const RawTable &) = delete;

    bool ok() const { return m_ok; }
    int rows() const { return m_ok ? m_db->row : 0; }
    int columns() const { return m_ok ? m_db->column : 0; }
    char **result() const { return m_db->result; }
    // The index of the first cell of row r (1 .. rows()).
    int first(int r) const { return r * m_db->column; }
    const char *cell(int r, int c) const { return m_db->result[first(r) + c]; }

private:
    olk_db_t *m_db = nullptr;
    bool m_ok = false;
};

#endif
