#ifndef TESTDB_H
#define TESTDB_H

// A throw-away event database for one test: a temporary folder, the
// manager pointed at it with the pages' objects of the rooms on its store
// (as the controller publishes them), and raw access for setting up and
// inspecting rows independently of the code under test.

#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CIcsFiles.h"
#include "CSeriesEdits.h"
#include "CSqlStatement.h"
#include "RawRows.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

struct TestDb {
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<CEvtManage> manager;
    // mSeriesEdits and mIcsFiles; they go before the manager.
    std::unique_ptr<CSeriesEdits> seriesEdits;
    std::unique_ptr<CIcsFiles> icsFiles;

    TestDb()
    {
        path = dir.filePath(QStringLiteral("reminder.db"));
        qputenv("REMINDER_DB_PATH", path.toUtf8());
        if (!openManager())
            qFatal("cannot create the test database");
    }

    // The manager and the objects on its store closed, as the controller
    // closes them.
    void closeManager()
    {
        icsFiles.reset();
        seriesEdits.reset();
        manager.reset();
    }

    // A manager of its own on the file, as at the next start; whether its
    // store opened.
    bool openManager()
    {
        closeManager();
        manager.reset(new CEvtManage);
        const bool opened = manager->creatEvtTableIfNoHave();
        // As the controller makes and connects them.
        seriesEdits.reset(new CSeriesEdits(CEvtManageAccess::store(*manager)));
        icsFiles.reset(new CIcsFiles(CEvtManageAccess::connection(*manager)));
        QObject::connect(seriesEdits.get(), &CSeriesEdits::evtDBChanged, manager.get(), &CEvtManage::evtDBChanged);
        QObject::connect(icsFiles.get(), &CIcsFiles::evtDBChanged, manager.get(), &CEvtManage::evtDBChanged);
        return opened;
    }

    ~TestDb() { qunsetenv("REMINDER_DB_PATH"); }

    // The rows of a statement, each a list of cell texts; empty when it has
    // none or fails.
    QList<QStringList> query(const QString &sql) const { return rawRows(path, sql); }

    bool exec(const QString &sql) const { return rawExec(path, sql); }

    int count() const
    {
        const auto rows = query(QStringLiteral("select count(*) from evtListTable;"));
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    // The insert of a row given as the 17 texts title .. endTime.
    static QString insertStatement(const QStringList &texts)
    {
        QStringList quoted;
        for (const QString &t : texts)
            quoted << CSqlStatement::quote(t);
        return QStringLiteral("insert into evtListTable values (NULL, %1);").arg(quoted.join(QLatin1Char(',')));
    }

    // Inserts a row given as the 17 texts title .. endTime; returns its id.
    int insertRow(const QStringList &texts) const
    {
        if (!exec(insertStatement(texts)))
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
        const QString one = insertStatement(texts);
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < n; ++i)
            sql += one;
        return exec(sql + QStringLiteral("COMMIT;"));
    }

    // Makes every insert, update or delete (operation) of the table fail, as
    // a full, busy or read-only database would; raise is the conflict
    // resolution SQLite reports ("abort", "fail", "rollback"), condition an
    // optional "when ..." clause.
    bool refuse(const QString &operation, const QString &raise = QStringLiteral("abort"),
                const QString &condition = QString()) const
    {
        return exec(refusal(operation, raise, condition));
    }

    static QString refusal(const QString &operation, const QString &raise = QStringLiteral("abort"),
                           const QString &condition = QString())
    {
        return QStringLiteral("create trigger refuse_%1 before %1 on evtListTable %3 begin select raise(%2, 'refused'); end;")
            .arg(operation, raise, condition);
    }

    bool allow(const QString &operation) const
    {
        return exec(QStringLiteral("drop trigger refuse_%1;").arg(operation));
    }

    // The first cell of every row of a statement.
    QStringList firstCells(const QString &sql) const { return rawFirstCells(path, sql); }

    // The rows of a "select *" statement decoded by the manager, each owned
    // by the caller.
    std::vector<std::unique_ptr<CEvent>> decoded(const QString &sql) const
    {
        std::vector<std::unique_ptr<CEvent>> events;
        const RawTable table(path, sql);
        for (int r = 1; r <= table.rows(); ++r)
            events.emplace_back(manager->createEvtFromSqlResult(table.result(), table.first(r)));
        return events;
    }
};

#endif
