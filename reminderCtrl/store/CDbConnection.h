#ifndef CDBCONNECTION_H
#define CDBCONNECTION_H

#include <QString>

struct olk_db_t;
struct olk_db_column_t;

// Owns one database handle of the platform: opening, closing and releasing
// happen here and nowhere else. Statements and the cells of the last read
// go through it; a failure leaves the statement and the code behind, since
// the platform tells the library nothing more.
class CDbConnection
{
public:
    struct Failure {
        QString statement; // empty: nothing has failed yet
        int code = 0;
    };

    CDbConnection() = default;
    ~CDbConnection();
    CDbConnection(const CDbConnection &) = delete;
    CDbConnection &operator=(const CDbConnection &) = delete;

    // Drops any handle held, then creates one for path and opens it. The
    // handle stays even when opening fails: later statements fail on it.
    // While another connection holds the file locked, opening is tried
    // again until waitMs have passed, as a statement waits for its lock.
    bool open(const QString &path, int waitMs = 0);
    // Checkpoints the write-ahead log into the file first.
    void close();
    bool isSet() const { return m_db != nullptr; }

    bool tableExists(const char *table);
    bool createTable(const char *table, const olk_db_column_t *columns, int count);

    // Title and content are UTF-8, every other text of a statement is ASCII,
    // so one UTF-8 conversion serves every statement whatever the locale.
    int read(const QString &statement);
    int write(const QString &statement);

    // Changes that stand or fall together. After a failed commit the
    // caller rolls back.
    bool begin();
    bool commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Writes that stand or fall together: a transaction of their own, or
    // the caller's when one is open (its commit then decides). Rolled back
    // when it goes out of scope uncommitted.
    class Transaction
    {
    public:
        explicit Transaction(CDbConnection &db);
        ~Transaction();
        Transaction(const Transaction &) = delete;
        Transaction &operator=(const Transaction &) = delete;

        bool begun() const { return m_begun; }
        bool commit();
        void rollback();

    private:
        CDbConnection &m_db;
        bool m_owns = false;
        bool m_begun = false;
    };

    // Holds one read snapshot over several reads, so that they see one
    // state of the file and take its lock once; inside a transaction that
    // is already open it does nothing.
    class Snapshot
    {
    public:
        explicit Snapshot(CDbConnection &db);
        ~Snapshot();
        Snapshot(const Snapshot &) = delete;
        Snapshot &operator=(const Snapshot &) = delete;

    private:
        CDbConnection &m_db;
        bool m_owns = false;
    };

    // Runs an update or delete; true only when it changed a row. The
    // platform reports only whether a statement ran, and a row already gone
    // (deleted by another writer, say) changes nothing.
    bool writeChanging(const QString &statement);

    // Rows changed by the last write on this connection; -1 when that
    // cannot be read. It replaces the result of the last read.
    int changedRows();

    // Moves what the write-ahead log holds into the file and empties the
    // log, so that the file alone holds every committed change; false when
    // a reader or writer of another connection kept it from finishing. A
    // file without the log has nothing to move. It replaces the result of
    // the last read.
    bool checkpoint();

    // The last read: rows 1..rows(), cells "" where there is none.
    int rows() const;
    int columns() const;
    char **result() const;
    const char *cell(int row, int column) const;

    const Failure &lastFailure() const { return m_failure; }

    // Counts what this connection did that may have changed the file:
    // writes, rollbacks, opening. What other connections committed,
    // dataVersion tells: together they say whether cells read earlier
    // still stand.
    quint64 changeCount() const { return m_changeCount; }
    // SQLite's data_version, which moves when another connection commits;
    // -1 when it cannot be read. It replaces the result of the last read.
    qint64 dataVersion();

private:
    int note(const QString &statement, int code);

    olk_db_t *m_db = nullptr;
    bool m_inTransaction = false;
    Failure m_failure;
    quint64 m_changeCount = 0;
};

#endif
