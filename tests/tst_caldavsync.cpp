// Two-way sync against a real CalDAV server (Debian's radicale, started by
// the test): two device stores through one calendar, an independent client
// (python3-caldav), conflicts, a refused etag, the server stopped mid-way,
// a calendar larger than the store.
#include "CCalDavSync.h"
#include "CClock.h"
#include "CDbConnection.h"
#include "CEvtManageAccess.h"
#include "CEvtRecord.h"
#include "CSyncStore.h"
#include "Radicale.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

struct Device {
    TestDb db;

    CSyncReport sync(const Radicale &server, const QString &calendar = QString())
    {
        CCalDavSync::Account a;
        a.url = QUrl(server.url());
        a.user = server.user;
        a.password = server.password;
        a.calendar = calendar.isEmpty() ? QStringLiteral("/%1/family/").arg(server.user) : calendar;
        a.allowPlainHttp = true;
        a.timeoutMs = 20000;
        CCalDavSync s(CEvtManageAccess::connection(*db.manager), a);
        QSignalSpy done(&s, &CCalDavSync::finished);
        QMetaObject::invokeMethod(&s, [&s] { s.start(); }, Qt::QueuedConnection);
        if (!done.wait(120000))
            return CSyncReport();
        return done.first().first().value<CSyncReport>();
    }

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

    int idOf(const QString &title) const
    {
        const auto rows = db.query(QStringLiteral("select id from evtListTable where title = %1 order by id;")
                                       .arg(CSqlStatement::quote(title)));
        return rows.isEmpty() ? -1 : rows.first().first().toInt();
    }

    std::vector<std::unique_ptr<CEvent>> kept;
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
        QStringList out;
        for (const auto &r : db.query(QStringLiteral(
                 "select title, content, startDate, startTime, endDate, endTime, repeatSet, remindMins, id "
                 "from evtListTable order by title, startDate, startTime, content;"))) {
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

QString tail(const CSyncReport &r)
{
    return r.toText();
}

} // namespace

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

private:
    std::unique_ptr<Radicale> m_server;
};

void TestCalDavSync::initTestCase()
{
    if (!Radicale::available())
        QFAIL("radicale, python3-caldav and apache2-utils are needed (scripts/setup.sh installs them)");
    CClock::setNow(QDateTime(QDate(2027, 1, 3), QTime(8, 0)));
}

void TestCalDavSync::init()
{
    m_server.reset(new Radicale);
    QVERIFY(m_server->start());
    bool ok = false;
    m_server->client(QStringLiteral("p.make_calendar(name='Family', cal_id='family')\n"), &ok);
    QVERIFY(ok);
}

void TestCalDavSync::cleanup()
{
    m_server.reset();
}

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
    QVERIFY(a.db.manager->skipOccurrence(a.stored(weekly), QDate(2027, 1, 12)));
    CEvent moved;
    moved.saveEvent(QStringLiteral("2027-01-19 20:00 2027-01-19 21:00 2 0"), 15, QStringLiteral("游泳（改）"), QString());
    QVERIFY(a.db.manager->changeOccurrence(a.stored(weekly), QDate(2027, 1, 19), &moved));
    CEvent later;
    later.saveEvent(QStringLiteral("2027-05-31 09:00 2027-05-31 09:30 3 0"), 60, QStringLiteral("房租（涨）"), QString());
    QVERIFY(a.db.manager->changeFollowing(a.stored(monthly), QDate(2027, 5, 31), &later));
    CEvent *dentist = a.stored(a.idOf(QStringLiteral("牙医")));
    QVERIFY(dentist);
    QVERIFY(a.db.manager->delEvtFromDB(dentist));
    r = a.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.pending, 0);
    r = b.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QVERIFY2(r.deletedHere == 1, qPrintable(tail(r)));
    QCOMPARE(b.events(), a.events());
    QCOMPARE(b.events().size(), 3); // 游泳 with its changes, 房租 until April, 房租（涨）

    // Back the other way: an edit on b.
    CEvent *swim = b.stored(b.idOf(QStringLiteral("游泳")));
    QVERIFY(swim);
    swim->saveEvent(QStringLiteral("2027-01-05 18:30 2027-01-05 19:30 2 0"), 30, QStringLiteral("游泳"), QStringLiteral("带泳镜"));
    QVERIFY(b.db.manager->editEvtInDB(swim));
    QVERIFY(b.sync(*m_server).ok);
    r = a.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.changedHere, 1);
    QCOMPARE(a.events(), b.events());
    // A sync with nothing new changes nothing.
    r = a.sync(*m_server);
    QCOMPARE(r.addedHere + r.changedHere + r.deletedHere + r.addedThere + r.changedThere + r.deletedThere, 0);
}

