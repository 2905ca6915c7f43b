#include "olk_db.h"

#include <QLoggingCategory>

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

struct olk_db_private {
    std::string path;
    sqlite3 *conn = nullptr;
    std::string lastError; // SQLite's own text of the last failure
};

namespace {

// The platform's own lines, beside the library's fixed ones: what SQLite
// said, so that a failure in the field can be told apart from another.
Q_LOGGING_CATEGORY(lcOlkDb, "olk.db", QtWarningMsg)

// The statement with each quoted literal replaced by its length in bytes:
// what failed, without the titles and notes of the person whose device it is.
std::string templateOf(const char *statement)
{
    std::string out;
    for (const char *p = statement; *p;) {
        if (*p != '\'') {
            out += *p++;
            continue;
        }
        std::size_t bytes = 0;
        for (++p; *p; ++p) {
            if (*p == '\'' && p[1] == '\'') {
                ++bytes;
                ++p;
            } else if (*p == '\'') {
                ++p;
                break;
            } else {
                ++bytes;
            }
        }
        out += "'<" + std::to_string(bytes) + " bytes>'";
    }
    return out;
}

// SQLite's message with a literal it quotes (`unrecognized token: "'...`)
// as its length, like the statement.
std::string messageTemplate(const std::string &message)
{
    const std::size_t open = message.find("\"'");
    const std::size_t close = open == std::string::npos ? open : message.rfind('"');
    if (open == std::string::npos || close <= open)
        return message;
    return message.substr(0, open + 1) + "'<" + std::to_string(close - open - 2) + " bytes>"
           + message.substr(close);
}

// Keeps and logs SQLite's message for a failed call on conn.
int noteFailure(olk_db_t *db, const char *function, int rc, const char *statement)
{
    const char *message = db->d->conn ? sqlite3_errmsg(db->d->conn) : sqlite3_errstr(rc);
    db->d->lastError = message ? message : "";
    qCWarning(lcOlkDb, "%s: %s (%d)%s%s", function, messageTemplate(db->d->lastError).c_str(), rc,
              statement ? ": " : "", statement ? templateOf(statement).c_str() : "");
    return rc == 0 ? -1 : rc;
}

// Long enough to ride out a short write by another process, short enough
// that the GUI thread never hangs on a lock someone keeps.
constexpr int kBusyTimeoutMs = 250;

void freeResult(olk_db_t *db)
{
    if (db->result) {
        const int cells = (db->row + 1) * db->column;
        for (int i = 0; i < cells; ++i)
            std::free(db->result[i]);
        std::free(db->result);
    }
    db->result = nullptr;
    db->row = 0;
    db->column = 0;
}

char *copyText(const char *text)
{
    const std::size_t n = text ? std::strlen(text) : 0;
    char *copy = static_cast<char *>(std::malloc(n + 1));
    if (copy) {
        if (n)
            std::memcpy(copy, text, n);
        copy[n] = '\0';
    }
    return copy;
}

bool isIdentifier(const char *s, std::size_t max)
{
    std::size_t n = 0;
    for (; n < max && s[n]; ++n) {
        const char c = s[n];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'
                        || (n > 0 && c >= '0' && c <= '9');
        if (!ok)
            return false;
    }
    return n > 0;
}

// SQLite keeps memory statistics under one process-wide mutex, taken at
// every allocation and release; preparing one statement of the event table
// makes some two hundred. Nothing here reads the statistics. SQLite takes
// the setting only before it starts; later the call fails and changes nothing.
void configureSqlite()
{
    static std::once_flag once;
    std::call_once(once, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
}

// path as a file: URI that opens it read-only and unchanging.
std::string immutableUri(const std::string &path)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x21 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += char(c);
        }
    }
    return uri + "?immutable=1";
}

bool isOpen(const olk_db_t *db)
{
    return db && db->d && db->d->conn;
}

} // namespace

