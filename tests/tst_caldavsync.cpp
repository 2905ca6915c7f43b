// Two-way sync against a real CalDAV server (Debian's radicale, started by
// the test): two device stores through one calendar, an independent client
// (python3-caldav), conflicts, a refused etag, the server stopped mid-way,
// a calendar larger than the store.
#include "CCalDavSync.h"
#include "CClock.h"
#include "CDbConnection.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "CSyncSecret.h"
#include "CSyncStore.h"
#include "LogCapture.h"
#include "Radicale.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <csignal>
#include <sys/stat.h>

namespace {

// One device under test: its own store plus the means to fill it, sync it and read it back. Two
// Devices share nothing but the server, so whatever turns up in the second one came through the
// calendar.
struct Device {
    TestDb db;

    // Runs one whole sync and blocks until finished() has delivered its report. The tweak runs
    // after the defaults are filled in, so a test can override any account field, even clear the
    // calendar again. If the wait runs out after ten minutes, a default-constructed report comes
    // back.
    CSyncReport sync(const Radicale &server, const QString &calendar = QString(),
                     const std::function<void(CCalDavSync::Account &)> &tweak = {})
    {
        CCalDavSync::Account a;
        a.url = QUrl(server.url());
        a.user = server.user;
        a.password = server.password;
        // For the user alice this gives /alice/family/, the collection init() creates under cal_id
        // 'family'. The two have to agree, or syncs with the default calendar find nothing there.
        a.calendar = calendar.isEmpty() ? QStringLiteral("/%1/family/").arg(server.user) : calendar;
        a.allowPlainHttp = true;
        a.timeoutMs = 90000; // a busy machine, not a hostile server
        if (tweak)
            tweak(a);
        // A new object for each call, on the store's own connection, so nothing held in its
        // members outlives a sync. What a later sync has to remember sits in the device's
        // database, in tables such as syncState, syncResource and syncOutbox that some tests read
        // or alter directly.
        CCalDavSync s(CEvtManageAccess::connection(*db.manager), a);
        QSignalSpy done(&s, &CCalDavSync::finished);
        // Queued, so start() runs only once done.wait() spins the event loop. Called directly, a
        // finished() emitted inside start() would come before the wait, which counts only
        // emissions that arrive while it is waiting and would then sit out its full time.
        QMetaObject::invokeMethod(&s, [&s] { s.start(); }, Qt::QueuedConnection);
        if (!done.wait(600000))
            return CSyncReport();
        return done.first().first().value<CSyncReport>();
    }

    // Builds the text saveEvent() takes, for example "2027-01-05 18:00 2027-01-05 19:00 2 0" for a
    // weekly repeat, and returns the id of the stored row, or -1 when the store refuses it. The id
    // is found again by title, so a title should be used once per device: a second event of the
    // same name would return the id of the first.
    int add(const QString &title, const QString &start, const QString &end, int repeat = 0, int lead = 5,
            const QString &content = QString())
    {
        CEvent e;
        e.saveEvent(start + QLatin1Char(' ') + end + QLatin1Char(' ') + QString::number(repeat) + QStringLiteral(" 0"),
                    lead, title, content);
        if (!db.manager->addEvtInToDB(&e))
            return -1;
        return idOf(title);
    }

    // The lowest id with exactly this title, or -1. After a conflict two rows can share a title,
    // and then this picks the older id.
    int idOf(const QString &title) const
    {
        const auto rows = db.query(QStringLiteral("select id from evtListTable where title = %1 order by id;")
                                       .arg(CSqlStatement::quote(title)));
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    // Owns every event stored() hands out, so the raw pointers stay valid as long as the Device
    // lives. The vector holds unique_ptrs, so when it grows the owners move and the events stay
    // where they are.
    std::vector<std::unique_ptr<CEvent>> kept;
    // Reads the row afresh on each call and returns a snapshot of it: an event fetched before a
    // sync does not show what that sync changed, so call this again afterwards. A read error or an
    // unknown id gives nullptr.
    CEvent *stored(int id)
    {
        CDbConnection &c = CEvtManageAccess::connection(*db.manager);
        if (c.read(QStringLiteral("select * from evtListTable where id = %1;").arg(id)) != 0 || c.rows() < 1)
            return nullptr;
        kept.emplace_back(CEvtRecord::decode(c.result(), c.columns(), nullptr));
        return kept.back().get();
    }

    // The events as text, independent of ids: what a person sees.
    QStringList events() const
    {
        // Lists from two stores are compared line by line, so the order must not depend on ids,
        // which each store hands out for itself. Sorting by title, start and content gives equal
        // stores equal lists.
        QStringList out;
        for (const auto &r : db.query(QStringLiteral(
                 "select title, content, startDate, startTime, endDate, endTime, repeatSet, remindMins, id "
                 "from evtListTable order by title, startDate, startTime, content;"))) {
            // Column 8, the id, is cut off here because it differs between devices; it is selected
            // only to find the row's series changes below. An event reads like "Team
            // lunch|地点：Cafe|20270112|100000|20270112|110000|0|" and its reminder minutes, with one
            // bracketed group after it for each changed occurrence.
            QString line = r.mid(0, 8).join(QLatin1Char('|'));
            for (const auto &s : db.query(QStringLiteral("select occurrence, change, startDate, startTime, title, "
                                                         "untilDate, count from evtSeriesTable where evtId = %1 "
                                                         "order by occurrence, change;")
                                              .arg(r[8])))
                line += QStringLiteral(" [") + s.join(QLatin1Char(',')) + QLatin1Char(']');
            out << line;
        }
        return out;
    }
};

// Turns a list from the store into sorted text of title, start and reminder minutes, so two stores
// compare equal whatever order their queries return. The cast is not checked: the list must hold
// CEvents only.
QStringList describe(const QList<QObject *> &list)
{
    QStringList out;
    for (QObject *o : list) {
        auto *e = qobject_cast<CEvent *>(o);
        out << e->getEvtTitle() + QLatin1Char('|') + e->getReallyStartDateTimeOfEvt().toString(Qt::ISODate)
                   + QLatin1Char('|') + QString::number(e->getAlartMinsBeforeEvt());
    }
    out.sort();
    return out;
}

// The day lists and due lists of both stores, day by day for two years,
// through the store's own queries; the first day that differs, or empty.
QString firstDifference(Device &a, Device &b)
{
    // Equal rows could still expand into different days, so this compares the expanded lists. The
    // range is 731 days and takes in 2028-02-29, a leap day on which the lunar birthday of
    // lunarInTheOtherForm() falls. It stops at the first difference, so the message names the
    // earliest bad day.
    for (QDate d(2027, 1, 1); d <= QDate(2028, 12, 31); d = d.addDays(1)) {
        if (describe(a.db.manager->GetEvtListOfSelectedDateFromDB(d)) != describe(b.db.manager->GetEvtListOfSelectedDateFromDB(d)))
            return QStringLiteral("day list of ") + d.toString(Qt::ISODate);
        if (describe(a.db.manager->getNeedRemindEvtListFromDBOfCurDate(d))
            != describe(b.db.manager->getNeedRemindEvtListFromDBOfCurDate(d)))
            return QStringLiteral("due list of ") + d.toString(Qt::ISODate);
    }
    return QString();
}

QString tail(const CSyncReport &r)
{
    return r.toText();
}

} // namespace

// init() runs before every test function, and before every data row of one, so each starts with a
// new server and an empty calendar named family. Slots ending in _data supply the rows for the
// test of the same name.
class TestCalDavSync : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void twoDevices();
    void independentClient();
    void conflictKeepsBoth_data();
    void conflictKeepsBoth();
    void refusedEtag();
    void serverStopped();
    void largerThanTheStore();
    void certificatePinned();
    void plainHttpOnlyConfirmed();
    void passwordNeverLogged();
    void passwordStoredApart();
    void lunarInTheOtherForm();
    void tool_data();
    void tool();
    void killedMidSync();
    void tokenRefused();
    void withoutSyncCollection();

private:
    // Replaced by init() and dropped by cleanup(), so it is null while initTestCase() and the
    // _data functions run. They must not touch it.
    std::unique_ptr<Radicale> m_server;
};

