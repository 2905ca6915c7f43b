#ifndef STATEMENTTRACE_H
#define STATEMENTTRACE_H

// Records the SQL texts run on the first SQLite connection opened while the
// trace exists: create it before the TestDb, and it watches the manager's
// connection only, not the fixture's raw helpers.

#include <QString>
#include <QStringList>

#include <sqlite3.h>

class StatementTrace
{
public:
    StatementTrace()
    {
        self() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&StatementTrace::attach));
    }

    ~StatementTrace()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&StatementTrace::attach));
        self() = nullptr;
    }

    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    bool attached() const { return m_conn != nullptr; }

    // The statements since the last take().
    QStringList take()
    {
        QStringList out;
        out.swap(m_statements);
        return out;
    }

private:
    static StatementTrace *&self()
    {
        static StatementTrace *current = nullptr;
        return current;
    }

    static int attach(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        StatementTrace *t = self();
        if (t && !t->m_conn) {
            t->m_conn = db;
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrace::onStatement, nullptr);
        }
        return SQLITE_OK;
    }

    static int onStatement(unsigned, void *, void *stmt, void *text)
    {
        StatementTrace *t = self();
        const char *sql = static_cast<const char *>(text);
        // Trigger bodies are reported as "-- TRIGGER name".
        if (t && sql && sqlite3_db_handle(static_cast<sqlite3_stmt *>(stmt)) == t->m_conn
            && qstrncmp(sql, "--", 2) != 0)
            t->m_statements << QString::fromUtf8(sql);
        return 0;
    }

    sqlite3 *m_conn = nullptr;
    QStringList m_statements;
};

#endif