void TestCalDavSync::independentClient()
{
    bool ok = false;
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
    QVERIFY(d.events().join(QLatin1Char('\n')).contains(QStringLiteral("Haircut||20270116|090000")));

    // The device edits the lunch; the client still sees what it wrote.
    CEvent *lunch = d.stored(d.idOf(QStringLiteral("Team lunch")));
    QVERIFY(lunch);
    lunch->saveEvent(QStringLiteral("2027-01-12 10:00 2027-01-12 11:00 0 0"), lunch->getAlartMinsBeforeEvt(),
                     QStringLiteral("Team lunch (room 2)"), lunch->getEvtContent());
    QVERIFY(d.db.manager->editEvtInDB(lunch));
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.changedThere == 1, qPrintable(tail(r)));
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
    QCOMPARE(QString::fromUtf8(seen).split(QLatin1Char('\n')),
             QStringList({QStringLiteral("Team lunch (room 2)"), QStringLiteral("Cafe"),
                          QStringLiteral("['mailto:bob@example.com', 'mailto:cy@example.com']"), QStringLiteral("teal"),
                          QStringLiteral("mailto:ann@example.com"), QString()}));
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.deletedHere == 1, qPrintable(tail(r)));
    QCOMPARE(d.events().size(), 1);
}

void TestCalDavSync::conflictKeepsBoth_data()
{
    QTest::addColumn<bool>("sameChange");
    QTest::addColumn<int>("conflicts");
    QTest::addColumn<int>("eventsAfter");
    QTest::newRow("different edits: the server's stands, the device's is a copy") << false << 1 << 2;
    QTest::newRow("the same edit on both: one event") << true << 0 << 1;
}

void TestCalDavSync::conflictKeepsBoth()
{
    QFETCH(bool, sameChange);
    QFETCH(int, conflicts);
    QFETCH(int, eventsAfter);
    Device a, b;
    QVERIFY(a.add(QStringLiteral("家长会"), QStringLiteral("2027-02-01 19:00"), QStringLiteral("2027-02-01 20:00")) > 0);
    QVERIFY(a.sync(*m_server).ok);
    QVERIFY(b.sync(*m_server).ok);
    CEvent *ea = a.stored(a.idOf(QStringLiteral("家长会")));
    CEvent *eb = b.stored(b.idOf(QStringLiteral("家长会")));
    QVERIFY(ea && eb);
    ea->saveEvent(QStringLiteral("2027-02-01 19:30 2027-02-01 20:30 0 0"), 5, QStringLiteral("家长会"), QStringLiteral("A"));
    eb->saveEvent(QStringLiteral("2027-02-01 19:30 2027-02-01 20:30 0 0"), 5, QStringLiteral("家长会"),
                  sameChange ? QStringLiteral("A") : QStringLiteral("B"));
    QVERIFY(a.db.manager->editEvtInDB(ea));
    QVERIFY(b.db.manager->editEvtInDB(eb));
    CSyncReport r = a.sync(*m_server);
    QVERIFY2(r.ok && r.conflicts.isEmpty(), qPrintable(tail(r)));
    r = b.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.conflicts.size(), conflicts);
    QCOMPARE(b.events().size(), eventsAfter);
    QVERIFY(b.events().join(QLatin1Char('\n')).contains(QStringLiteral("家长会|A|")));
    if (!sameChange)
        QVERIFY(b.events().join(QLatin1Char('\n')).contains(QStringLiteral("家长会|B|")));
    QCOMPARE(r.pending, 0);
    QVERIFY(a.sync(*m_server).ok);
    QCOMPARE(a.events(), b.events());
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
    QVERIFY(d.db.exec(QStringLiteral("update syncResource set etag = '\"stale\"';")));
    QVERIFY(d.db.exec(QStringLiteral("update syncState set value = (select value from syncState where key = 'token') "
                                     "where key = 'token';")));
    // A token that lists nothing: the one the server gives now.
    const QByteArray token = m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                                             "print(cal.objects_by_sync_token(load_objects=False).sync_token)\n"),
                                              &ok).trimmed();
    QVERIFY(ok && !token.isEmpty());
    QVERIFY(d.db.exec(QStringLiteral("update syncState set value = %1 where key = 'token';").arg(CSqlStatement::quote(QString::fromUtf8(token)))));
    CEvent *e = d.stored(d.idOf(QStringLiteral("交水费")));
    QVERIFY(e);
    e->saveEvent(QStringLiteral("2027-03-01 09:00 2027-03-01 09:10 0 0"), 5, QStringLiteral("交水费（本机）"), QString());
    QVERIFY(d.db.manager->editEvtInDB(e));
    const CSyncReport r = d.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(r.conflicts, QStringList{QStringLiteral("交水费（本机）")});
    const QString all = d.events().join(QLatin1Char('\n'));
    QVERIFY2(all.contains(QStringLiteral("交水费（手机）")) && all.contains(QStringLiteral("交水费（本机）")), qPrintable(all));
    const QByteArray listed = m_server->client(QStringLiteral("cal = p.calendar(cal_id='family')\n"
                                                              "print(sorted(str(e.vobject_instance.vevent.summary.value) for e in cal.events()))\n"),
                                               &ok);
    QCOMPARE(QString::fromUtf8(listed).trimmed(), QStringLiteral("['交水费（手机）', '交水费（本机）']"));
}