void TestCalDavSync::initTestCase()
{
    // A failure in initTestCase() keeps Qt Test from running any of the tests, so missing tools
    // show up as a failed run and not as skipped tests.
    if (!Radicale::available())
        QFAIL("radicale, python3-caldav and apache2-utils are needed (scripts/setup.sh installs them)");
    // Pins "now" in this process to the morning before the first upcoming event of the tests.
    // largerThanTheStore() depends on it: its events from 2027-01-04 on are to come and those from
    // 2020 on are past, whatever day the tests really run.
    CClock::setNow(QDateTime(QDate(2027, 1, 3), QTime(8, 0)));
}

void TestCalDavSync::init()
{
    m_server.reset(new Radicale);
    QVERIFY(m_server->start());
    bool ok = false;
    // The calendar is made by the independent client, so the syncs meet a collection that already
    // exists. The cal_id becomes the last part of the path that Device::sync() builds.
    m_server->client(QStringLiteral("p.make_calendar(name='Family', cal_id='family')\n"), &ok);
    QVERIFY(ok);
}

void TestCalDavSync::cleanup()
{
    m_server.reset();
}

// Sends changes through the server in both directions. The device that wrote has to sync before
// the one that reads, since a device learns of the other only by what already lies on the server.
void TestCalDavSync::twoDevices()
{
    Device a, b;
    QVERIFY(a.add(QStringLiteral("牙医"), QStringLiteral("2027-01-10 09:00"), QStringLiteral("2027-01-10 10:00")) > 0);
    const int weekly = a.add(QStringLiteral("游泳"), QStringLiteral("2027-01-05 18:00"), QStringLiteral("2027-01-05 19:00"), 2, 15);
    QVERIFY(weekly > 0);
    const int monthly = a.add(QStringLiteral("房租"), QStringLiteral("2027-01-31 08:00"), QStringLiteral("2027-01-31 08:30"), 3, 60);
    QVERIFY(monthly > 0);

    CSyncReport r = a.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.addedThere, 3);
    r = b.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.addedHere, 3);
    QCOMPARE(b.events(), a.events());

    // 仅此次 and 此次及以后 on one, an edit and a delete: the other sees them.
    QVERIFY(a.db.seriesEdits->skipOccurrence(a.stored(weekly), QDate(2027, 1, 12)));
    // Both dates have to be occurrences of the weekly series that starts on 5 January: a week
    // later is the 12th, which was just skipped, and two weeks later the 19th, which moves from
    // 18:00 to 20:00 under a new title.
    CEvent moved;
    moved.saveEvent(QStringLiteral("2027-01-19 20:00 2027-01-19 21:00 2 0"), 15, QStringLiteral("游泳（改）"), QString());
    QVERIFY(a.db.seriesEdits->changeOccurrence(a.stored(weekly), QDate(2027, 1, 19), &moved));
    CEvent later;
    later.saveEvent(QStringLiteral("2027-05-31 09:00 2027-05-31 09:30 3 0"), 60, QStringLiteral("房租（涨）"), QString());
    // Splits the monthly series: the old row ends before 31 May and a new one starts there. That
    // makes four rows on this device, and three again once the dentist is deleted.
    QVERIFY(a.db.seriesEdits->changeFollowing(a.stored(monthly), QDate(2027, 5, 31), &later));
    CEvent *dentist = a.stored(a.idOf(QStringLiteral("牙医")));
    QVERIFY(dentist);
    QVERIFY(a.db.manager->delEvtFromDB(dentist));
    r = a.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    // Local edits wait in the outbox until the server has taken them. Zero means the skip, the
    // move, the split and the deletion all went up in this one sync.
    QCOMPARE(r.pending, 0);
    r = b.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    // Only the dentist may count as deleted. A skipped or moved occurrence has to arrive as a
    // change of its series, and the split must not reach b as a removal of the old rent series.
    QVERIFY2(r.deletedHere == 1, qPrintable(tail(r)));
    QCOMPARE(b.events(), a.events());
    QCOMPARE(b.events().size(), 3); // 游泳 with its changes, 房租 until April, 房租（涨）

    // Back the other way: an edit on b.
    CEvent *swim = b.stored(b.idOf(QStringLiteral("游泳")));
    QVERIFY(swim);
    // Edits the base series, which already carries a skipped and a moved occurrence. On a this
    // must count as one changed event, and the comparison of events() then covers the series rows
    // as well as the event itself.
    swim->saveEvent(QStringLiteral("2027-01-05 18:30 2027-01-05 19:30 2 0"), 30, QStringLiteral("游泳"), QStringLiteral("带泳镜"));
    QVERIFY(b.db.manager->editEvtInDB(swim));
    QVERIFY(b.sync(*m_server).ok);
    r = a.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.changedHere, 1);
    QCOMPARE(a.events(), b.events());
    QCOMPARE(firstDifference(a, b), QString());
    // A sync with nothing new changes nothing.
    r = a.sync(*m_server);
    // The counts cannot be negative, so a sum of zero means each of them is zero. It also shows
    // that what a took in during the previous sync is not mistaken for a local edit and sent back
    // up.
    QCOMPARE(r.addedHere + r.changedHere + r.deletedHere + r.addedThere + r.changedThere + r.deletedThere, 0);
}

