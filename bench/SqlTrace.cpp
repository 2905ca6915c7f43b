// Preloaded into the host by bench_hostboot: every SQLite connection the
// process opens reports each statement it ran, with the moment it ended on
// the monotonic clock and its duration, to the file REMINDER_SQL_TRACE names
// ("end_ns duration_ns sql" a line), written when the process ends. The
// duration is taken here: SQLite's own profile time counts milliseconds.

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Statement {
    long long endNs;
    long long durationNs;
    std::string sql;
};

std::mutex g_lock;
std::vector<Statement> *g_statements = nullptr;
std::unordered_map<void *, long long> *g_started = nullptr;

long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

int onEvent(unsigned event, void *, void *statement, void *text)
{
    const long long now = monotonicNs();
    std::lock_guard<std::mutex> hold(g_lock);
    if (event == SQLITE_TRACE_STMT) {
        // A trigger's body is reported as "-- TRIGGER": part of its statement.
        const char *sql = static_cast<const char *>(text);
        if (!(sql && sql[0] == '-' && sql[1] == '-'))
            g_started->emplace(statement, now);
        return 0;
    }
    const auto it = g_started->find(statement);
    const long long start = it == g_started->end() ? now : it->second;
    if (it != g_started->end())
        g_started->erase(it);
    const char *sql = sqlite3_sql(static_cast<sqlite3_stmt *>(statement));
    g_statements->push_back({now, now - start, sql ? sql : ""});
    return 0;
}

int attach(sqlite3 *db, char **, const sqlite3_api_routines *)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &onEvent, nullptr);
    return SQLITE_OK;
}

void writeOut()
{
    const char *path = std::getenv("REMINDER_SQL_TRACE");
    if (!path)
        return;
    std::lock_guard<std::mutex> hold(g_lock);
    if (FILE *f = std::fopen(path, "w")) {
        for (const Statement &s : *g_statements) {
            std::string oneLine = s.sql;
            for (char &c : oneLine)
                c = c == '\n' ? ' ' : c;
            std::fprintf(f, "%lld %lld %s\n", s.endNs, s.durationNs, oneLine.c_str());
        }
        std::fclose(f);
    }
}

__attribute__((constructor)) void start()
{
    g_statements = new std::vector<Statement>;
    g_statements->reserve(4096);
    g_started = new std::unordered_map<void *, long long>;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&attach));
    std::atexit(&writeOut);
}

} // namespace