void TestCalDavSync::serverStopped()
{
    Device d;
    QVERIFY(d.add(QStringLiteral("复诊"), QStringLiteral("2027-01-20 14:00"), QStringLiteral("2027-01-20 15:00")) > 0);
    m_server->stop();
    CSyncReport r = d.sync(*m_server);
    QVERIFY(!r.ok);
    QCOMPARE(int(r.failure), int(CSyncReport::Unreachable));
    QCOMPARE(r.pending, 1);
    QVERIFY(r.retryAfterSecs > 0);
    const int first = r.retryAfterSecs;
    r = d.sync(*m_server);
    QVERIFY(r.retryAfterSecs > first); // backs off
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
    QFile props(m_server->calendarFolder() + QStringLiteral("/.Radicale.props"));
    QVERIFY(props.open(QIODevice::WriteOnly));
    props.write("{\"C:supported-calendar-component-set\": \"VEVENT\", \"D:displayname\": \"Family\", \"tag\": \"VCALENDAR\"}");
    props.close();
    const QDate firstFuture(2027, 1, 4);
    for (int i = 0; i < 2000; ++i) {
        const QDate day = i < 1200 ? QDate(2020, 1, 1).addDays(i) : firstFuture.addDays(i - 1200);
        QFile f(m_server->calendarFolder() + QStringLiteral("/e%1.ics").arg(i));
        QVERIFY(f.open(QIODevice::WriteOnly));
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
    CSyncReport r = d.sync(*m_server);
    QVERIFY2(r.ok, qPrintable(tail(r)));
    QCOMPARE(d.db.count(), 500);
    QCOMPARE(r.addedHere, 499);
    QCOMPARE(r.leftOnServer, 2000 - 499);
    // The nearest ones: the first 499 days from 2027-01-04.
    const auto last = d.db.query(QStringLiteral("select max(startDate), min(startDate) from evtListTable where title like 'bulk %';"));
    QCOMPARE(last.first(), (QStringList{firstFuture.addDays(498).toString(QStringLiteral("yyyyMMdd")),
                                        firstFuture.toString(QStringLiteral("yyyyMMdd"))}));
    // Nothing of it deleted on the server; the device's own event went up.
    QCOMPARE(QDir(m_server->calendarFolder()).entryList({QStringLiteral("*.ics")}, QDir::Files).size(), 2001);
    r = d.sync(*m_server);
    QVERIFY2(r.ok && r.addedHere == 0 && r.deletedThere == 0, qPrintable(tail(r)));
    QCOMPARE(d.db.count(), 500);
}

QTEST_GUILESS_MAIN(TestCalDavSync)
#include "tst_caldavsync.moc"
