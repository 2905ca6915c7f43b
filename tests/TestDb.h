#ifndef TESTDB_H
#define TESTDB_H

// A throw-away event database for one test: a temporary folder, the
// manager pointed at it, and raw access for setting up and inspecting rows
// independently of the code under test.

#include "CEvtManage.h"
#include "olk_db.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

struct TestDb {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CEvtManage> manager;

    TestDb()
    {
        path = dir.filePath(QStringLiteral("reminder.db"));
        qputenv("REMINDER_DB_PATH", path.toUtf8());
        manager.reset(new CEvtManage);
        if (!manager->creatEvtTableIfNoHave())
            qFatal("cannot create the test database");
    }

    ~TestDb() { qunsetenv("REMINDER_DB_PATH"); }

    // Runs a statement on a connection of its own; returns the rows, each a
    // list of cell texts, or an empty list when the statement has none.
    QList<QStringList> query(const QString &sql) const
    {
        QList<QStringList> rows;
        olk_db_t *db = nullptr;
        olk_db_new(&db, path.toUtf8().constData());
        if (olk_open_db(db) == 0 && olk_read_from_db(db, sql.toUtf8().constData()) == 0) {
            for (int r = 1; r <= db->row; ++r) {
                QStringList row;
                for (int c = 0; c < db->column; ++c)
                    row << QString::fromUtf8(db->result[r * db->column + c]);
                rows << row;
            }
        }
        olk_db_release(db);
        return rows;
    }

    bool exec(const QString &sql) const
    {
        olk_db_t *db = nullptr;
        olk_db_new(&db, path.toUtf8().constData());
        const bool ok = olk_open_db(db) == 0 && olk_write_to_db(db, sql.toUtf8().constData()) == 0;
        olk_db_release(db);
        return ok;
    }

    int count() const
    {
        const auto rows = query(QStringLiteral("select count(*) from evtListTable;"));
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    // Inserts a row given as the 17 texts title .. endTime; returns its id.
    int insertRow(const QStringList &texts) const
    {
        QStringList quoted;
        for (QString t : texts)
            quoted << QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        if (!exec(QStringLiteral("insert into evtListTable values (NULL, %1);").arg(quoted.join(QLatin1Char(',')))))
            return -1;
        const auto rows = query(QStringLiteral("select max(id) from evtListTable;"));
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    // The 17 texts of a plausible row starting at startDate ("yyyyMMdd") and
    // startTime ("hhmmss"); weekNum follows the start date.
    static QStringList eventTexts(const QString &title, int repeat, const QString &startDate,
                                  const QString &startTime = QStringLiteral("090000"), bool overdue = false)
    {
        const QDate d = QDate::fromString(startDate, QStringLiteral("yyyyMMdd"));
        return {title, QStringLiteral("content"), startDate, startTime, startDate, startTime,
                QStringLiteral("0"), overdue ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"),
                QString::number(repeat), startDate, startDate, startTime,
                d.isValid() ? QString::number(d.dayOfWeek()) : QString(), QStringLiteral("0"), startDate,
                startTime};
    }

    int insertEvent(const QString &title, int repeat, const QString &startDate,
                    const QString &startTime = QStringLiteral("090000"), bool overdue = false) const
    {
        return insertRow(eventTexts(title, repeat, startDate, startTime, overdue));
    }

    // n copies of one row, in one transaction.
    bool insertCopies(const QStringList &texts, int n) const
    {
        QStringList quoted;
        for (QString t : texts)
            quoted << QLatin1Char('\'') + t.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
        const QString one = QStringLiteral("insert into evtListTable values (NULL, %1);").arg(quoted.join(QLatin1Char(',')));
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < n; ++i)
            sql += one;
        return exec(sql + QStringLiteral("COMMIT;"));
    }

    // The first cell of every row of a statement.
    QStringList firstCells(const QString &sql) const
    {
        QStringList cells;
        for (const QStringList &row : query(sql))
            cells << row.value(0);
        return cells;
    }
};

#endif
