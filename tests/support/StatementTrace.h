#ifndef STATEMENTTRACE_H
#define STATEMENTTRACE_H

// Records the SQL texts run on the first SQLite connection opened while the
// trace exists: create it before the TestDb, and it watches the manager's
// connection only, not the fixture's raw helpers.

#include "FirstConnection.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

class StatementTrace
{
public:
    StatementTrace()
        : m_first([this](sqlite3 *db) { sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &StatementTrace::onStatement, this); })
    {
        live() = this;
    }

    // The connection may outlive the trace; it then records nothing.
    ~StatementTrace() { live() = nullptr; }

    StatementTrace(const StatementTrace &) = delete;
    StatementTrace &operator=(const StatementTrace &) = delete;

    bool attached() const { return m_first.attached(); }

    // The statements since the last take().
    QStringList take()
    {
        QStringList out;
        out.swap(m_statements);
        return out;
    }

private:
    static StatementTrace *&live()
    {
        static StatementTrace *trace = nullptr;
        return trace;
    }

    static int onStatement(unsigned, void *context, void *, void *text)
    {
        auto *t = static_cast<StatementTrace *>(context);
        const char *sql = static_cast<const char *>(text);
        // Trigger bodies are reported as "-- TRIGGER name".
        if (t == live() && sql && qstrncmp(sql, "--", 2) != 0)
            t->m_statements << QString::fromUtf8(sql);
        return 0;
    }

    FirstConnection m_first;
    QStringList m_statements;
};

#endif
