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

// Builds one VEVENT with a start in Asia/Shanghai and a display alarm five minutes before. The
// title goes in raw, so callers can pass bytes that are no UTF-8 or a fold in the middle of the
// text. `extra` lands between DTSTART and the alarm and has to end in CRLF, or BEGIN:VALARM would
// be glued to its last line.
QByteArray vevent(const QByteArray &uid, const QByteArray &title, const QByteArray &start,
                 const QByteArray &extra = QByteArray())
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nDTSTAMP:20240101T000000Z\r\nSUMMARY:" + title
           + "\r\nDTSTART;TZID=Asia/Shanghai:" + start + "\r\n" + extra
           + "BEGIN:VALARM\r\nACTION:DISPLAY\r\nDESCRIPTION:x\r\nTRIGGER:-PT5M\r\nEND:VALARM\r\nEND:VEVENT\r\n";
}

// The wrapper checks nothing of what it is given: tests hand it unpaired or too deeply nested
// components on purpose. `events` has to end in CRLF so that END:VCALENDAR starts a line of its
// own.
QByteArray calendar(const QByteArray &events)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//test//EN\r\n" + events + "END:VCALENDAR\r\n";
}

// Gives n events on consecutive days at 09:00, the number serving as UID and title: n = 3 makes e0
// on 2030-01-01, e1 on 2030-01-02 and e2 on 2030-01-03. The UIDs have to differ, since an event
// repeating the UID of an earlier one is refused and the counts would no longer fit.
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
    // SQLite promises no row order without ORDER BY, so the sorted queries keep two snapshots of
    // the same data equal.
    QList<QStringList> all = db.query(QStringLiteral("select * from evtListTable order by id;"));
    // The schema is part of the snapshot: a table, index or trigger left behind by a failed import
    // shows up as a difference too.
    all += db.query(QStringLiteral("select type, name, sql from sqlite_master order by name;"));
    all += db.query(QStringLiteral("select * from icsEventUid order by evtId;"));
    return all;
}

} // namespace

