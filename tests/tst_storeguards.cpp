// What keeps the stored events whole when writers push at the edges: every
// path that writes on a full table keeps the limit of 500 rows; a change of
// several statements whose middle one is refused (by a trigger made here)
// leaves nothing of itself behind; the store opens while another
// connection holds the file for longer than the platform's own wait.
// Rows are seeded and compared through sqlite3 directly.
#include "CClock.h"
#include "CEvent.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"
#include "CEvtText.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "CIcsReport.h"
#include "CDbConnection.h"

#include <QFile>
#include <QtTest>

#include "LogCapture.h"
#include "RowBuilders.h"
#include "TestDb.h"
#include "TestDates.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

const QDateTime kNow = at(2024, 3, 15, 10, 0);

// Every row of the three tables a change may touch, as texts.
QList<QList<QStringList>> everything(const TestDb &db)
{
    return {db.query(QStringLiteral("select * from evtListTable order by id;")),
            db.query(QStringLiteral("select * from evtSeriesTable order by evtId, occurrence;")),
            db.query(QStringLiteral("select * from missedReminderTable order by id;"))};
}

std::unique_ptr<CEvent> stored(const TestDb &db, int id)
{
    auto events = db.decoded(QStringLiteral("select * from evtListTable where id = %1;").arg(id));
    return events.empty() ? nullptr : std::move(events.front());
}

// A daily event from start, as the pages give it.
std::unique_ptr<CEvent> daily(const QString &title, const QDateTime &start)
{
    return freshEvent(title, CEvent::EVERY_DAY, start, 5);
}

} // namespace

class TestStoreGuards : public QObject
{
    Q_OBJECT

private slots:
    void init() { CClock::setNow(kNow); }
    void cleanup() { CClock::reset(); }

