// Importing iCalendar files into the store: bad input changes nothing and
// says why, the 500-event limit is checked before anything is written, an
// import is one transaction, UIDs stay with their events, and the pages
// reach only the folders the device offers.
#include "CEvtManageAccess.h"
#include "CIcsExporter.h"
#include "CIcsImporter.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray vevent(const QByteArray &uid, const QByteArray &title, const QByteArray &start,
                 const QByteArray &extra = QByteArray())
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:" + title
           + "\r\nDTSTART;TZID=Asia/Shanghai:" + start + "\r\n" + extra
           + "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
}

QByteArray calendar(const QByteArray &events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

QByteArray eventsNumbered(int n, const QByteArray &prefix = "e")
{
    QByteArray out;
    for (int i = 0; i < n; ++i)
        out += vevent(prefix + QByteArray::number(i), prefix + QByteArray::number(i),
                     QDate(2030, 1, 1).addDays(i).toString(QStringLiteral("yyyyMMdd")).toLatin1() + "T090000");
    return out;
}

// Everything of the database a failed import must leave as it was.
QList<QStringList> snapshot(const TestDb &db)
{
    QList<QStringList> all = db.query(QStringLiteral("select * from evtListTable order by id;"));
    all += db.query(QStringLiteral("select type, name, sql from sqlite_master order by name;"));
    all += db.query(QStringLiteral("select * from icsEventUid order by evtId;"));
    return all;
}

} // namespace