// QtTest runs the private slots, calling a slot with the _data suffix first and then its partner
// once for each row. Tests that need a store build their own TestDb, so none relies on what
// another one stored.
class TstIcsImport : public QObject
{
    Q_OBJECT

private slots:
    // `reason` is a fragment looked for in the report's message, so a row passes when the file is
    // turned down for that cause and not by some other check that happens to come first.
    void badInputChangesNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");
        // A valid calendar that later rows cut short or extend, so the cut or the added text is
        // the sole thing wrong with them.
        const QByteArray good = calendar(vevent("a", "a", "20240101T090000"));
        QTest::newRow("empty") << QByteArray() << QStringLiteral("空的");
        // The length has to be given: the text holds a NUL, and a QByteArray made from the bare
        // literal would end there. 17 bytes of the BEGIN line with its CRLF and three control
        // bytes make 20.
        QTest::newRow("binary") << QByteArray("BEGIN:VCALENDAR\r\n\0\1\2", 20) << QStringLiteral("不是文本");
        QTest::newRow("plain text") << QByteArray("hello\nworld\n") << QStringLiteral("BEGIN:VCALENDAR");
        // A vCard has the same line syntax as a calendar, so it takes the name of the outermost
        // component to tell them apart.
        QTest::newRow("a vCard") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:x\r\nEND:VCARD\r\n")
                                 << QStringLiteral("BEGIN:VCALENDAR");
        // The bytes FF and FE occur nowhere in valid UTF-8.
        QTest::newRow("not UTF-8") << calendar(vevent("a", "\xff\xfe", "20240101T090000")) << QStringLiteral("UTF-8");
        QTest::newRow("truncated") << good.left(good.size() / 2) << QStringLiteral("截断");
        // The cut falls 12 bytes into the line, leaving "DTSTART;TZID" without a colon. The user
        // should read that the file is cut off, not that one line is malformed.
        QTest::newRow("truncated in a line") << good.left(good.indexOf("DTSTART") + 12) << QStringLiteral("截断");
        QTest::newRow("megabyte line")
            << calendar(vevent("a", QByteArray(1024 * 1024, 'x'), "20240101T090000")) << QStringLiteral("太长");
        // Each folded piece is about 70 bytes, but 20000 of them unfold to one value of 1.4
        // million characters. The limit on length has to hold for the unfolded line, not just for
        // the lines as they stand in the file.
        QByteArray folded = "X-LONG:";
        for (int i = 0; i < 20000; ++i)
            folded += QByteArray(70, 'y') + "\r\n ";
        QTest::newRow("megabyte folded property")
            << calendar(vevent("a", "a", "20240101T090000", folded + "z\r\n")) << QStringLiteral("太长");
        // None of the 1000 VEVENTs is closed, so the text is unpaired as well; the expected
        // message shows that the depth is what stops the reading.
        QByteArray nested = "BEGIN:VCALENDAR\r\n";
        for (int i = 0; i < 1000; ++i)
            nested += "BEGIN:VEVENT\r\n";
        QTest::newRow("recursive components") << nested + "END:VCALENDAR\r\n" << QStringLiteral("嵌套太深");
        // Here each BEGIN has its END, so depth alone is wrong: calendar, event and three alarms
        // make five levels.
        QTest::newRow("alarm in alarm in alarm")
            << calendar("BEGIN:VEVENT\r\nBEGIN:VALARM\r\nBEGIN:VALARM\r\nBEGIN:VALARM\r\nEND:VALARM\r\nEND:VALARM\r\n"
                        "END:VALARM\r\nEND:VEVENT\r\n")
            << QStringLiteral("嵌套太深");
        QTest::newRow("END without BEGIN")
            << calendar("BEGIN:VEVENT\r\nUID:a\r\nEND:VTODO\r\n") << QStringLiteral("不配对");
        // The text still ends in END:VCALENDAR, so a look at its last line is not enough to find
        // this; the reader has to notice that the calendar was closed before SUMMARY.
        QTest::newRow("text after the calendar") << good + "SUMMARY:x\r\nEND:VCALENDAR\r\n" << QStringLiteral("日历之外");
    }
    void badInputChangesNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        TestDb db;
        // A row is stored beforehand so that an import that deletes or changes existing events is
        // noticed too; an empty store could show additions only.
        db.insertRow(TestDb::eventTexts(QStringLiteral("kept"), 1, QStringLiteral("20240101")));
        const auto before = snapshot(db);
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("bad.ics"),
                                                      CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(reason), qPrintable(r.message));
        // A failed import that still listed events as added would tell the user of reminders the
        // store does not hold.
        QVERIFY(r.added.isEmpty() && r.approximated.isEmpty());
        QCOMPARE(snapshot(db), before);
    }

    // Files other programs write: what is wrong with one event refuses it
    // alone, the others come in; an event beside the first one is added,
    // approximated or refused with a reason in the pages' words.
    void eachEventOnItsOwn_data()
    {
        QTest::addColumn<QByteArray>("events");
        QTest::addColumn<QString>("list"); // added, approximated or refused
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("reason");
        // Without a readable start there is no time to remind at, so the event is refused. The bad
        // rule in the next row leaves a usable start, and that event comes in approximated.
        QTest::newRow("malformed date")
            << QByteArray("BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:b\r\nDTSTART:garbage\r\nEND:VEVENT\r\n") << "refused" << "b"
            << QStringLiteral("DTSTART 的值“garbage”读不出");
        QTest::newRow("malformed rule") << vevent("b", "b", "20240101T090000", "RRULE:FREQ=SOMETIMES;BYDAY=XX\r\n")
                                        << "approximated" << "b" << QStringLiteral("RRULE");
        QTest::newRow("unknown time zone")
            << QByteArray("BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:b\r\nDTSTART;TZID=Europe/Atlantis:20240101T090000\r\nEND:VEVENT\r\n")
            << "approximated" << "b" << QStringLiteral("“Europe/Atlantis”本机不认识，按本机时间读");
        // The start, 1901-01-01, lies before the date named in the reason; the row after it lies
        // past the other end, 2079-03-01 against 2079-02-01. The reason has to name the bound, so
        // the user sees which dates would do.
        QTest::newRow("lunar rule before 1901")
            << vevent("b", "b", "19010101T090000", "RRULE:RSCALE=CHINESE;FREQ=YEARLY\r\n") << "refused" << "b"
            << QStringLiteral("1901-12-19");
        QTest::newRow("lunar rule after 2079")
            << vevent("b", "b", "20790301T090000", "RRULE:RSCALE=CHINESE;FREQ=MONTHLY\r\n") << "refused" << "b"
            << QStringLiteral("2079-02-01");
        // Folded in the name and before the colon, as long parameter lists are.
        QTest::newRow("folded before the colon")
            << vevent("b", "b", "20240101T090000",
                      "ATTENDEE;ROLE=REQ-PARTICIPANT;PARTSTAT=NEEDS-ACTION;CN=\"Some Body, the\r\n  second\"\r\n :mailto:x@example.com\r\n"
                      "X-APPLE-STRUCTURED-LOCATION;VALUE=URI;X-APPLE-RADIUS=70;X-TITLE=Home\r\n :geo:1,2\r\nLOCA\r\n TION:\r\n")
            << "added" << "b" << QString();
        // The fold splits a backslash from the character it escapes. Unfolding has to come before
        // unescaping: joined, the text is It\'s mine, and then the backslash goes.
        QTest::newRow("folded inside an escape")
            << vevent("b", "It\\\r\n 's mine", "20240101T090000") << "added" << "It's mine" << QString();
        // A property with nothing after the colon counts as not there. An empty LOCATION must not
        // turn the event into an approximated one, as a place that has to be moved into the text
        // does.
        QTest::newRow("empty values")
            << vevent("b", "b", "20240101T090000", "LOCATION:\r\nDESCRIPTION:\r\nX-WR-CALDESC:\r\nCATEGORIES:\r\n")
            << "added" << "b" << QString();
        QTest::newRow("empty title") << vevent("b", "", "20240101T090000") << "added" << "" << QString();
        QTest::newRow("libical's note in a to-do")
            << QByteArray("BEGIN:VTODO\r\nUID:t\r\nSUMMARY:todo\r\nBEGIN:VALARM\r\nTRIGGER:garbage\r\nEND:VALARM\r\nEND:VTODO\r\n")
            << "refused" << "todo" << QStringLiteral("VTODO");
        // The test puts event "a" in front, so this is the second one with that UID. It is refused
        // although its date differs, and the reason names the earlier event by title and start.
        QTest::newRow("twice the same UID")
            << vevent("a", "again", "20240105T090000") << "refused" << "again"
            << QStringLiteral("UID 与文件里前面的“a”（2024-01-01 09:00）相同");
        // One hour back from 09:00 would end the event at 08:00, before it starts.
        QTest::newRow("negative duration")
            << vevent("b", "b", "20240101T090000", "DURATION:-PT1H\r\n") << "refused" << "b" << QStringLiteral("DURATION 是负的");
        // The value has the right shape, a sign and four digits, but means 99 hours and 59
        // minutes. The harm stays with the event that uses the zone: "a", in Asia/Shanghai, still
        // comes in.
        QTest::newRow("offset of 99 hours")
            << QByteArray("BEGIN:VTIMEZONE\r\nTZID:Bad\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\nTZOFFSETFROM:-9959\r\n"
                          "TZOFFSETTO:-9959\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
                          "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:b\r\nDTSTART;TZID=Bad:20240101T090000\r\nEND:VEVENT\r\n")
            << "refused" << "b" << QStringLiteral("“-9959”不是有效的时差");
        // The TZID leads to a zone file that may well exist on the machine. It has to be taken as
        // a name and not followed as a path, so the zone counts as unknown and the event as
        // approximated.
        QTest::newRow("a zone only by its path")
            << QByteArray("BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:b\r\nDTSTART;TZID=../../../../../../usr/share/zoneinfo/Asia/"
                          "Tokyo:20240101T090000\r\nEND:VEVENT\r\n")
            << "approximated" << "b" << QStringLiteral("本机不认识");
    }
    void eachEventOnItsOwn()
    {
        QFETCH(QByteArray, events);
        QFETCH(QString, list);
        QFETCH(QString, title);
        QFETCH(QString, reason);
        TestDb db;
        // The sound event "a" goes first in each row, which shows that trouble with its neighbour
        // does not keep it out.
        const CIcsReport r = CIcsImporter::importText(calendar(vevent("a", "a", "20240101T090000") + events),
                                                      QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY2(r.ok, qPrintable(r.message));
        QVERIFY(!r.added.isEmpty());
        QCOMPARE(r.added.first().title, QStringLiteral("a"));
        const QList<CIcsReport::Entry> &other = list == QLatin1String("added")        ? r.added
                                                : list == QLatin1String("approximated") ? r.approximated
                                                                                        : r.refused;
        // Two events went in, so the three lists together hold two entries: neither event is
        // dropped silently or reported twice.
        QCOMPARE(r.added.size() + r.approximated.size() + r.refused.size(), 2);
        // In `added` the first place belongs to "a", so the event under test is at index 1; in the
        // other lists it is at index 0. value() gives a default entry when the index is out of
        // range, so a wrong list ends in a failed comparison of titles, not in a crash.
        const CIcsReport::Entry &e = list == QLatin1String("added") ? other.value(1) : other.value(0);
        QCOMPARE(e.title, title);
        QVERIFY2(e.reason.contains(reason), qPrintable(e.reason));
        // Reasons are shown to the user, so English parser wording must not leak into them. Nor
        // may one say that the event is there already ("已经有"), since the store was empty before
        // this import.
        for (const QString &bad : {QStringLiteral("Removing"), QStringLiteral("parse"), QStringLiteral("已经有")})
            QVERIFY2(!e.reason.contains(bad), qPrintable(e.reason));
        QCOMPARE(db.count(), list == QLatin1String("refused") ? 1 : 2);
    }

    // A lunar series another calendar keeps as its dates comes back as the
    // series when our lunar rule stands beside them, and only then. Lunar
    // 2-5 is 2027-03-12, 2028-02-29, 2029-03-19 (ICU's Chinese calendar).
    void lunarRuleBesideItsDates_data()
    {
        QTest::addColumn<QByteArray>("rule"); // the property beside the dates
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("kind");
        // The fifth day of the second lunar month, each year. The same text is used under our
        // property name and under a foreign one, so the last row differs from the first in the
        // name alone.
        const QByteArray lunar = "RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=5;SKIP=BACKWARD";
        // One series with repeat kind 6 instead of three dates. In the other rows DTSTART and the
        // two RDATEs become three one-time events of kind 0.
        QTest::newRow("our lunar rule") << "X-REMINDERCTRL-RRULE:" + lunar << 1 << 6;
        QTest::newRow("no lunar rule") << QByteArray("X-REMINDERCTRL-RRULE:FREQ=YEARLY") << 3 << 0;
        QTest::newRow("no rule at all") << QByteArray("X-REMINDERCTRL-RRULE:every year") << 3 << 0;
        QTest::newRow("another program's property") << "X-OTHER-RRULE:" + lunar << 3 << 0;
    }
    void lunarRuleBesideItsDates()
    {
        QFETCH(QByteArray, rule);
        QFETCH(int, events);
        QFETCH(int, kind);
        // plan() reads and maps the text without a store, so the mapped events can be looked at
        // directly. The one VEVENT stays one item, however many stored events it becomes.
        const CIcsImporter::Plan p = CIcsImporter::plan(calendar(vevent(
            "b", "birthday", "20270312T080000",
            rule + "\r\nRDATE;TZID=Asia/Shanghai:20280229T080000\r\nRDATE;TZID=Asia/Shanghai:20290319T080000\r\n")));
        QVERIFY2(p.ok, qPrintable(p.message));
        QCOMPARE(p.items.size(), 1);
        const QList<IcsEvent> &mapped = p.items.first().mapped.events;
        QCOMPARE(mapped.size(), events);
        for (const IcsEvent &e : mapped)
            QCOMPARE(e.repeatSet, kind);
        // The expected value is in local time, so 08:00 in Asia/Shanghai matches it where the
        // machine's own zone is UTC+8, the zone these tests count in.
        QCOMPARE(mapped.first().start, QDateTime(QDate(2027, 3, 12), QTime(8, 0), Qt::LocalTime));
    }

    // What is no event is listed, not passed over.
    void otherComponentsAreListed()
    {
        TestDb db;
        const QByteArray text = calendar(vevent("a", "a", "20240101T090000")
                                         + "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:买牛奶\r\nEND:VTODO\r\n"
                                           "BEGIN:VJOURNAL\r\nUID:j\r\nSUMMARY:日记\r\nEND:VJOURNAL\r\n");
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        // A file with components that cannot be stored is still a good import: they go to
        // `refused`, in the order of the file, and ok stays true.
        QVERIFY(r.ok);
        QCOMPARE(r.added.size(), 1);
        QCOMPARE(r.refused.size(), 2);
        QCOMPARE(r.refused[0].title, QStringLiteral("买牛奶"));
        QVERIFY(r.refused[0].reason.contains(QStringLiteral("VTODO")));
        QVERIFY(r.refused[1].reason.contains(QStringLiteral("VJOURNAL")));
    }

    // Changed and cancelled occurrences go into their series; one that is
    // no occurrence of it is refused with its reason, one whose series is
    // not in the file comes in as a one-time event, said.
    void occurrencesJoinTheirSeries()
    {
        TestDb db;
        // RECURRENCE-ID names an occurrence by the start the rule gives it, not by its new one.
        // The series runs on Mondays from 2024-01-01, so 01-08 and 01-15 are occurrences and
        // Wednesday 01-17 is not.
        const QByteArray rid = "RECURRENCE-ID;TZID=Asia/Shanghai:";
        const QByteArray text = calendar(
            vevent("w", "weekly", "20240101T090000", "RRULE:FREQ=WEEKLY\r\n")
            + vevent("w", "moved", "20240109T100000", rid + "20240108T090000\r\n")
            + vevent("w", "cancelled", "20240115T090000", rid + "20240115T090000\r\nSTATUS:CANCELLED\r\n")
            + vevent("w", "not an occurrence", "20240117T090000", rid + "20240117T090000\r\n")
            + vevent("x", "no series", "20240101T090000", rid + "20240101T090000\r\n"));
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY2(r.ok, qPrintable(r.message));
        // Two rows from five VEVENTs: the weekly series and the event "x" without one. The moved
        // and the cancelled occurrence are listed as added, which makes three with the series, but
        // they are kept in evtSeriesTable and take no row here.
        QCOMPARE(db.count(), 2);
        QCOMPARE(r.added.size(), 3);
        QCOMPARE(r.refused.size(), 1);
        QCOMPARE(r.refused.first().title, QStringLiteral("not an occurrence"));
        QCOMPARE(r.approximated.size(), 1);
        QVERIFY2(r.approximated.first().reason.contains(QStringLiteral("作为单独的提醒导入")),
                 qPrintable(r.approximated.first().reason));
        // A change is kept under the occurrence's original date. A move carries the new date, time
        // and title; a skip needs nothing but the date, so its other columns stay empty.
        QCOMPARE(db.query(QStringLiteral("select occurrence, change, startDate, startTime, title from evtSeriesTable "
                                         "order by occurrence;")),
                 (QList<QStringList>{{"20240108", "move", "20240109", "100000", "moved"},
                                     {"20240115", "skip", "", "", ""}}));

        // Imported again: the series is there, so nothing is added, its
        // occurrences neither; each refusal says why.
        const CIcsReport again =
            CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY2(again.ok, qPrintable(again.message));
        QCOMPARE(db.count(), 2);
        QCOMPARE(again.added.size(), 0);
        // All five are refused, the lone event "x" among them: it was stored the first time, so
        // its UID is known now.
        QCOMPARE(again.refused.size(), 5);
        for (const CIcsReport::Entry &e : again.refused)
            QVERIFY2(!e.reason.isEmpty(), qPrintable(e.title));
    }

    // A file imported again adds nothing and says so of its overrides too;
    // what an override changes less than it asks is said.
    void overridesSayWhatTheyDid()
    {
        TestDb db;
        const QByteArray rid = "RECURRENCE-ID;TZID=Asia/Shanghai:";
        const QByteArray text =
            calendar(vevent("w", "weekly", "20240101T090000", "RRULE:FREQ=WEEKLY\r\n")
                     + vevent("w", "moved", "20240109T100000", rid + "20240108T090000\r\n")
                     + vevent("w", "and after", "20240116T100000",
                              "RECURRENCE-ID;RANGE=THISANDFUTURE;TZID=Asia/Shanghai:20240115T090000\r\n"));
        CDbConnection &conn = CEvtManageAccess::connection(*db.manager);
        const CIcsReport first = CIcsImporter::importText(text, QStringLiteral("f.ics"), conn);
        QVERIFY2(first.ok, qPrintable(first.message));
        // The series and the single move count as added. The third entry asks to move 01-15 and
        // everything after it, but only that one occurrence is changed, so it has to be reported
        // as approximated.
        QCOMPARE(first.added.size(), 2);
        QCOMPARE(first.approximated.size(), 1);
        QCOMPARE(first.approximated.first().title, QStringLiteral("and after"));
        QVERIFY2(first.approximated.first().reason.contains(QStringLiteral("RANGE=THISANDFUTURE：只改了 2024-01-15 这一次")),
                 qPrintable(first.approximated.first().reason));
        const CIcsReport again = CIcsImporter::importText(text, QStringLiteral("f.ics"), conn);
        QVERIFY(again.ok);
        QCOMPARE(again.added.size() + again.approximated.size(), 0);
        QCOMPARE(again.refused.size(), 3);
        // The refusals follow the order of the file: first the series, which is there already,
        // then its override, whose reason has to say that the change was not made either.
        QVERIFY(again.refused[0].reason.contains(QStringLiteral("已经有")));
        QVERIFY2(again.refused[1].reason.contains(QStringLiteral("这一次的改动也没有添加")), qPrintable(again.refused[1].reason));
        QCOMPARE(db.count(), 1);
    }

    // The size is checked on the file, so this test goes through importFile() and a real file, not
    // through importText().
    void hugeFileIsNotRead()
    {
        TestDb db;
        const QString path = db.dir.filePath(QStringLiteral("huge.ics"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray events = eventsNumbered(100);
        // The padding is made of short lines outside the events, and there are just 100 events.
        // Neither the limit on line length nor the one of 500 events is reached, which leaves the
        // file size as the reason.
        while (events.size() <= CIcsImporter::kMaxFileBytes)
            events += "X-PAD:" + QByteArray(60, 'p') + "\r\n";
        f.write(calendar(events));
        // QFile buffers what is written; closing it puts the whole text on disk before the
        // importer opens the same path.
        f.close();
        const CIcsReport r = CIcsImporter::importFile(path, CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QVERIFY2(r.message.contains(QStringLiteral("太大")), qPrintable(r.message));
        QCOMPARE(db.count(), 0);
    }

    // The limit counts stored and new events together, and 500 itself is allowed: 490 + 10 = 500
    // passes, 490 + 11 = 501 does not. The last row shows that the file alone can pass the limit.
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
        // One transaction around all the inserts spares SQLite a commit for each of up to 490
        // rows.
        QString fill = QStringLiteral("BEGIN;");
        for (int i = 0; i < stored; ++i)
            fill += TestDb::insertStatement(TestDb::eventTexts(QStringLiteral("s%1").arg(i), 0, QStringLiteral("20240101")));
        QVERIFY(db.exec(fill + QStringLiteral("COMMIT;")));
        // Were the store not filled as planned, the row with 490 + 11 would test something other
        // than the limit.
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
        // The trigger lets "a" and "b" in and fails on the third insert. In SQLite raise(abort)
        // undoes just the failing statement and leaves the transaction open, so the first two rows
        // go away only if the importer rolls back.
        QVERIFY(db.exec(QStringLiteral("create trigger refuseBoom before insert on evtListTable when new.title = 'boom' "
                                       "begin select raise(abort, 'refused'); end;")));
        // Taken after the trigger is created, because the snapshot includes the schema and would
        // differ by the trigger otherwise.
        const auto before = snapshot(db);
        const QByteArray text = calendar(vevent("a", "a", "20240101T090000") + vevent("b", "b", "20240102T090000")
                                         + vevent("c", "boom", "20240103T090000"));
        const CIcsReport r = CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager));
        QVERIFY(!r.ok);
        QCOMPARE(snapshot(db), before);
        // and the store still works
        QVERIFY(db.exec(QStringLiteral("drop trigger refuseBoom;")));
        QVERIFY(CIcsImporter::importText(text, QStringLiteral("f.ics"), CEvtManageAccess::connection(*db.manager)).ok);
        // The kept row and the three events of the file. A UID left over from the failed run would
        // have had "a" or "b" refused here as already present.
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
        // The second export has to find the UIDs the first one gave out. With new ones each time,
        // another calendar would take the same reminders for new events.
        const QByteArray second = CIcsExporter::exportText(conn, r2);
        QVERIFY(r1.ok && r2.ok);
        // Collects the UIDs in the order of the text. Splitting at the line feed leaves the
        // carriage return on the line, which trimmed() removes. A UID long enough to be folded
        // would be read up to the fold only.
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
        // Plain SQL goes past the manager and the importer, so the database itself has to remove
        // the UID along with the row.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable where id = %1;").arg(id)));
        QCOMPARE(db.query(QStringLiteral("select count(*) from icsEventUid where evtId = %1;").arg(id)).first().first(),
                 QStringLiteral("0"));
        // and an import brings it back under its old UID
        again = CIcsImporter::importText(first, QStringLiteral("f.ics"), conn);
        // Only the deleted event comes back; the other is still stored and is refused. Had the UID
        // stayed behind, both would be refused.
        QCOMPARE(again.added.size(), 1);
        QCOMPARE(again.refused.size(), 1);
        CIcsReport r3;
        // The event that came back may have another id and so another place in the export, which
        // is why both lists are sorted before they are compared.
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
        CIcsFiles &m = *db.icsFiles;
        db.insertRow(TestDb::eventTexts(QStringLiteral("one"), 4, QStringLiteral("20240101")));
        // The offered folders are compared as strings, so the path has to be canonical, with
        // symbolic links resolved, to be found among them.
        const QString data = QFileInfo(db.path).canonicalPath();
        QVERIFY(m.getIcsFolders().contains(data));
        // The folder holds the database file already, so an empty list also shows that files of
        // other kinds are left out.
        QVERIFY(m.getIcsFilesIn(data).isEmpty());

        QVERIFY(!m.exportEvtsToIcs(QStringLiteral("/proc")).value(QStringLiteral("ok")).toBool());
        QVERIFY(!m.exportEvtsToIcs(QString()).value(QStringLiteral("ok")).toBool());
        QVERIFY(!m.importEvtsFromIcs(QStringLiteral("/etc/passwd")).value(QStringLiteral("ok")).toBool());
        // The folder is an offered one here, so it is the file's name that has to be turned down.
        QVERIFY(!m.importEvtsFromIcs(db.path).value(QStringLiteral("ok")).toBool()); // not a .ics file
        QVERIFY(m.getIcsFilesIn(QStringLiteral("/etc")).isEmpty());

        const QVariantMap out = m.exportEvtsToIcs(data);
        QVERIFY2(out.value(QStringLiteral("ok")).toBool(), qPrintable(out.value(QStringLiteral("message")).toString()));
        QCOMPARE(out.value(QStringLiteral("added")).toList().size(), 1);
        const QStringList files = m.getIcsFilesIn(data);
        QCOMPARE(files.size(), 1);
        QVERIFY(files.first().startsWith(QLatin1String("reminders-")));

        // Set up after the export, so it counts what follows. One import has to give one signal
        // however many events it adds, as the pages reload on it.
        QSignalSpy changed(db.manager.get(), &CEvtManage::evtDBChanged);
        // The event has to be gone from the store, or the import of its own export would be
        // refused as a duplicate.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable;")));
        // getIcsFilesIn() gives bare file names, so the folder has to be put in front again.
        const QVariantMap in = m.importEvtsFromIcs(QDir(data).filePath(files.first()));
        QVERIFY(in.value(QStringLiteral("ok")).toBool());
        QCOMPARE(in.value(QStringLiteral("added")).toList().size(), 1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(db.count(), 1);

        // The lunar form the page chooses: dates with the rule beside, or the rule.
        QVERIFY(db.exec(QStringLiteral("delete from evtListTable;")));
        db.insertRow(TestDb::eventTexts(QStringLiteral("lunar"), 6, QStringLiteral("20240917")));
        // Exports in the given form and returns the names, with parameters, of the properties that
        // carry the repetition. A failed export or an unreadable file gives an empty list, which
        // matches neither expectation below.
        const auto lunarLines = [&](const QString &form) {
            const QVariantMap r = m.exportEvtsToIcsAs(data, form);
            QFile f(r.value(QStringLiteral("file")).toString());
            QStringList lines;
            if (!r.value(QStringLiteral("ok")).toBool() || !f.open(QIODevice::ReadOnly))
                return lines;
            const QByteArray text = f.readAll();
            // Starts at the first VEVENT because a VTIMEZONE before it may have RRULE or RDATE
            // lines of its own, which say nothing about the reminder.
            for (const QByteArray &l : text.mid(text.indexOf("BEGIN:VEVENT")).split('\n'))
                if (l.startsWith("RRULE") || l.startsWith("X-REMINDERCTRL-RRULE") || l.startsWith("RDATE"))
                    lines << QString::fromUtf8(l.left(l.indexOf(':')));
            // The dates form may write many RDATE lines that are equal once their values are cut
            // off. Removing the repeats keeps the first of each, so the order of the properties
            // can still be compared.
            lines.removeDuplicates();
            return lines;
        };
        QCOMPARE(lunarLines(QStringLiteral("rule")), QStringList{QStringLiteral("RRULE")});
        QCOMPARE(lunarLines(QStringLiteral("dates")),
                 (QStringList{QStringLiteral("X-REMINDERCTRL-RRULE"), QStringLiteral("RDATE;TZID=Asia/Shanghai")}));
        // An unknown form is refused and not quietly replaced by a default, and the message names
        // a form that is accepted.
        const QVariantMap bogus = m.exportEvtsToIcsAs(data, QStringLiteral("lunar"));
        QVERIFY(!bogus.value(QStringLiteral("ok")).toBool());
        QVERIFY(bogus.value(QStringLiteral("message")).toString().contains(QStringLiteral("dates")));

        // An extra folder given to the host is offered too; one that does not exist is not.
        QTemporaryDir stick;
        // The variable takes several folders separated by colons. It is set after `m` was made, so
        // the list of folders has to be worked out when it is asked for, not once at the start.
        qputenv("REMINDER_ICS_FOLDERS", (stick.path() + QStringLiteral(":/no/such/folder")).toUtf8());
        QVERIFY(m.getIcsFolders().contains(QFileInfo(stick.path()).canonicalFilePath()));
        QVERIFY(!m.getIcsFolders().contains(QStringLiteral("/no/such/folder")));
        QVERIFY(m.exportEvtsToIcs(stick.path()).value(QStringLiteral("ok")).toBool());
        // The environment belongs to the whole process, so the variable is taken out again before
        // other code can see it.
        qunsetenv("REMINDER_ICS_FOLDERS");
    }
};

// The guiless main runs on a QCoreApplication, so no display is needed. The moc file is included
// below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TstIcsImport)
#include "tst_icsimport.moc"