    // A full table: 498 daily events long past (no clean-up takes them),
    // one overdue one-time event of an old month (the one the clean-up
    // takes), and a daily series begun this month that the series edits
    // work on. Each path either adds its row in the room the clean-up made
    // or adds none: the table never holds more than 500.
    void everyWritePathOnAFullTable_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("added"); // title of the new row; empty: none
        QTest::newRow("add") << "add" << "new";
        QTest::newRow("add a series with a count") << "add counted" << "new";
        QTest::newRow("change this and following") << "following" << "later";
        QTest::newRow("change this and following of a counted series") << "following counted" << "later";
        QTest::newRow("change this and following from the first") << "following first" << "";
        QTest::newRow("delete this and following") << "delete following" << "";
        QTest::newRow("change one occurrence") << "change one" << "";
        QTest::newRow("skip one occurrence") << "skip one" << "";
        QTest::newRow("edit") << "edit" << "";
        QTest::newRow("import") << "import" << "";
        QTest::newRow("catch-up") << "catch-up" << "";
    }

    void everyWritePathOnAFullTable()
    {
        QFETCH(QString, path);
        QFETCH(QString, added);
        TestDb db;
        QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20200101")), 498));
        db.insertEvent(QStringLiteral("old overdue"), 0, QStringLiteral("20230105"), QStringLiteral("090000"), true);
        auto pills = daily(QStringLiteral("pills"), at(2024, 3, 10, 8, 0));
        if (path.endsWith(QLatin1String("counted")))
            pills->setRepeatEnd(QDate(), 30);
        QVERIFY(db.manager->addEvtInToDB(pills.get()));
        QCOMPARE(db.count(), 500);
        const int id = db.firstCells(QStringLiteral("select id from evtListTable where title = 'pills';")).first().toInt();
        auto series = stored(db, id);
        QVERIFY(series);

        bool ok = false;
        if (path.startsWith(QLatin1String("add"))) {
            auto e = daily(QStringLiteral("new"), at(2024, 4, 1, 9, 0));
            if (path == QLatin1String("add counted"))
                e->setRepeatEnd(QDate(), 3);
            ok = db.manager->addEvtInToDB(e.get());
        } else if (path.startsWith(QLatin1String("following"))) {
            auto later = daily(QStringLiteral("later"), at(2024, 3, 20, 9, 0));
            ok = db.seriesEdits->changeFollowing(series.get(),
                                             path == QLatin1String("following first") ? QDate(2024, 3, 10)
                                                                                      : QDate(2024, 3, 20),
                                             later.get());
        } else if (path == QLatin1String("delete following")) {
            ok = db.seriesEdits->deleteFollowing(series.get(), QDate(2024, 3, 20));
        } else if (path == QLatin1String("change one")) {
            auto moved = daily(QStringLiteral("moved"), at(2024, 3, 21, 9, 0));
            ok = db.seriesEdits->changeOccurrence(series.get(), QDate(2024, 3, 21), moved.get());
        } else if (path == QLatin1String("skip one")) {
            ok = db.seriesEdits->skipOccurrence(series.get(), QDate(2024, 3, 22));
        } else if (path == QLatin1String("edit")) {
            series->setEvtTitle(QStringLiteral("pills twice"));
            ok = db.manager->editEvtInDB(series.get());
        } else if (path == QLatin1String("import")) {
            QTemporaryDir folder;
            const QString file = folder.filePath(QStringLiteral("one.ics"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:one@test\r\n"
                    "DTSTAMP:20240301T000000Z\r\nDTSTART:20240401T090000\r\nSUMMARY:imported\r\nEND:VEVENT\r\n"
                    "END:VCALENDAR\r\n");
            f.close();
            qputenv("REMINDER_ICS_FOLDERS", QFile::encodeName(folder.path()));
            // The import refuses what would pass the limit, as a whole.
            ok = !db.icsFiles->importEvtsFromIcs(file).value(QStringLiteral("ok")).toBool();
            qunsetenv("REMINDER_ICS_FOLDERS");
        } else if (path == QLatin1String("catch-up")) {
            CClock::setNow(at(2024, 3, 25, 10, 0));
            ok = db.manager->catchUpMissedReminders() >= 0;
        }
        QVERIFY(ok);
        QVERIFY2(db.count() <= 500, qPrintable(QString::number(db.count())));
        if (!added.isEmpty()) {
            QCOMPARE(db.count(), 500);
            QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtListTable where title = '%1';").arg(added)),
                     QStringList{"1"});
            QVERIFY(db.firstCells(QStringLiteral("select id from evtListTable where title = 'old overdue';")).isEmpty());
        }
    }

    // A change of several statements with one refused in the middle, by a
    // trigger of the test: afterwards every table is as it was.
    void aStatementRefusedInTheMiddle_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("refusal"); // what the trigger refuses: operation, table, condition
        QTest::newRow("open the missed list") << "clear missed" << "delete on missedReminderTable";
        QTest::newRow("overdue marks") << "overdue"
                                       << "update on evtListTable when new.title = 'second'";
        QTest::newRow("clean-up by days") << "days ago" << "delete on evtListTable when old.title = 'second'";
        QTest::newRow("clean-up of the settings") << "settings" << "delete on evtListTable when old.repeatSet <> '0'";
        QTest::newRow("catch-up, missed list refused") << "catch-up" << "insert on missedReminderTable";
        QTest::newRow("catch-up, second mark refused") << "catch-up"
                                                       << "update on evtListTable when new.title = 'second'";
        QTest::newRow("this and following, new row refused") << "following" << "insert on evtListTable";
        QTest::newRow("add on a full table, insert refused") << "add full" << "insert on evtListTable";
    }

    void aStatementRefusedInTheMiddle()
    {
        QFETCH(QString, change);
        QFETCH(QString, refusal);
        TestDb db;
        // Three one-time events long past, not yet served or marked; a weekly
        // series ended in January; a daily series of this month.
        for (const char *t : {"first", "second", "third"})
            db.insertEvent(QLatin1String(t), 0, QStringLiteral("20231110"), QStringLiteral("090000"),
                           change == QLatin1String("settings"));
        auto weekly = freshEvent(QStringLiteral("weekly"), CEvent::EVERY_WEEK, at(2023, 9, 4, 9, 0), 5);
        weekly->setRepeatEnd(QDate(2023, 10, 1), 0);
        QVERIFY(db.manager->addEvtInToDB(weekly.get()));
        auto pills = daily(QStringLiteral("pills"), at(2024, 3, 10, 8, 0));
        QVERIFY(db.manager->addEvtInToDB(pills.get()));
        const int pillsId = db.firstCells(QStringLiteral("select id from evtListTable where title = 'pills';")).first().toInt();
        if (change == QLatin1String("clear missed")) {
            CClock::setNow(at(2024, 3, 14, 12, 0));
            QVERIFY(db.manager->catchUpMissedReminders() >= 0);
            QVERIFY(db.manager->getMissedWhileOffCount() > 0);
            CClock::setNow(kNow);
        }
        if (change == QLatin1String("add full"))
            QVERIFY(db.insertCopies(TestDb::eventTexts(QStringLiteral("filler"), 1, QStringLiteral("20200101")),
                                    500 - db.count()));
        const auto before = everything(db);
        QVERIFY(db.exec(QStringLiteral("create trigger refuse_it before %1 begin select raise(abort, 'refused'); end;")
                            .arg(refusal)));
        LogCapture log;
        if (change == QLatin1String("clear missed")) {
            const int missed = db.manager->getMissedWhileOffCount();
            db.manager->clearMissedWhileOff();
            QCOMPARE(db.manager->getMissedWhileOffCount(), missed);
        } else if (change == QLatin1String("overdue")) {
            QVERIFY(!db.manager->checkEvtInDBAndSetOverdue(kNow.date()));
        } else if (change == QLatin1String("days ago")) {
            QVERIFY(!db.manager->delEvtInDBDaysAgo(kNow.date(), 1));
        } else if (change == QLatin1String("settings")) {
            db.manager->DelSettingsOverDueEvent(1);
            // Owed: run again once the database takes it.
            QVERIFY(!CEvtManageAccess::retryPendingCleanUp(*db.manager));
        } else if (change == QLatin1String("catch-up")) {
            db.manager->catchUpMissedReminders();
            QCOMPARE(db.manager->getMissedWhileOffCount(), 0);
        } else if (change == QLatin1String("following")) {
            auto series = stored(db, pillsId);
            auto later = daily(QStringLiteral("later"), at(2024, 3, 20, 9, 0));
            QVERIFY(!db.seriesEdits->changeFollowing(series.get(), QDate(2024, 3, 20), later.get()));
        } else if (change == QLatin1String("add full")) {
            auto e = daily(QStringLiteral("new"), at(2024, 4, 1, 9, 0));
            QVERIFY(!db.manager->addEvtInToDB(e.get()));
        }
        const auto after = everything(db);
        for (int t = 0; t < before.size(); ++t)
            QCOMPARE(after.at(t), before.at(t));
        // Once the database takes it, the same change goes through whole.
        QVERIFY(db.exec(QStringLiteral("drop trigger refuse_it;")));
        if (change == QLatin1String("overdue")) {
            QVERIFY(db.manager->checkEvtInDBAndSetOverdue(kNow.date()));
            QCOMPARE(db.firstCells(QStringLiteral("select count(*) from evtListTable where isOverdue = '1';")),
                     QStringList{"3"});
        } else if (change == QLatin1String("clear missed")) {
            db.manager->clearMissedWhileOff();
            QCOMPARE(db.manager->getMissedWhileOffCount(), 0);
        }
    }

    // Odd titles and notes through every path that stores them from the
    // pages and invokables: kept exactly as given, or refused with a reason
    // that names neither text, nothing changed and no statement failed.
    void oddTextsOnEveryStoringPath_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("reason"); // empty: stored as given
        const QChar pair[] = {QChar(0xD83D), QChar(0xDE00)}; // U+1F600
        QTest::newRow("NUL in the title") << QStringLiteral("体检") + QChar(0) + QStringLiteral("私密") << "c"
                                          << "title refused: a NUL character at 2 of 5";
        QTest::newRow("NUL in the note") << "t" << QStringLiteral("私密") + QChar(0) << "content refused: a NUL character at 2 of 3";
        QTest::newRow("lone high surrogate") << QString(QChar(0xD83D)) + QStringLiteral("私密") << "c"
                                             << "title refused: a lone surrogate at 0 of 3";
        QTest::newRow("lone low surrogate at the end") << QStringLiteral("私密") + QChar(0xDE00) << "c"
                                                       << "title refused: a lone surrogate at 2 of 3";
        QTest::newRow("a pair is no lone surrogate") << QString(pair, 2) + QStringLiteral("私密") << "c" << "";
        QTest::newRow("title of 200") << QString(200, QChar(0x4F53)) << "c" << "";
        QTest::newRow("title of 201") << QString(201, QChar(0x4F53)) << "c" << "title refused: 201 characters, more than 200";
        QTest::newRow("note of 1000") << "t" << QString(1000, QLatin1Char('x')) << "";
        QTest::newRow("note of 1 MB") << "t" << QString(1 << 20, QLatin1Char('x'))
                                      << "content refused: 1048576 characters, more than 1000";
    }

    void oddTextsOnEveryStoringPath()
    {
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QString, reason);
        const struct {
            const char *name;
            const char *operation;
        } paths[] = {{"add", "CEvtManage::addEvtInToDB"},
                     {"edit", "CEvtManage::editEvtInDB"},
                     {"change one", "CSeriesEdits::changeOccurrence"},
                     {"following", "CSeriesEdits::changeFollowing"}};
        for (const auto &path : paths) {
            TestDb db;
            auto once = freshEvent(QStringLiteral("once"), 0, at(2024, 3, 20, 9, 0), 5);
            QVERIFY(db.manager->addEvtInToDB(once.get()));
            auto pills = daily(QStringLiteral("pills"), at(2024, 3, 10, 8, 0));
            QVERIFY(db.manager->addEvtInToDB(pills.get()));
            const int onceId = db.firstCells(QStringLiteral("select id from evtListTable where title = 'once';")).first().toInt();
            const int pillsId = db.firstCells(QStringLiteral("select id from evtListTable where title = 'pills';")).first().toInt();
            const auto before = everything(db);
            auto e = daily(title, at(2024, 3, 21, 9, 0));
            e->setEvtContent(content);
            LogCapture log;
            const QString name = QLatin1String(path.name);
            bool ok = false;
            if (name == QLatin1String("add")) {
                ok = db.manager->addEvtInToDB(e.get());
            } else if (name == QLatin1String("edit")) {
                auto stored_ = stored(db, onceId);
                stored_->setEvtTitle(title);
                stored_->setEvtContent(content);
                ok = db.manager->editEvtInDB(stored_.get());
            } else if (name == QLatin1String("change one")) {
                ok = db.seriesEdits->changeOccurrence(stored(db, pillsId).get(), QDate(2024, 3, 21), e.get());
            } else {
                ok = db.seriesEdits->changeFollowing(stored(db, pillsId).get(), QDate(2024, 3, 21), e.get());
            }
            const QString where = name + QStringLiteral(": ");
            QVERIFY2(ok == reason.isEmpty(), qPrintable(where + log.libraryLines().join(QLatin1Char('\n')).left(2000)));
            QVERIFY2(log.warnings().isEmpty(), qPrintable(where + log.warnings().join(QLatin1Char('\n')).left(2000)));
            for (const QString &line : log.libraryLines())
                QVERIFY2(!line.contains(QStringLiteral("私密")) && line.size() < 500, qPrintable(where + line.left(500)));
            if (!reason.isEmpty()) {
                QVERIFY2(log.libraryLines().contains(
                             QStringLiteral("%1()-->>%2, the event is not stored").arg(path.operation, reason)),
                         qPrintable(where + log.libraryLines().join(QLatin1Char('\n'))));
                const auto after = everything(db);
                for (int t = 0; t < before.size(); ++t)
                    QCOMPARE(after.at(t), before.at(t));
                continue;
            }
            // Stored as given: the raw cells, read without the library.
            const QString table = name == QLatin1String("change one") ? QStringLiteral("evtSeriesTable")
                                                                      : QStringLiteral("evtListTable");
            const auto rows = db.query(QStringLiteral("select title, content from %1 where title = %2;")
                                           .arg(table, CSqlStatement::quote(title)));
            QVERIFY2(rows.size() == 1, qPrintable(where + QString::number(rows.size())));
            QCOMPARE(rows.first().at(1), content);
        }
    }

    // Cells firmware wrote in a GBK locale read as GBK (by GB18030, which
    // covers it, since the locale here is UTF-8), not as U+FFFD; a stored
    // U+FFFD stays one. An edit writes back what was read, as UTF-8. The
    // bytes are Python's encodings of the texts.
    void cellsThatAreNotUtf8_data()
    {
        QTest::addColumn<QByteArray>("titleHex");
        QTest::addColumn<QByteArray>("contentHex");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QByteArray>("titleHexWritten");
        QTest::newRow("GBK") << QByteArray("cce5bcec") << QByteArray("d1c0bfc6") << QStringLiteral("体检")
                             << QStringLiteral("牙科") << QByteArray("e4bd93e6a380");
        QTest::newRow("GB18030 beyond GBK") << QByteArray("a2e3") << QByteArray("9439fc3681308938") << QStringLiteral("€")
                                            << QString::fromUtf8("\xF0\x9F\x98\x80\xC3\x9F") << QByteArray("e282ac");
        QTest::newRow("UTF-8 with a replacement character")
            << QByteArray("efbfbd41") << QByteArray("41") << QStringLiteral("\uFFFDA") << QStringLiteral("A")
            << QByteArray("efbfbd41");
    }

    void cellsThatAreNotUtf8()
    {
        QFETCH(QByteArray, titleHex);
        QFETCH(QByteArray, contentHex);
        QFETCH(QString, title);
        QFETCH(QString, content);
        QFETCH(QByteArray, titleHexWritten);
        TestDb db;
        const int id = db.insertEvent(QStringLiteral("x"), 0, QStringLiteral("20240320"));
        QVERIFY(db.exec(QStringLiteral("update evtListTable set title = cast(x'%1' as text), content = cast(x'%2' as text) "
                                       "where id = %3;")
                            .arg(QString::fromLatin1(titleHex), QString::fromLatin1(contentHex))
                            .arg(id)));
        const QList<QObject *> day = db.manager->GetEvtListOfSelectedDateFromDB(QDate(2024, 3, 20));
        QCOMPARE(day.size(), 1);
        auto *evt = qobject_cast<CEvent *>(day.first());
        QCOMPARE(evt->getEvtTitle(), title);
        QCOMPARE(evt->getEvtContent(), content);
        QCOMPARE(db.seriesEdits->getRecentTitles(5), QStringList{title});
        evt->setAlartMinsBeforeEvt(15);
        QVERIFY(db.manager->editEvtInDB(evt));
        QCOMPARE(db.firstCells(QStringLiteral("select lower(hex(title)) from evtListTable where id = %1;").arg(id)),
                 QStringList{QString::fromLatin1(titleHexWritten)});
    }

    // The longest texts the store keeps, in the widest characters (three
    // bytes of UTF-8, or an escaped comma), on all 500 events: the export
    // stays within the import's 4 MiB and reads back whole.
    void aFullStoreOfTheLongestTextsExportsAndReadsBack()
    {
        TestDb db;
        const QString title = QString(CEvtText::kMaxTitleLength - 1, QChar(0x4F53)) + QLatin1Char(',');
        QString content;
        for (int i = 0; content.size() < CEvtText::kMaxContentLength; ++i)
            content += i % 2 ? QChar(0x68C0) : QLatin1Char(';');
        QStringList texts = TestDb::eventTexts(QString(), 0, QStringLiteral("20240401"));
        QString sql = QStringLiteral("BEGIN;");
        for (int i = 0; i < 500; ++i) {
            texts[0] = title.left(title.size() - 4) + QString::number(1000 + i);
            texts[1] = content;
            sql += TestDb::insertStatement(texts);
        }
        QVERIFY(db.exec(sql + QStringLiteral("COMMIT;")));
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("all.ics"));
        CDbConnection &connection = CEvtManageAccess::connection(*db.manager);
        QVERIFY(CIcsExporter::exportFile(file, connection).ok);
        QVERIFY2(QFileInfo(file).size() <= CIcsImporter::kMaxFileBytes, qPrintable(QString::number(QFileInfo(file).size())));

        TestDb other;
        const CIcsReport report = CIcsImporter::importFile(file, CEvtManageAccess::connection(*other.manager));
        QVERIFY2(report.ok, qPrintable(report.message));
        QCOMPARE(other.count(), 500);
        QCOMPARE(other.firstCells(QStringLiteral("select count(*) from evtListTable where content = %1;")
                                      .arg(CSqlStatement::quote(content))),
                 QStringList{"500"});
    }

    // An imported title or note longer than the store keeps is cut, and the
    // report says so for that event.
    void importCutsWhatIsTooLong()
    {
        TestDb db;
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("long.ics"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:long@test\r\n"
                "DTSTAMP:20240301T000000Z\r\nDTSTART:20240401T090000\r\nSUMMARY:");
        f.write(QString(300, QChar(0x4F53)).toUtf8());
        f.write("\r\nDESCRIPTION:");
        f.write(QByteArray(1500, 'x'));
        f.write("\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        f.close();
        const CIcsReport report = CIcsImporter::importFile(file, CEvtManageAccess::connection(*db.manager));
        QVERIFY2(report.ok, qPrintable(report.message));
        QCOMPARE(report.approximated.size(), 1);
        QVERIFY2(report.approximated.first().reason.contains(QStringLiteral("标题超过 200 个字或备注超过 1000 个字")),
                 qPrintable(report.approximated.first().reason));
        QCOMPARE(db.query(QStringLiteral("select title, content from evtListTable;")),
                 (QList<QStringList>{{QString(200, QChar(0x4F53)), QString(1000, QLatin1Char('x'))}}));
    }

    // A first start on a new file, and the start after it, say nothing
    // is wrong: no table is read before it is laid.
    void aNewFileOpensWithoutAWarning()
    {
        LogCapture log;
        TestDb db;
        QVERIFY(db.manager->isStoreOpen());
        QCOMPARE(db.manager->getMissedWhileOffCount(), 0);
        db.closeManager();
        QVERIFY(db.openManager());
        QVERIFY2(log.warnings().isEmpty(), qPrintable(log.warnings().join(QLatin1Char('\n'))));
    }

    // Another connection holds the file for longer than the platform's
    // own wait at opening (a quarter of a second) and commits a row: the
    // store waits for it as any statement waits, opens and sees the row.
    void opensWhileAnotherConnectionCommits()
    {
        TestDb db;
        db.closeManager();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "begin exclusive;", nullptr, nullptr, nullptr), SQLITE_OK);
        const QString row = TestDb::insertStatement(TestDb::eventTexts(QStringLiteral("theirs"), 0, QStringLiteral("20240401")));
        QCOMPARE(sqlite3_exec(other, row.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        std::atomic<bool> committed{false};
        std::thread writer([&] {
            // A slow flash write: longer than the platform waits, shorter
            // than the store's busy timeout.
            std::this_thread::sleep_for(std::chrono::milliseconds(900));
            committed = sqlite3_exec(other, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
        });
        const bool opened = db.openManager();
        writer.join();
        sqlite3_close(other);
        QVERIFY(committed);
        QVERIFY(opened);
        QVERIFY(db.manager->isStoreOpen());
        QVERIFY(db.manager->isEvtExistInDB(freshEvent(QStringLiteral("theirs"), 0, at(2024, 4, 1, 9, 0), 5).get()));
    }

    // Held past the busy timeout, the open fails and says so. A writer
    // alone no longer keeps readers of the write-ahead log out: the other
    // connection holds the whole file, as a tool that locks it does.
    void openingGivesUpAfterTheBusyTimeout()
    {
        TestDb db;
        db.closeManager();
        sqlite3 *other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(db.path).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; begin exclusive;", nullptr, nullptr, nullptr),
                 SQLITE_OK);
        const int timeout = CEvtStore::busyTimeoutMs();
        CEvtStore::setBusyTimeoutMs(400);
        LogCapture log;
        const bool opened = db.openManager();
        CEvtStore::setBusyTimeoutMs(timeout);
        sqlite3_exec(other, "rollback;", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        QVERIFY(!opened);
        QVERIFY(!db.manager->isStoreOpen());
        QVERIFY(log.libraryLines().contains(
            QStringLiteral("CEvtManage::creatEvtTableIfNoHave()-->>open db false: %1").arg(db.path)));
    }
};

QTEST_GUILESS_MAIN(TestStoreGuards)
#include "tst_storeguards.moc"