extern "C" {

int olk_db_new(olk_db_t **db, const char *path)
{
    if (!db || !path)
        return -1;
    configureSqlite();
    auto *h = static_cast<olk_db_t *>(std::calloc(1, sizeof(olk_db_t)));
    if (!h)
        return -1;
    h->d = new olk_db_private;
    h->d->path = path;
    *db = h;
    return 0;
}

int olk_open_db(olk_db_t *db)
{
    if (!db || !db->d)
        return -1;
    if (db->d->conn)
        return 0;
    sqlite3 *conn = nullptr;
    int rc = sqlite3_open_v2(db->d->path.c_str(), &conn,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(conn, kBusyTimeoutMs);
        // SQLite opens lazily; read the schema now so that a file that is
        // not a database fails here rather than at the first statement.
        rc = sqlite3_exec(conn, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
    }
    const int why = rc != SQLITE_OK && conn ? sqlite3_extended_errcode(conn) : SQLITE_OK;
    if (why == SQLITE_READONLY_CANTINIT || why == SQLITE_READONLY_DIRECTORY) {
        // A file in write-ahead mode whose folder we cannot write: its log
        // index cannot be made, and nobody without that right can change
        // the file either. Read it as it stands; what a log beside it may
        // still hold waits for a start that can write.
        sqlite3_close(conn);
        conn = nullptr;
        rc = sqlite3_open_v2(immutableUri(db->d->path).c_str(), &conn, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_busy_timeout(conn, kBusyTimeoutMs);
            rc = sqlite3_exec(conn, "select count(*) from sqlite_master;", nullptr, nullptr, nullptr);
        }
    }
    if (rc != SQLITE_OK) {
        const char *message = conn ? sqlite3_errmsg(conn) : sqlite3_errstr(rc);
        db->d->lastError = message ? message : "";
        qCWarning(lcOlkDb, "olk_open_db: %s (%d): %s", db->d->lastError.c_str(), rc, db->d->path.c_str());
        sqlite3_close(conn);
        return rc == SQLITE_OK ? -1 : rc;
    }
    db->d->conn = conn;
    return 0;
}

int olk_is_db_table_exist(olk_db_t *db, const char *schema, const char *table, unsigned char *exist)
{
    (void)schema;
    if (!isOpen(db) || !table || !exist)
        return -1;
    sqlite3_stmt *stmt = nullptr;
    int rc = sqlite3_prepare_v2(db->d->conn,
                                "select 1 from sqlite_master where type='table' and name=?1;",
                                -1, &stmt, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_bind_text(stmt, 1, table, -1, SQLITE_TRANSIENT);
    rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW)
        *exist = 1;
    sqlite3_finalize(stmt);
    return (rc == SQLITE_ROW || rc == SQLITE_DONE) ? 0 : rc;
}

int olk_create_db_table(olk_db_t *db, const char *table, const olk_db_column_t *columns, int count)
{
    if (!isOpen(db) || !table || !columns || count <= 0 || !isIdentifier(table, 128))
        return -1;
    std::string sql = "create table ";
    sql += table;
    sql += " (";
    for (int i = 0; i < count; ++i) {
        const olk_db_column_t &c = columns[i];
        if (!isIdentifier(c.name, sizeof c.name) || !isIdentifier(c.type, sizeof c.type))
            return -1;
        if (i)
            sql += ", ";
        sql.append(c.name, strnlen(c.name, sizeof c.name));
        sql += ' ';
        if (c.key)
            // AUTOINCREMENT: ids of deleted rows are never handed out again,
            // so a stale reference can never reach a newer row.
            sql += "INTEGER PRIMARY KEY AUTOINCREMENT";
        else
            sql.append(c.type, strnlen(c.type, sizeof c.type));
    }
    sql += ");";
    const int rc = sqlite3_exec(db->d->conn, sql.c_str(), nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : (noteFailure(db, "olk_create_db_table", rc, sql.c_str()), -1);
}

int olk_read_from_db(olk_db_t *db, const char *statement)
{
    if (!db)
        return -1;
    freeResult(db);
    if (!isOpen(db) || !statement)
        return -1;

    std::vector<char *> cells;
    int columns = 0;
    int rows = 0;
    bool failed = false;
    int failure = SQLITE_OK;
    const char *tail = statement;
    while (!failed && tail && *tail) {
        sqlite3_stmt *stmt = nullptr;
        failure = sqlite3_prepare_v2(db->d->conn, tail, -1, &stmt, &tail);
        if (failure != SQLITE_OK) {
            failed = true;
            break;
        }
        if (!stmt) // blank or comment only
            continue;
        const int n = sqlite3_column_count(stmt);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (columns == 0) {
                columns = n;
                for (int c = 0; c < n; ++c)
                    cells.push_back(copyText(sqlite3_column_name(stmt, c)));
            } else if (n != columns) {
                failed = true;
                failure = SQLITE_MISMATCH;
                break;
            }
            for (int c = 0; c < n; ++c)
                cells.push_back(copyText(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c))));
            ++rows;
        }
        if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
            failed = true;
            failure = rc;
        }
        sqlite3_finalize(stmt);
    }
    if (failed)
        noteFailure(db, "olk_read_from_db", failure, statement);

    bool oom = false;
    for (char *c : cells)
        oom = oom || !c;
    if (failed || oom || rows == 0) {
        for (char *c : cells)
            std::free(c);
        return failed || oom ? -1 : 0;
    }
    db->result = static_cast<char **>(std::malloc(cells.size() * sizeof(char *)));
    if (!db->result) {
        for (char *c : cells)
            std::free(c);
        return -1;
    }
    std::memcpy(db->result, cells.data(), cells.size() * sizeof(char *));
    db->row = rows;
    db->column = columns;
    return 0;
}

int olk_write_to_db(olk_db_t *db, const char *statement)
{
    if (!isOpen(db) || !statement)
        return -1;
    const int rc = sqlite3_exec(db->d->conn, statement, nullptr, nullptr, nullptr);
    return rc == SQLITE_OK ? 0 : (noteFailure(db, "olk_write_to_db", rc, statement), -1);
}

int olk_close_db(olk_db_t *db)
{
    if (!db || !db->d)
        return -1;
    freeResult(db);
    if (db->d->conn) {
        sqlite3_close_v2(db->d->conn);
        db->d->conn = nullptr;
    }
    return 0;
}

int olk_db_release(olk_db_t *db)
{
    if (!db)
        return -1;
    olk_close_db(db);
    delete db->d;
    std::free(db);
    return 0;
}

} // extern "C"