// Works with events another program wrote, carrying an organizer, attendees and a private X-
// property, none of which appear in events(). An edit made on the device must change its own
// fields on the server and leave those others in place.
void TestCalDavSync::independentClient()
{
    bool ok = false;
    // The doubled backslashes reach Python as \r\n inside a quoted string, and Python turns them
    // into the CRLF line ends iCalendar asks for. With single ones, real line breaks would land
    // inside the Python literal and the script would not parse.
    m_server->client(QStringLiteral(
                         "cal = p.calendar(cal_id='family')\n"
                         "cal.save_event('BEGIN:VCALENDAR\\r\\nVERSION:2.0\\r\\nPRODID:-//phone//EN\\r\\nBEGIN:VEVENT\\r\\n"
                         "UID:meet-1@phone\\r\\nDTSTAMP:20270101T000000Z\\r\\nDTSTART:20270112T020000Z\\r\\n"
                         "DTEND:20270112T030000Z\\r\\nSUMMARY:Team lunch\\r\\nLOCATION:Cafe\\r\\n"
                         "ORGANIZER;CN=Ann:mailto:ann@example.com\\r\\n"
                         "ATTENDEE;CN=Bob;PARTSTAT=ACCEPTED:mailto:bob@example.com\\r\\n"
                         "ATTENDEE;CN=Cy:mailto:cy@example.com\\r\\nX-PHONE-COLOR:teal\\r\\nEND:VEVENT\\r\\n"
                         "END:VCALENDAR\\r\\n')\n"
                         "cal.save_event('BEGIN:VCALENDAR\\r\\nVERSION:2.0\\r\\nPRODID:-//phone//EN\\r\\nBEGIN:VEVENT\\r\\n"
                         "UID:move-1@phone\\r\\nDTSTAMP:20270101T000000Z\\r\\nDTSTART:20270115T010000Z\\r\\n"
                         "DTEND:20270115T020000Z\\r\\nSUMMARY:Haircut\\r\\nEND:VEVENT\\r\\nEND:VCALENDAR\\r\\n')\n"),
                     &ok);
    QVERIFY(ok);
    Device d;
    CSyncReport r = d.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.addedHere, 2);
    // 02:00 UTC is 10:00 in Shanghai, the tests' zone.
    QVERIFY2(d.events().join(QLatin1Char('\n')).contains(QStringLiteral("Team lunch|地点：Cafe|20270112|100000|20270112|110000|0")),
             qPrintable(d.events().join(QLatin1Char('\n'))));

    // The client moves one and deletes the other; the device follows.
    m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                    "e = cal.event_by_uid('move-1@phone')\n"
                                    "e.vobject_instance.vevent.dtstart.value = e.vobject_instance.vevent.dtstart.value.replace(day=16)\n"
                                    "e.vobject_instance.vevent.dtend.value = e.vobject_instance.vevent.dtend.value.replace(day=16)\n"
                                    "e.save()\n"),
                     &ok);
    QVERIFY(ok);
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.changedHere == 1, qPrintable(tail(r)));
    // The client changed only the day, from the 15th to the 16th, so the start is still 01:00 UTC,
    // which is stored as 090000 local time.
    QVERIFY(d.events().join(QLatin1Char('\n')).contains(QStringLiteral("Haircut||20270116|090000")));

    // The device edits the lunch; the client still sees what it wrote.
    CEvent *lunch = d.stored(d.idOf(QStringLiteral("Team lunch")));
    QVERIFY(lunch);
    // Only the title changes. Reminder and content go back as they were read, 地点：Cafe included,
    // because the client is expected to find Cafe as the location afterwards.
    lunch->saveEvent(QStringLiteral("2027-01-12 10:00 2027-01-12 11:00 0 0"), lunch->getAlartMinsBeforeEvt(),
                     QStringLiteral("Team lunch (room 2)"), lunch->getEvtContent());
    QVERIFY(d.db.manager->editEvtInDB(lunch));
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.changedThere == 1, qPrintable(tail(r)));
    // One script does two jobs: it prints the lunch as the client now sees it, then deletes the
    // haircut, which the next sync has to bring to the device as a deletion.
    const QByteArray seen = m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                                            "v = cal.event_by_uid('meet-1@phone').vobject_instance.vevent\n"
                                                            "print(v.summary.value)\n"
                                                            "print(v.location.value)\n"
                                                            "print(sorted(a.value for a in v.attendee_list))\n"
                                                            "print(v.contents['x-phone-color'][0].value)\n"
                                                            "print(v.organizer.value)\n"
                                                            "e = cal.event_by_uid('move-1@phone')\n"
                                                            "e.delete()\n"),
                                             &ok);
    QVERIFY(ok);
    // Five print() calls end in five newlines, so split() yields a sixth, empty item; the last
    // QString() in the expected list stands for it.
    QCOMPARE(QString::fromUtf8(seen).split(QLatin1Char('\n')),
             QStringList({QStringLiteral("Team lunch (room 2)"), QStringLiteral("Cafe"),
                          QStringLiteral("['mailto:bob@example.com', 'mailto:cy@example.com']"), QStringLiteral("teal"),
                          QStringLiteral("mailto:ann@example.com"), QString()}));
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.deletedHere == 1, qPrintable(tail(r)));
    QCOMPARE(d.events().size(), 1);
}

// The rule behind the rows: an edit outlasts a deletion whichever side made it, two different
// edits both survive, and two equal outcomes are no conflict. The expected number of conflicts is
// that of b's sync, the later one.
void TestCalDavSync::conflictKeepsBoth_data()
{
    // a syncs first, then b: a's change is the server's when b syncs.
    // A change: "" none, "X" the content set to X, "-" deleted.
    QTest::addColumn<QString>("onA");
    QTest::addColumn<QString>("onB");
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<QStringList>("contentsAfter"); // of 家长会 on both, sorted
    QTest::newRow("different edits: the server's stands, the device's is a copy")
        << "A" << "B" << 1 << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    QTest::newRow("the same edit on both: one event") << "A" << "A" << 0 << QStringList{QStringLiteral("A")};
    QTest::newRow("edited on the server, deleted on the device: the server's stands")
        << "A" << "-" << 1 << QStringList{QStringLiteral("A")};
    QTest::newRow("deleted on the server, edited on the device: the device's is kept")
        << "-" << "B" << 1 << QStringList{QStringLiteral("B")};
    QTest::newRow("deleted on both") << "-" << "-" << 0 << QStringList();
}

