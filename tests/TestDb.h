#ifndef TESTDB_H
#define TESTDB_H

// A throw-away event database for one test: a temporary folder, the
// manager pointed at it, and raw access for setting up and inspecting rows
// independently of the code under test.

#include "CEvtManage.h"
#include "olk_db.h"

#include <QByteArray>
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
};

#endif
