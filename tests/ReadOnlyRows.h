#ifndef READONLYROWS_H
#define READONLYROWS_H

// Reads rows straight from the file through SQLite, read-only, so that a
// check of what is stored never goes through the code under test.

#include <QFile>
#include <QLatin1Char>
#include <QString>
#include <QStringList>

#include <sqlite3.h>

// Every row of sql as its cells joined by '|'; empty when unreadable.
inline QStringList readOnlyRows(const QString &path, const char *sql)
{
    QStringList rows;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                QStringList cells;
                for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                    cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, c)));
                rows << cells.join(QLatin1Char('|'));
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

#endif