void TestCalDavSync::conflictKeepsBoth()
{
    QFETCH(QString, onA);
    QFETCH(QString, onB);
    QFETCH(int, conflicts);
    QFETCH(QStringList, contentsAfter);
    Device a, b;
    QVERIFY(a.add(QStringLiteral("家长会"), QStringLiteral("2027-02-01 19:00"), QStringLiteral("2027-02-01 20:00")) > 0);
    QVERIFY(a.sync(*m_server).ok);
    QVERIFY(b.sync(*m_server).ok);
    // Applies one side's change to the event both devices already share. Either edit also moves
    // the time to 19:30, so two edits differ by content alone, and the row "A", "A" makes them
    // equal in every field.
    auto change = [](Device &d, const QString &how) {
        CEvent *e = d.stored(d.idOf(QStringLiteral("家长会")));
        if (!e)
            return false;
        if (how == QLatin1String("-"))
            return d.db.manager->delEvtFromDB(e);
        e->saveEvent(QStringLiteral("2027-02-01 19:30 2027-02-01 20:30 0 0"), 5, QStringLiteral("家长会"), how);
        return d.db.manager->editEvtInDB(e);
    };
    QVERIFY(change(a, onA));
    QVERIFY(change(b, onB));
    CSyncReport r = a.sync(*m_server);
    // The server still holds the version a last saw, so a uploads without a conflict in every row.
    // Only b can meet one.
    QVERIFY2(r.ok && r.conflicts.isEmpty(), qPrintable(tail(r)));
    r = b.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.conflicts.size(), conflicts);
    QCOMPARE(r.pending, 0);
    // a needs a second sync to fetch what b's sync settled, for example the copy that holds B.
    // Without it the two stores would rightly differ.
    QVERIFY(a.sync(*m_server).ok);
    QCOMPARE(a.events(), b.events());
    QStringList contents;
    // The copy keeps the original title, so this query finds both: in the first row it returns the
    // contents A and B. Where both sides deleted the event it returns nothing, and the expected
    // list is empty.
    for (const auto &row : b.db.query(QStringLiteral("select content from evtListTable where title = '家长会';")))
        contents << row.first();
    contents.sort();
    QCOMPARE(contents, contentsAfter);
}

void TestCalDavSync::refusedEtag()
{
    // The server's resource changed behind the device's last read: the
    // upload's If-Match fails, the device reads it again and the rule holds.
    Device d;
    QVERIFY(d.add(QStringLiteral("交水费"), QStringLiteral("2027-03-01 09:00"), QStringLiteral("2027-03-01 09:10")) > 0);
    QVERIFY(d.sync(*m_server).ok);
    bool ok = false;
    m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                    "e = cal.events()[0]\n"
                                    "e.vobject_instance.vevent.summary.value = '交水费（手机）'\n"
                                    "e.save()\n"),
                     &ok);
    QVERIFY(ok);
    // The device believes it knows the newest version.
    const auto res = d.db.query(QStringLiteral("select href from syncResource;"));
    QCOMPARE(res.size(), 1);
    // An etag is a quoted string on the wire, so the inner quotes belong to the value. No version
    // on the server carries this one, so an upload that sends it in If-Match is refused.
    QVERIFY(d.db.exec(QStringLiteral("update syncResource set etag = '\"stale\"';")));
    QVERIFY(d.db.exec(QStringLiteral("update syncState set value = (select value from syncState where key = 'token') "
                                     "where key = 'token';")));
    // A token that lists nothing: the one the server gives now.
    const QByteArray token = m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                                             "print(cal.objects_by_sync_token(load_objects=False).sync_token)\n"),
                                              &ok).trimmed();
    QVERIFY(ok && !token.isEmpty());
    // With the server's current token stored, the next sync's change list comes back empty, so the
    // phone's edit stays unseen on the way down. The refused upload is then the only thing that
    // can reveal it, which is the path this test is after.
    QVERIFY(d.db.exec(QStringLiteral("update syncState set value = %1 where key = 'token';").arg(CSqlStatement::quote(QString::fromUtf8(token)))));
    CEvent *e = d.stored(d.idOf(QStringLiteral("交水费")));
    QVERIFY(e);
    e->saveEvent(QStringLiteral("2027-03-01 09:00 2027-03-01 09:10 0 0"), 5, QStringLiteral("交水费（本机）"), QString());
    QVERIFY(d.db.manager->editEvtInDB(e));
    const CSyncReport r = d.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    // A conflict is reported by the title of the device's own version, the one that became the
    // copy.
    QCOMPARE(r.conflicts, QStringList{QStringLiteral("交水费（本机）")});
    const QString all = d.events().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("交水费（手机）")) && all.contains(QStringLiteral("交水费（本机）")), qPrintable(all));
    const QByteArray listed = m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                                              "print(sorted(str(e.vobject_instance.vevent.summary.value) for e in cal.events()))\n"),
                                               &ok);
    // The copy has to be on the server after this same sync, not only in the store. Python sorts
    // by code point, so 手 (U+624B) comes before 本 (U+672C).
    QCOMPARE(QString::fromUtf8(listed).trimmed(), QStringLiteral("['交水费（手机）', '交水费（本机）']"));
}

// Follows one unsent event through two failed syncs and a good one. It must stay queued while the
// server is down and go up exactly once when it is back.
void TestCalDavSync::serverStopped()
{
    Device d;
    QVERIFY(d.add(QStringLiteral("复诊"), QStringLiteral("2027-01-20 14:00"), QStringLiteral("2027-01-20 15:00")) > 0);
    m_server->stop();
    CSyncReport r = d.sync(*m_server);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.failure), int(CSyncReport::Unreachable));
    QCOMPARE(r.pending, 1);
    // The wait is advice to the caller: the syncs below run at once and are not held back by it.
    // The second one uses a new CCalDavSync, so the count of failures behind the growing wait has
    // to be kept outside that object.
    QVERIFY(r.retryAfterSecs > 0);
    const int first = r.retryAfterSecs;
    r = d.sync(*m_server);
    QVERIFY(r.retryAfterSecs > first); // backs off
    // Starts the same server object again. The calendar from init() has to survive the stop, as
    // the next sync addresses it without creating it. Device::sync() asks for the URL on each
    // call, so it uses whatever address the server has now.
    QVERIFY(m_server->start());
    r = d.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.addedThere, 1);
    QCOMPARE(r.pending, 0);
    r = d.sync(*m_server);
    QCOMPARE(r.addedThere, 0); // not twice
}