class TstIcsImport : public QObject
{
    Q_OBJECT

private slots:
    void badInputChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        const QByteArray good = calendar(vevent("a", "a", "20240101T090000"));
        QTest::newRow("empty") << QByteArray() << QStringLiteral("空的");
        QTest::newRow("binary") << QByteArray("BEGIN:VCALENDAR\r\n\0\1\2", 20) << QStringLiteral("不是文本");
        QTest::newRow("plain text") << QByteArray("hello\nworld\n") << QStringLiteral("BEGIN:VCALENDAR");
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\nEND:VCARD\r\n")
                                 << QStringLiteral("BEGIN:VCALENDAR");
        QTest::newRow("not UTF-8") << calendar(vevent("a", "\xff\xfe", "20240101T090000")) << QStringLiteral("UTF-8");
        QTest::newRow("truncated") << good.left(good.size() / 2) << QStringLiteral("截断");
        QTest::newRow("truncated in a line") << good.left(good.indexOf("DTSTART") + 12) << QStringLiteral("截断");
        QTest::newRow("megabyte line")
            << calendar(vevent("a", QByteArray(1024 * 1024, 'x'), "20240101T090000")) << QStringLiteral("太长");
        QByteArray folded = "X-LONG:";
        for (int i = 0; i < 20000; ++i)
            folded += QByteArray(70, 'y') + "\r\n ";
        QTest::newRow("megabyte folded property")
            << calendar(vevent("a", "a", "20240101T090000", folded + "z\r\n")) << QStringLiteral("太长");
        QByteArray nested = "BEGIN:VCALENDAR\r\n";
        for (int i = 0; i < 1000; ++i)
            nested += "BEGIN:VEVENT\r\n";
        QTest::newRow("recursive components") << nested + "END:VCALENDAR\r\n" << QStringLiteral("嵌套太深");
        QTest::newRow("alarm in alarm in alarm")
            << calendar("BEGIN:VEVENT\r\nBEGIN:VALARM\r\nBEGIN:VALARM\r\nBEGIN:VALARM\r\nEND:VALARM\r\nEND:VALARM\r\n"
                        "END:VALARM\r\nEND:VEVENT\r\n")
            << QStringLiteral("嵌套太深");
        QTest::newRow("END without BEGIN")
            << calendar("BEGIN:VEVENT\r\nUID:a\r\nEND:VTODO\r\n") << QStringLiteral("不配对");
        QTest::newRow("text after the calendar") << good + "SUMMARY:x\r\nEND:VCALENDAR\r\n" << QStringLiteral("日历之外");
        QTest::newRow("malformed date")
            << calendar("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:a\r\nDTSTART:garbage\r\nEND:VEVENT\r\n")
            << QStringLiteral("格式有误");
        QTest::newRow("malformed rule")
            << calendar(vevent("a", "a", "20240101T090000", "RRULE:FREQ=SOMETIMES;BYDAY=XX\r\n"))
            << QStringLiteral("格式有误");
        QTest::newRow("unknown time zone")
            << calendar(vevent("a", "a", "20240101T090000")
                        + "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:b\r\nDTSTART;TZID=Europe/Atlantis:20240101T090000\r\nEND:VEVENT\r\n")
            << QStringLiteral("Europe/Atlantis");
        QTest::newRow("lunar rule before 1901")
            << calendar(vevent("a", "a", "18990101T090000", "RRULE:RSCALE=CHINESE;FREQ=YEARLY\r\n"))
            << QStringLiteral("1901-12-19");
        QTest::newRow("lunar rule after 2079")
            << calendar(vevent("a", "a", "20790301T090000", "RRULE:RSCALE=CHINESE;FREQ=MONTHLY\r\n"))
            << QStringLiteral("2079-02-01");
    }
    void badInputChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("kept"), 1, QStringLiteral("20240101")));
        const auto before = snapshot(db);
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("bad.ics"),
                                                      CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(reason), qPrintable(r.message));
        QVERIFY(r.added.isEmpty() && r.approximated.isEmpty());
        QCOMPARE(snapshot(db), before);
    }

    // What is no event is listed, not passed over.
    void otherComponentsAreListed()
    {
        TestDb db;
        const QByteArray text = calendar(vevent("a", "a", "20240101T090000")
                                         + "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:买牛奶\r\nEND:VTODO\r\n"
                                           "BEGIN:VJOURNAL\r\nUID:j\r\nSUMMARY:日记\r\nEND:VJOURNAL\r\n");
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY(r.ok);
        QCOMPARE(r.added.size(), 1);
        QCOMPARE(r.refused.size(), 2);
        QCOMPARE(r.refused[0].title, QStringLiteral("买牛奶"));
        QVERIFY(r.refused[0].reason.contains(QStringLiteral("VTODO")));
        QVERIFY(r.refused[1].reason.contains(QStringLiteral("VJOURNAL")));
    }

    // Changed and cancelled occurrences go into their series; one whose
    // series is not in the file is refused with its reason.
    void occurrencesJoinTheirSeries()
    {
        TestDb db;
        const QByteArray rid = "RECURRENCE-ID;TZID=Asia/Shanghai:";
        const QByteArray text = calendar(
            vevent("w", "weekly", "20240101T090000", "RRULE:FREQ=WEEKLY\r\n")
            + vevent("w", "moved", "20240109T100000", rid + "20240108T090000\r\n")
            + vevent("w", "cancelled", "20240115T090000", rid + "20240115T090000\r\nSTATUS:CANCELLED\r\n")
            + vevent("w", "not an occurrence", "20240117T090000", rid + "20240117T090000\r\n")
            + vevent("x", "no series", "20240101T090000", rid + "20240101T090000\r\n"));
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY2(r.ok, qPrintable(r.message));
        QCOMPARE(db.count(), 1);
        QCOMPARE(r.added.size(), 3);
        QCOMPARE(r.refused.size(), 2);
        QCOMPARE(db.query(QStringLiteral("select occurrence, change, startDate, startTime, title from evtSeriesTable "
                                         "order by occurrence;")),
                 (QList<QStringList>{{"20240108", "move", "20240109", "100000", "moved"},
                                     {"20240115", "skip", "", "", ""}}));

        // Imported again: the series is there, so nothing is added, its
        // occurrences neither; each refusal says why.
        const CIcsReport again =
            CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY2(again.ok, qPrintable(again.message));
        QCOMPARE(db.count(), 1);
        QCOMPARE(again.added.size(), 0);
        QCOMPARE(again.refused.size(), 5);
        for (const CIcsReport::Entry &e : again.refused)
            QVERIFY2(!e.reason.isEmpty(), qPrintable(e.title));
    }

    void hugeFileIsNotRead()
    {
        TestDb db;
        const QString path = db.dir.filePath(QStringLiteral("huge.ics"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray events = eventsNumbered(100);
        while (events.size() <= CIcsImporter::kMaxFileBytes)
            events += "X-PAD:" + QByteArray(60, 'p') + "\r\n";
        f.write(calendar(events));
        f.close();
        const CIcsReport r = CIcsImporter::importFile(path, CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("太大")), qPrintable(r.message));
        QCOMPARE(db.count(), 0);
    }

    void limitIsCheckedFirst_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<bool>("ok");
        QTest::newRow("490 + 10 fills the store") << 490 << 10 << true;
        QTest::newRow("490 + 11 would pass it") << 490 << 11 << false;
        QTest::newRow("0 + 501") << 0 << 501 << false;
    }
    void limitIsCheckedFirst()
    {
        QFETCH(int, stored);
        QFETCH(int, inFile);
        QFETCH(bool, ok);
        TestDb db;
        QString fill = QStringLiteral("BEGIN;");
        for (int i = 0; i < stored; ++i)
            fill += TestDb::insertStatement(TestDb::eventTexts(QStringLiteral("s%1").arg(i), 0, QStringLiteral("20240101")));
        QVERIFY(db.exec(fill + QStringLiteral("COMMIT;")));
        QCOMPARE(db.count(), stored);
        const auto before = snapshot(db);
        const CIcsReport r = CIcsImporter::importText(calendar(eventsNumbered(inFile)), QStringLiteral("f.ics"),
                                                      CEvtManageAccess::connection(*db.manager));
        QCOMPARE(r.ok, ok);
        if (ok) {
            QCOMPARE(db.count(), stored + inFile);
            QCOMPARE(r.added.size(), inFile);
        } else {
            QVERIFY2(r.message.contains(QStringLiteral("500")), qPrintable(r.message));
            QCOMPARE(snapshot(db), before);
        }
    }

    // A failure on the third insert leaves neither the first two nor their UIDs.
    void oneTransaction()
    {
        TestDb db;
        db.insertRow(TestDb::eventTexts(QStringLiteral("kept"), 1, QStringLiteral("20240101")));
        QVERIFY(db.exec(QStringLiteral("create trigger refuseBoom before insert on evtListTable when new.title = 'boom' "
                                       "begin select raise(abort, 'refused'); end;")));
        const auto before = snapshot(db);
        const QByteArray text = calendar(vevent("a", "a", "20240101T090000") + vevent("b", "b", "20240102T090000")
                                         + vevent("c", "boom", "20240103T090000"));
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QCOMPARE(snapshot(db), before);
        // and the store still works
        QVERIFY(db.exec(QStringLiteral("drop trigger refuseBoom;")));
        QVERIFY(CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager)).ok);
        QCOMPARE(db.count(), 4);
    }

    void uidsStayWithTheirEvents()
    {
        TestDb db;
        CDbConnection &conn = CEvtManageAccess::connection(*db.manager);
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 1, QStringLiteral("20240101")));
        db.insertRow(TestDb::eventTexts(QStringLiteral("two"), 2, QStringLiteral("20240102")));
        CIcsReport r1, r2;
        const QByteArray first = CIcsExporter::exportText(conn, r1);
        const QByteArray second = CIcsExporter::exportText(conn, r2);
        QVERIFY(r1.ok && r2.ok);
        const auto uidsOf = [](const QByteArray &text) {
            QStringList out;
            for (const QByteArray &line : text.split('\n'))
                if (line.startsWith("UID:"))
                    out << QString::fromUtf8(line.mid(4).trimmed());
            return out;
        };
        QCOMPARE(uidsOf(first).size(), 2);
        QCOMPARE(uidsOf(second), uidsOf(first));
        QCOMPARE(db.query(QStringLiteral("select count(*) from icsEventUid;")).first().first(), QStringLiteral("2"));

        // Imported again: nothing is added twice, each refusal says why.
        CIcsReport again = CIcsImporter::importText(first, QStringLiteral("f.ics"), conn);
        QVERIFY(again.ok);
        QCOMPARE(again.refused.size(), 2);
        QVERIFY(again.refused.first().reason.contains(QStringLiteral("已经有")));
        QCOMPARE(db.count(), 2);

        // A deleted event takes its UID along, whoever deletes it.
        const int id = db.query(QStringLiteral("select min(id) from evtListTable;")).first().first().toInt();
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable where id = %1;").arg(id)));
        QCOMPARE(db.query(QStringLiteral("select count(*) from icsEventUid where evtId = %1;").arg(id)).first().first(),
                 QStringLiteral("0"));
        // and an import brings it back under its old UID
        again = CIcsImporter::importText(first, QStringLiteral("f.ics"), conn);
        QCOMPARE(again.added.size(), 1);
        QCOMPARE(again.refused.size(), 1);
        CIcsReport r3;
        QStringList now = uidsOf(CIcsExporter::exportText(conn, r3));
        QStringList then = uidsOf(first);
        now.sort();
        then.sort();
        QCOMPARE(now, then);
    }

    // The pages name only the offered folders and their .ics files.
    void pagesReachOnlyOfferedFolders()
    {
        TestDb db;
        CEvtManage &m = *db.manager;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 4, QStringLiteral("20240101")));
        const QString data = QFileInfo(db.path).canonicalPath();
        QVERIFY(m.getIcsFolders().contains(data));
        QVERIFY(m.getIcsFilesIn(data).isEmpty());

        QVERIFY(!m.exportEvtsToIcs(QStringLiteral("/proc")).value(QStringLiteral("ok")).toBool());
        QVERIFY(!m.exportEvtsToIcs(QString()).value(QStringLiteral("ok")).toBool());
        QVERIFY(!m.importEvtsFromIcs(QStringLiteral("/etc/passwd")).value(QStringLiteral("ok")).toBool());
        QVERIFY(!m.importEvtsFromIcs(db.path).value(QStringLiteral("ok")).toBool()); // not a .ics file
        QVERIFY(m.getIcsFilesIn(QStringLiteral("/etc")).isEmpty());

        const QVariantMap out = m.exportEvtsToIcs(data);
        QVERIFY2(out.value(QStringLiteral("ok")).toBool(), qPrintable(out.value(QStringLiteral("message")).toString()));
        QCOMPARE(out.value(QStringLiteral("added")).toList().size(), 1);
        const QStringList files = m.getIcsFilesIn(data);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QLatin1String("reminders-")));

        QSignalSpy changed(&m, &CEvtManage::evtDBChanged);
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable;")));
        const QVariantMap in = m.importEvtsFromIcs(QDir(data).filePath(files.first()));
        QVERIFY(in.value(QStringLiteral("ok")).toBool());
        QCOMPARE(in.value(QStringLiteral("added")).toList().size(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(db.count(), 1);

        // An extra folder given to the host is offered too; one that does not exist is not.
        QTemporaryDir stick;
        qputenv("REMINDER_ICS_FOLDERS", (stick.path() + QStringLiteral(":/no/such/folder")).toUtf8());
        QVERIFY(m.getIcsFolders().contains(QFileInfo(stick.path()).canonicalFilePath()));
        QVERIFY(!m.getIcsFolders().contains(QStringLiteral("/no/such/folder")));
        QVERIFY(m.exportEvtsToIcs(stick.path()).value(QStringLiteral("ok")).toBool());
        qunsetenv("REMINDER_ICS_FOLDERS");
    }
};

QTEST_GUILESS_MAIN(TstIcsImport)
#include "tst_icsimport.moc"
