#ifndef FIRSTCONNECTION_H
#define FIRSTCONNECTION_H

// Hands the first SQLite connection opened while it exists to a hook: made
// before the TestDb, that is the manager's connection, not the fixture's
// raw helpers'. One at a time.

#include <QtGlobal>

#include <sqlite3.h>

#include <functional>
#include <utility>

class FirstConnection
{
public:
    explicit FirstConnection(std::function<void(sqlite3 *)> hook)
        : m_hook(std::move(hook))
    {
        if (current())
            qFatal("FirstConnection: one hook at a time");
        current() = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&FirstConnection::attach));
    }

    ~FirstConnection()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&FirstConnection::attach));
        current() = nullptr;
    }

    FirstConnection(const FirstConnection &) = delete;
    FirstConnection &operator=(const FirstConnection &) = delete;

    bool attached() const { return m_conn != nullptr; }
    sqlite3 *connection() const { return m_conn; }

private:
    static FirstConnection *&current()
    {
        static FirstConnection *watcher = nullptr;
        return watcher;
    }

    static int attach(sqlite3 *db, char **, const sqlite3_api_routines *)
    {
        FirstConnection *w = current();
        if (w && !w->m_conn) {
            w->m_conn = db;
            w->m_hook(db);
        }
        return SQLITE_OK;
    }

    std::function<void(sqlite3 *)> m_hook;
    sqlite3 *m_conn = nullptr;
};

#endif