void TestCalDavSync::largerThanTheStore()
{
    // 2,000 events written straight into the server's folder: 1,200 past,
    // 800 to come, one a day from 2027-01-04.
    m_server->stop();
    QDir().mkpath(m_server->calendarFolder());
    // Radicale takes a folder for a calendar because of this file and its VCALENDAR tag. It is
    // written while the server is stopped, as are the events, so the server first meets them when
    // it starts again.
    QFile props(m_server->calendarFolder() + QStringLiteral("/.Radicale.props"));
    QVERIFY(props.open(QIODevice::WriteOnly));
    props.write("{\"C:supported-calendar-component-set\": \"VEVENT\", \"D:displayname\": \"Family\", \"tag\": \"VCALENDAR\"}");
    props.close();
    const QDate firstFuture(2027, 1, 4);
    for (int i = 0; i < 2000; ++i) {
        // Files 0 to 1199 run from 2020-01-01 to 2023-04-14, long past. File 1200 falls on
        // 2027-01-04 and file 1999, 799 days later, on 2029-03-13.
        const QDate day = i < 1200 ? QDate(2020, 1, 1).addDays(i) : firstFuture.addDays(i - 1200);
        QFile f(m_server->calendarFolder() + QStringLiteral("/e%1.ics").arg(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // DTEND is exclusive for all-day events, so one on 4 January ends on the 5th. %1 stands in
        // both UID and SUMMARY, and a single arg(i) fills the two. The file is closed, and so
        // flushed, at the end of each pass, before the server starts.
        f.write(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bulk//EN\r\nBEGIN:VEVENT\r\nUID:bulk-%1\r\n"
                               "DTSTAMP:20200101T000000Z\r\nDTSTART;VALUE=DATE:%2\r\nDTEND;VALUE=DATE:%3\r\n"
                               "SUMMARY:bulk %1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                    .arg(i)
                    .arg(day.toString(QStringLiteral("yyyyMMdd")), day.addDays(1).toString(QStringLiteral("yyyyMMdd")))
                    .toUtf8());
    }
    QVERIFY(m_server->start());
    Device d;
    QVERIFY(d.add(QStringLiteral("本机的"), QStringLiteral("2027-01-05 09:00"), QStringLiteral("2027-01-05 10:00")) > 0);
    // The server reads 2,000 new files for its first answer: slow on a busy machine.
    auto patient = [](CCalDavSync::Account &a) { a.timeoutMs = 180000; };
    CSyncReport r = d.sync(*m_server, QString(), patient);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    // The store holds 500 events. The device's own one takes the first place and leaves 499 for
    // the server's, so 2000 - 499 = 1501 stay behind and are reported as such.
    QCOMPARE(d.db.count(), 500);
    QCOMPARE(r.addedHere, 499);
    QCOMPARE(r.leftOnServer, 2000 - 499);
    // The nearest ones: the first 499 days from 2027-01-04.
    const auto last = d.db.query(QStringLiteral("select max(startDate), min(startDate) from evtListTable where title like 'bulk %';"));
    // Dates are stored as yyyyMMdd text, which sorts in date order, so max() and min() work on
    // them. 499 days from 2027-01-04 end 498 days later, on 2028-05-16. The minimum shows that no
    // past event took a place.
    QCOMPARE(last.first(), (QStringList{firstFuture.addDays(498).toString(QStringLiteral("yyyyMMdd")),
                                        firstFuture.toString(QStringLiteral("yyyyMMdd"))}));
    // Nothing of it deleted on the server; the device's own event went up.
    QCOMPARE(QDir(m_server->calendarFolder()).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), 2001);
    r = d.sync(*m_server, QString(), patient);
    // The 1501 events without a local row must not be taken for ones the user deleted; if they
    // were, this sync would remove them from the server. Nor may they be pushed into the full
    // store.
    QVERIFY2(r.ok && r.addedHere == 0 && r.deletedThere == 0, qPrintable(tail(r)));
    QCOMPARE(d.db.count(), 500);
}

void TestCalDavSync::certificatePinned()
{
    // A second server of its own with TLS on; the one from init() plays no part in this test. Its
    // calendar has to be created here for the same reason.
    Radicale tls;
    tls.tls = true;
    QVERIFY(tls.start());
    bool ok = false;
    tls.client(QStringLiteral("p.make_calendar(name='Family', cal_id='family')\n"), &ok);
    QVERIFY(ok);
    Device d;
    QVERIFY(d.add(QStringLiteral("体检"), QStringLiteral("2027-01-21 08:00"), QStringLiteral("2027-01-21 09:00")) > 0);
    // Not signed by a system authority: refused, with the fingerprint to show.
    auto tlsOnly = [](CCalDavSync::Account &a) { a.allowPlainHttp = false; };
    // Plain HTTP is disallowed in every sync of this test, so the one that succeeds at the end
    // must have gone over TLS.
    CSyncReport r = d.sync(tls, QString(), tlsOnly);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.failure), int(CSyncReport::Untrusted));
    QCOMPARE(r.fingerprint, tls.fingerprint());
    // The event is still queued: the refusal came before anything was sent, and the accepted sync
    // further down is the one that adds it.
    QCOMPARE(r.pending, 1);
    // Another certificate's fingerprint does not open it.
    QByteArray other = tls.fingerprint();
    // Turns an 'a' into 'b' and anything else into 'a', so the result differs from the real
    // fingerprint in just one character, whatever the certificate is. A comparison that ignored
    // the first character would be caught.
    other[0] = other[0] == 'a' ? 'b' : 'a';
    // Device::sync() builds a fresh Account each time, so the pin has to be set again in every
    // call that is meant to use one.
    r = d.sync(tls, QString(), [&](CCalDavSync::Account &a) { tlsOnly(a); a.pinnedSha256 = other; });
    QCOMPARE(int(r.failure), int(CSyncReport::Untrusted));
    // Accepted once by its fingerprint: pinned from then on.
    r = d.sync(tls, QString(), [&](CCalDavSync::Account &a) { tlsOnly(a); a.pinnedSha256 = tls.fingerprint(); });
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.addedThere, 1);
    const QByteArray seen = tls.client(QStringLiteral("print([str(e.vobject_instance.vevent.summary.value) for e in "
                                                      "p.calendar(cal_id='family').events()])\n"),
                                       &ok);
    QCOMPARE(QString::fromUtf8(seen).trimmed(), QStringLiteral("['体检']"));
}

void TestCalDavSync::plainHttpOnlyConfirmed()
{
    Device d;
    QVERIFY(d.add(QStringLiteral("明文"), QStringLiteral("2027-01-21 08:00"), QStringLiteral("2027-01-21 09:00")) > 0);
    const CSyncReport r = d.sync(*m_server, QString(), [](CCalDavSync::Account &a) { a.allowPlainHttp = false; });
    QVERIFY(!r.ok);
    QCOMPARE(int(r.failure), int(CSyncReport::PlainHttp));
    bool ok = false;
    // The server is up and would have taken the event. Its empty calendar shows that the sync gave
    // up before uploading, and did not merely report the failure afterwards.
    const QByteArray seen = m_server->client(QStringLiteral("print(len(p.calendar(cal_id='family').events()))\n"), &ok);
    QCOMPARE(seen.trimmed(), QByteArray("0"));
}

void TestCalDavSync::passwordNeverLogged()
{
    // Created first, so the log lines of both syncs fall inside the capture.
    LogCapture log;
    Device d;
    QVERIFY(d.add(QStringLiteral("密码"), QStringLiteral("2027-01-22 08:00"), QStringLiteral("2027-01-22 09:00")) > 0);
    const CSyncReport wrong = d.sync(*m_server, QString(), [](CCalDavSync::Account &a) { a.password = QStringLiteral("wrong horse"); });
    QCOMPARE(int(wrong.failure), int(CSyncReport::Auth));
    // Clears the default calendar, so this sync has to discover it. That takes the discovery
    // requests, which also carry the password, into the log being searched.
    const CSyncReport right = d.sync(*m_server, QString(), [](CCalDavSync::Account &a) { a.calendar.clear(); });
    QVERIFY2(right.ok, qPrintable(tail(right)));
    const QString all = log.libraryLines().join(QLatin1Char('\n')) + wrong.toText() + right.toText();
    QVERIFY(!all.isEmpty());
    // The third string is base64 of user:password, the form HTTP Basic sends in its Authorization
    // header. A logged header would give the password away without its plain text appearing, so
    // both forms are looked for.
    for (const QString &secret : {m_server->password, QStringLiteral("wrong horse"),
                                  QString::fromLatin1((m_server->user + QLatin1Char(':') + m_server->password).toUtf8().toBase64())})
        QVERIFY2(!all.contains(secret), qPrintable(secret));
}

void TestCalDavSync::passwordStoredApart()
{
    TestDb t;
    QVERIFY(CSyncSecret::store(t.path, QStringLiteral("第一个 pass")));
    const QString file = CSyncSecret::pathFor(t.path);
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(t.path).absolutePath());
    struct stat st;
    // Reads the mode from the file system itself. 0600 means the owner may read and write and
    // nobody else anything; the mask drops the file type bits that st_mode also holds.
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    // Storing again may replace the file, and a replacement could come with default permissions,
    // so the mode is checked a second time.
    QVERIFY(CSyncSecret::store(t.path, QStringLiteral("second")));
    QCOMPARE(::stat(QFile::encodeName(file).constData(), &st), 0);
    QCOMPARE(int(st.st_mode & 0777), 0600);
    bool found = false;
    QCOMPARE(CSyncSecret::load(t.path, &found), QStringLiteral("second"));
    QVERIFY(found);
    // Not in the database file.
    QFile db(t.path);
    QVERIFY(db.open(QIODevice::ReadOnly));
    QVERIFY(!db.readAll().contains("second"));
    QVERIFY(CSyncSecret::remove(t.path));
    QVERIFY(!QFile::exists(file));
    // An empty string also compares equal to QString(), so it is found that tells a missing secret
    // from an empty one.
    QCOMPARE(CSyncSecret::load(t.path, &found), QString());
    QVERIFY(!found);
}

void TestCalDavSync::lunarInTheOtherForm()
{
    // This server refuses RSCALE (400): the lunar series goes up as its
    // dates with our rule beside them, and comes back a lunar series.
    Device a, b;
    // Repeat 6 is the yearly lunar series and 5, in the next event, the monthly one. The third
    // event is an ordinary one, to go through the same sync beside them.
    const int birthday = a.add(QStringLiteral("奶奶生日"), QStringLiteral("2027-03-12 08:00"), QStringLiteral("2027-03-12 09:00"), 6);
    QVERIFY(birthday > 0);
    QVERIFY(a.add(QStringLiteral("初一上香"), QStringLiteral("2027-02-07 07:00"), QStringLiteral("2027-02-07 07:30"), 5) > 0);
    QVERIFY(a.add(QStringLiteral("公历的"), QStringLiteral("2027-03-12 10:00"), QStringLiteral("2027-03-12 11:00")) > 0);
    CSyncReport r = a.sync(*m_server);
    // An empty notAccepted means the refused form was replaced by one the server takes within the
    // same sync, and the series was not merely reported as rejected.
    QVERIFY2(r.ok && r.addedThere == 3 && r.notAccepted.isEmpty(), qPrintable(tail(r)));
    // What another client sees: the days, Gregorian. Lunar month 2 day 5
    // by ICU's Chinese calendar (python3-icu, UCAL_IS_LEAP_MONTH 0):
    // 2027-03-12, 2028-02-29, 2029-03-19.
    bool ok = false;
    const QByteArray seen = m_server->client(QStringLiteral(
        "v = p.calendar(cal_id='family').event_by_uid([e for e in p.calendar(cal_id='family').events() "
        "if str(e.vobject_instance.vevent.summary.value) == '奶奶生日'][0].vobject_instance.vevent.uid.value).vobject_instance.vevent\n"
        "print('rrule' in v.contents)\n"
        "days = sorted(d.strftime('%Y-%m-%d') for r in v.contents['rdate'] for d in r.value)\n"
        "print(days[:2])\n"
        "print(v.contents['x-reminderctrl-rrule'][0].value)\n"), &ok);
    QVERIFY(ok);
    // value() gives an empty string for a line that is not there, so a script that printed too
    // little fails a comparison below and does not run past the end of the list.
    const QStringList lines = QString::fromUtf8(seen).trimmed().split(QLatin1Char('\n'));
    QCOMPARE(lines.value(0), QStringLiteral("False"));
    // The first day, 2027-03-12, is the DTSTART and not repeated among the extra dates, so the
    // list begins with the second year. With no RRULE beside them, a client that knows nothing of
    // lunar rules reads exactly these days.
    QCOMPARE(lines.value(1), QStringLiteral("['2028-02-29', '2029-03-19']"));
    QVERIFY2(lines.value(2).startsWith(QStringLiteral("RSCALE=CHINESE;FREQ=YEARLY")), qPrintable(lines.value(2)));
    r = b.sync(*m_server);
    QVERIFY2(r.ok && r.addedHere == 3, qPrintable(tail(r)));
    QCOMPARE(b.events(), a.events());
    // An edit of the lunar series travels in the same form, its dates at
    // the new time (the rule alone is unchanged).
    CEvent *e = b.stored(b.idOf(QStringLiteral("奶奶生日")));
    QVERIFY(e);
    e->saveEvent(QStringLiteral("2027-03-12 09:00 2027-03-12 10:00 6 0"), 60, QStringLiteral("奶奶生日"), QStringLiteral("订蛋糕"));
    QVERIFY(b.db.manager->editEvtInDB(e));
    r = b.sync(*m_server);
    QVERIFY2(r.ok && r.changedThere == 1 && r.pending == 0, qPrintable(tail(r)));
    const QByteArray seenAfter = m_server->client(QStringLiteral(
        "v = [e for e in p.calendar(cal_id='family').events() "
        "if str(e.vobject_instance.vevent.summary.value) == '奶奶生日'][0].vobject_instance.vevent\n"
        "print('rrule' in v.contents)\n"
        "print(v.dtstart.value.strftime('%Y-%m-%d %H:%M'))\n"
        "print(sorted(d.strftime('%Y-%m-%d %H:%M') for r in v.contents['rdate'] for d in r.value)[:2])\n"), &ok);
    QVERIFY(ok);
    // The start and the listed dates both have to move from 08:00 to 09:00. If only DTSTART moved,
    // another client would show the birthday at the old hour from 2028 on.
    QCOMPARE(QString::fromUtf8(seenAfter).trimmed().split(QLatin1Char('\n')),
             QStringList({QStringLiteral("False"), QStringLiteral("2027-03-12 09:00"),
                          QStringLiteral("['2028-02-29 09:00', '2029-03-19 09:00']")}));
    r = a.sync(*m_server);
    QVERIFY2(r.ok && r.changedHere == 1, qPrintable(tail(r)));
    QCOMPARE(a.events(), b.events());
    QCOMPARE(firstDifference(a, b), QString());
}

void TestCalDavSync::tool_data()
{
    // The data function runs before init() starts the row's server, and the password files are
    // written only in tool(), so the rows carry placeholders that tool() replaces.
    QTest::addColumn<QStringList>("args"); // {url}, {user}, {pw} filled in
    // The codes the rows expect: 2 for a wrong command line, 1 for a sync that failed and 0 for
    // one that went through.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("says");
    QTest::newRow("no arguments") << QStringList() << 2 << QStringLiteral("usage:");
    QTest::newRow("unknown option") << QStringList{QStringLiteral("--url"), QStringLiteral("{url}"), QStringLiteral("--nope")} << 2
                                    << QStringLiteral("usage:");
    QTest::newRow("no user") << QStringList{QStringLiteral("--url"), QStringLiteral("{url}"), QStringLiteral("--password-file"),
                                            QStringLiteral("{pw}")}
                             << 2 << QStringLiteral("usage:");
    // Names no calendar, so the rows that use it unchanged make the tool discover one.
    // --allow-http is needed because the test server speaks plain HTTP; the last row leaves it out
    // to get the refusal.
    const QStringList base{QStringLiteral("--url"), QStringLiteral("{url}"), QStringLiteral("--user"), QStringLiteral("{user}"),
                           QStringLiteral("--password-file"), QStringLiteral("{pw}"), QStringLiteral("--allow-http")};
    QTest::newRow("discovery and a sync") << base << 0 << QStringLiteral("to the server: 1 added, 0 changed, 0 deleted");
    QTest::newRow("the calendar given") << base + QStringList{QStringLiteral("--calendar"), QStringLiteral("/alice/family/")} << 0
                                        << QStringLiteral("calendar: /alice/family/");
    QTest::newRow("a calendar that is not there")
        << base + QStringList{QStringLiteral("--calendar"), QStringLiteral("/alice/gone/")} << 1
        << QStringLiteral("failed: the calendar /alice/gone/ is gone");
    QTest::newRow("wrong password") << QStringList{QStringLiteral("--url"), QStringLiteral("{url}"), QStringLiteral("--user"),
                                                   QStringLiteral("{user}"), QStringLiteral("--password-file"),
                                                   QStringLiteral("{badpw}"), QStringLiteral("--allow-http")}
                                    << 1 << QStringLiteral("failed: discovery: wrong user name or password");
    QTest::newRow("plain HTTP not confirmed")
        << QStringList{QStringLiteral("--url"), QStringLiteral("{url}"), QStringLiteral("--user"), QStringLiteral("{user}"),
                       QStringLiteral("--password-file"), QStringLiteral("{pw}")}
        << 1 << QStringLiteral("failed: discovery: plain HTTP not confirmed");
}

void TestCalDavSync::tool()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, says);
    Device d;
    QVERIFY(d.add(QStringLiteral("工具"), QStringLiteral("2027-01-23 08:00"), QStringLiteral("2027-01-23 09:00")) > 0);
    QTemporaryDir dir;
    auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return f.fileName();
    };
    // The file ends in a newline, as one saved from an editor would, and the tool has to drop it
    // or the login fails. killedMidSync() writes its file without one, so both forms are covered.
    const QString pw = write(QStringLiteral("pw"), m_server->password.toUtf8() + "\n");
    const QString badpw = write(QStringLiteral("badpw"), "nope\n");
    for (QString &a : args)
        a.replace(QStringLiteral("{url}"), m_server->url())
            .replace(QStringLiteral("{user}"), m_server->user)
            .replace(QStringLiteral("{badpw}"), badpw)
            .replace(QStringLiteral("{pw}"), pw);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Points the tool, a process of its own, at the database file of this Device, so it finds the
    // event added above and has one to upload.
    env.insert(QStringLiteral("REMINDER_DB_PATH"), d.db.path);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(REMINDER_SYNC_TOOL), args);
    QVERIFY(p.waitForFinished(120000));
    // Joins both output streams, so a row need not say on which of them its text appears. The text
    // is checked before the exit code, so a failing row prints what the tool said.
    const QString out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
    QVERIFY2(out.contains(says), qPrintable(out));
    QCOMPARE(p.exitCode(), exitCode);
}

void TestCalDavSync::killedMidSync()
{
    // kill -9 of the device while it uploads: the outbox replays, nothing
    // is lost or doubled on either side.
    Device d;
    // The hours at the end of the format strings are plain digits, which toString() copies as they
    // are: the first event runs from "2027-02-01 09:00" to "2027-02-01 10:00". 300 events stay
    // below the 500 the store holds, so none is left out for lack of room.
    for (int i = 0; i < 300; ++i)
        QVERIFY(d.add(QStringLiteral("批量 %1").arg(i), QDate(2027, 2, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd 09:00")),
                      QDate(2027, 2, 1).addDays(i).toString(QStringLiteral("yyyy-MM-dd 10:00")))
                > 0);
    QTemporaryDir dir;
    QFile pw(dir.filePath(QStringLiteral("pw")));
    QVERIFY(pw.open(QIODevice::WriteOnly));
    pw.write(m_server->password.toUtf8());
    pw.close();
    const QStringList args{QStringLiteral("--url"), m_server->url(), QStringLiteral("--user"), m_server->user,
                           QStringLiteral("--password-file"), pw.fileName(), QStringLiteral("--allow-http"),
                           QStringLiteral("--calendar"), QStringLiteral("/alice/family/"), QStringLiteral("--timeout"),
                           QStringLiteral("120")};
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("REMINDER_DB_PATH"), d.db.path);
    // Counts the files in the server's folder without asking the server, so polling puts no
    // requests between those of the tool.
    auto onServer = [&] {
        return QDir(m_server->calendarFolder()).entryList({QStringLiteral("*.ics")}, QDir::Files).size();
    };
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(REMINDER_SYNC_TOOL), args);
    QVERIFY(p.waitForStarted());
    // Waits for at least 20 uploads so that the kill falls between the first and the last. SIGKILL
    // cannot be caught, so the tool gets no chance to tidy up; an event the server took just
    // before it may still stand in the outbox as unsent.
    QVERIFY(QTest::qWaitFor([&] { return onServer() >= 20 || p.state() == QProcess::NotRunning; }, 60000));
    ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
    p.waitForFinished(10000);
    const int landed = onServer();
    QVERIFY(landed > 0);
    qInfo("uploaded before the kill: %d of 300", landed);
    QProcess again;
    again.setProcessEnvironment(env);
    again.start(QStringLiteral(REMINDER_SYNC_TOOL), args);
    QVERIFY(again.waitForFinished(120000));
    QVERIFY2(again.exitCode() == 0, again.readAllStandardError().constData());
    // Exactly 300: an event whose upload landed but was never noted is sent again by the second
    // run, and has to meet its own file there and not create another.
    QCOMPARE(onServer(), 300);
    QCOMPARE(d.db.count(), 300);
    // An empty outbox shows that the second run finished the whole queue, the events that had
    // already landed included.
    QCOMPARE(d.db.query(QStringLiteral("select count(*) from syncOutbox;")).first().first(), QStringLiteral("0"));
    // A second device sees each once.
    Device other;
    const CSyncReport r = other.sync(*m_server);
    QVERIFY2(r.ok && r.addedHere == 300, qPrintable(tail(r)));
    QCOMPARE(other.events(), d.events());
}

void TestCalDavSync::tokenRefused()
{
    Device d;
    QVERIFY(d.add(QStringLiteral("令牌"), QStringLiteral("2027-01-24 08:00"), QStringLiteral("2027-01-24 09:00")) > 0);
    QVERIFY(d.sync(*m_server).ok);
    bool ok = false;
    m_server->client(QStringLiteral("p.calendar(cal_id='family').save_event('BEGIN:VCALENDAR\\r\\nVERSION:2.0\\r\\n"
                                    "PRODID:-//phone//EN\\r\\nBEGIN:VEVENT\\r\\nUID:tok-1@phone\\r\\n"
                                    "DTSTAMP:20270101T000000Z\\r\\nDTSTART:20270125T010000Z\\r\\nSUMMARY:新的\\r\\n"
                                    "END:VEVENT\\r\\nEND:VCALENDAR\\r\\n')\n"),
                     &ok);
    QVERIFY(ok);
    // A token the server no longer knows: everything again, nothing twice.
    QVERIFY(d.db.exec(QStringLiteral("update syncState set value = 'http://radicale.org/ns/sync/0000' where key = 'token';")));
    const CSyncReport r = d.sync(*m_server);
    // The full listing names the device's own event too. It has to be matched with the row already
    // there, so only the phone's event counts as added, and the store ends with 1 + 1 = 2 rows.
    QVERIFY2(r.ok && r.addedHere == 1 && r.addedThere == 0 && r.deletedHere == 0, qPrintable(tail(r)));
    QCOMPARE(d.db.count(), 2);
}

void TestCalDavSync::withoutSyncCollection()
{
    // Through a server that lacks sync-collection: the ctag, then etags.
    QTcpServer probe;
    // Port 0 lets the system pick a free port. The number has to be read before close(), after
    // which serverPort() gives 0, and the close frees the port for the proxy.
    QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
    const quint16 port = probe.serverPort();
    probe.close();
    QProcess proxy;
    // The proxy's errors go straight to the test's own output, while its standard output stays
    // readable here. The wait below needs that: the proxy's first output is taken as the sign that
    // it is up.
    proxy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    proxy.start(Radicale::python(), {QStringLiteral(REMINDER_TEST_DATA "/dav_without_sync_collection.py"),
                                     QString::number(port), QString::number(m_server->port)});
    QVERIFY(proxy.waitForReadyRead(20000));
    Radicale via; // only its address: the same calendar through the proxy
    via.port = port;
    // Replaces the address alone. User, password and calendar path still come from m_server, so
    // the devices reach the same calendar by way of the proxy.
    auto through = [&](CCalDavSync::Account &a) { a.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port)); };
    Device a, b;
    QVERIFY(a.add(QStringLiteral("无令牌"), QStringLiteral("2027-01-26 08:00"), QStringLiteral("2027-01-26 09:00")) > 0);
    CSyncReport r = a.sync(*m_server, QString(), through);
    QVERIFY2(r.ok && r.addedThere == 1, qPrintable(tail(r)));
    r = b.sync(*m_server, QString(), through);
    QVERIFY2(r.ok && r.addedHere == 1, qPrintable(tail(r)));
    CEvent *e = b.stored(b.idOf(QStringLiteral("无令牌")));
    QVERIFY(e && b.db.manager->delEvtFromDB(e));
    QVERIFY(b.sync(*m_server, QString(), through).ok);
    r = a.sync(*m_server, QString(), through);
    // Without sync-collection no answer names what was deleted. a has to work it out from a
    // resource it knows that is missing from the server's list of etags.
    QVERIFY2(r.ok && r.deletedHere == 1, qPrintable(tail(r)));
    QCOMPARE(a.db.count(), 0);
    // Nothing changed since: the ctag says so, and nothing moves.
    r = a.sync(*m_server, QString(), through);
    QVERIFY2(r.ok && r.addedHere + r.changedHere + r.deletedHere == 0, qPrintable(tail(r)));
    ::kill(static_cast<pid_t>(proxy.processId()), SIGTERM);
    // Waits for the proxy to end, since destroying a QProcess that still runs kills it and prints
    // a warning.
    proxy.waitForFinished(10000);
}

// Guiless: the application object gives the event loop that signals and sockets need, and no
// display is required. The moc file has to be included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCalDavSync)
#include "tst_caldavsync.moc"
