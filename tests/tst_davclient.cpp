// WebDAV multistatus read as untrusted input, and a sync against hostile or
// broken servers (a test server on 127.0.0.1): every answer bounded in
// size and time, no redirect to another host, no entity expanded.
#include "CCalDavSync.h"
#include "CClock.h"
#include "CDavMultistatus.h"
#include "CEvtManageAccess.h"
#include "TestDb.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// One canned behaviour for every request.
class HostileServer : public QTcpServer
{
public:
    // Outside, Full and Forbidden answer a PUT differently from other requests; the remaining
    // modes treat each request alike. Only RedirectTo reads the target port given to the
    // constructor.
    enum Mode { Huge, Endless, Stall, RedirectElsewhere, RedirectHttps, Entities, Garbage, Full, Forbidden, Outside, RedirectTo };
    explicit HostileServer(Mode mode, quint16 target = 0) : m_mode(mode), m_target(target)
    {
        // Port 0 lets the system pick a free port, read back with serverPort(), so two of these
        // servers can run side by side in one test.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One newConnection signal may stand for several waiting sockets, so the queue is
            // drained. Each socket is its own context object, which ends its connections with it,
            // and deleteLater() is used because the socket is still emitting when disconnected
            // arrives.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [this, s] { answer(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    // Counts complete requests, not connections, and before any answer is chosen, so a request
    // that Stall leaves unanswered still counts as one.
    int requests = 0;

private:
    // Runs on every readyRead, which may bring only part of a request. The bytes so far are kept
    // in a property on the socket, so each connection has its own buffer, and nothing is answered
    // until the request is complete.
    void answer(QTcpSocket *s)
    {
        // The whole request first, its body by its Content-Length.
        const QByteArray request = s->property("request").toByteArray() + s->readAll();
        s->setProperty("request", request);
        const int headEnd = request.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        // Lowered because header names are case-insensitive. Only this copy is changed: the PUT
        // checks and the redirect path below need the request in its own case.
        const QByteArray head = request.left(headEnd).toLower();
        const int at = head.indexOf("content-length:");
        // 15 is the length of "content-length:". With the name at 100 and the line ending at 118,
        // mid(115, 3) gives " 42", trimmed to 42. If it is the last header, no line end is found,
        // the length turns negative and mid() runs to the end of the head. Without the header the
        // body counts as empty.
        const int length = at < 0 ? 0 : head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toInt();
        if (request.size() < headEnd + 4 + length)
            return;
        // Left in place, the old head would be found first and the next request answered as a
        // repeat of this one.
        s->setProperty("request", QByteArray()); // the next one on this connection
        ++requests;
        // Members named outside the calendar; uploads taken.
        if (m_mode == Outside) {
            if (request.startsWith("PUT ")) {
                s->write("HTTP/1.1 201 Created\r\nETag: \"e1\"\r\nContent-Length: 0\r\n\r\n");
                return;
            }
            // Three ways to lie outside /cal/: a plain path elsewhere, a path that begins with
            // /cal/ but climbs out through "..", and a full URL whose path fits but whose port is
            // not this server's. A bare prefix test on the href would let the second through.
            const QByteArray body = "<d:multistatus xmlns:d=\"DAV:\">"
                                    "<d:response><d:href>/other/secret.ics</d:href><d:propstat><d:prop><d:getetag>\"1\"</d:getetag>"
                                    "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
                                    "<d:response><d:href>/cal/../other/x.ics</d:href><d:propstat><d:prop><d:getetag>\"2\"</d:getetag>"
                                    "</d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>"
                                    "<d:response><d:href>http://127.0.0.1:1/cal/sub/y.ics</d:href><d:propstat><d:prop>"
                                    "<d:getetag>\"3\"</d:getetag></d:prop><d:status>HTTP/1.1 200 OK</d:status></d:propstat>"
                                    "</d:response><d:sync-token>t1</d:sync-token></d:multistatus>";
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            return;
        }
        // An empty calendar that refuses every upload.
        if ((m_mode == Full || m_mode == Forbidden) && !request.startsWith("PUT ")) {
            // No members, only a sync token, so the listing succeeds and the client goes on to its
            // upload. That PUT skips this block and gets its refusal from the switch.
            const QByteArray body = "<d:multistatus xmlns:d=\"DAV:\"><d:sync-token>t1</d:sync-token></d:multistatus>";
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            return;
        }
        switch (m_mode) {
        case Huge:
            // Announces 200,000,000 bytes but sends one. One byte cannot pass the client's size
            // limit, so the TooLarge the test expects has to come from the announced length,
            // before the timeout.
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: 200000000\r\n\r\n<");
            break;
        case Endless: {
            // Chunked, so no length is announced and the client can find the excess only by
            // counting what arrives.
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nTransfer-Encoding: chunked\r\n\r\n");
            // Hex 10000 is 65536, the size of each chunk. The loop stops once 256 KiB are queued,
            // about four chunks, or it would never return and memory would grow without end.
            // bytesWritten calls it again as the queue drains, and the state check ends it when
            // the client hangs up. It holds the socket pointer by value, so it may outlive this
            // call.
            auto more = [s] {
                while (s->bytesToWrite() < 256 * 1024 && s->state() == QAbstractSocket::ConnectedState)
                    s->write("10000\r\n" + QByteArray(65536, 'x') + "\r\n");
            };
            connect(s, &QTcpSocket::bytesWritten, s, more);
            more();
            break;
        }
        case Stall:
            // Nothing is sent and the connection stays open, so only the client's own timeout can
            // end the wait.
            break;
        case RedirectElsewhere:
            // The target lies in an address block reserved for documentation, so no real host is
            // named.
            s->write("HTTP/1.1 301 Moved\r\nLocation: http://192.0.2.1:8080/dav/\r\nContent-Length: 0\r\n\r\n");
            break;
        case RedirectHttps:
            // Same host and same port: only the scheme differs, so this mode tests that a change
            // of scheme alone counts as a redirect elsewhere.
            s->write("HTTP/1.1 302 Found\r\nLocation: https://127.0.0.1:" + QByteArray::number(serverPort())
                     + "/dav/\r\nContent-Length: 0\r\n\r\n");
            break;
        case Entities: {
            // Expanded, a is 10 characters, b 100 and c 1000, while x would pull in a local file.
            // Both are used inside an href, where a parser that expanded them would carry the
            // result into the data.
            const QByteArray body = "<?xml version=\"1.0\"?>\n<!DOCTYPE d:multistatus [<!ENTITY a \"aaaaaaaaaa\">"
                                    "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
                                    "<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                                    "<d:multistatus xmlns:d=\"DAV:\"><d:response><d:href>&c;&x;</d:href>"
                                    "<d:status>HTTP/1.1 200 OK</d:status></d:response></d:multistatus>";
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Type: application/xml\r\nContent-Length: "
                     + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            break;
        }
        case Garbage:
            // The body is exactly the nine bytes announced, so the transfer completes and it is
            // the parser that has to refuse it.
            s->write("HTTP/1.1 207 Multi-Status\r\nContent-Length: 9\r\n\r\n\x01\x02<<<>>>!");
            break;
        case Full:
            s->write("HTTP/1.1 507 Insufficient Storage\r\nContent-Length: 0\r\n\r\n");
            break;
        case Forbidden:
            s->write("HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n");
            break;
        case Outside: // answered above
            break;
        case RedirectTo: {
            // Takes the text between the first space and " HTTP/". For "PUT /cal/a.ics HTTP/1.1"
            // the space is at 3 and " HTTP/" at 14, so mid(4, 10) gives "/cal/a.ics". Status 307
            // tells the client to repeat the same method and body at the new place.
            const QByteArray path = request.mid(request.indexOf(' ') + 1, request.indexOf(" HTTP/") - request.indexOf(' ') - 1);
            s->write("HTTP/1.1 307 Temporary Redirect\r\nLocation: http://127.0.0.1:" + QByteArray::number(m_target) + path
                     + "\r\nContent-Length: 0\r\n\r\n");
            break;
        }
        }
    }
    Mode m_mode;
    quint16 m_target;
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first, to fill the table its QFETCH lines read. A column's name and type must therefore agree in
// both.
class TestDavClient : public QObject
{
    Q_OBJECT

private slots:
    // A set time keeps the tests from depending on the day they run. The event inserted by the
    // sync tests carries 20270110, a week after this moment.
    void initTestCase() { CClock::setNow(QDateTime(QDate(2027, 1, 3), QTime(8, 0))); }
    void multistatus_data();
    void multistatus();
    void hostileServer_data();
    void hostileServer();
    void membersOnlyInTheCalendar();
    void redirectElsewhereOnlyConfirmed_data();
    void redirectElsewhereOnlyConfirmed();
};

// In the expected lines the status is the response's own: a 200 inside a propstat leaves it 0, and
// only a status directly under the response, such as the 404 of a deleted member, shows up.
// Calendar data adds a fourth field when there is any, and the token line is always last, even if
// empty. Rows with ok false leave the list empty, as it is not compared.
void TestDavClient::multistatus_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    // href|status|etag per response, then the sync token
    QTest::addColumn<QStringList>("seen");

    // RFC 6578 3.8, an initial sync's answer, and 3.9 with a deleted member.
    QTest::newRow("sync-collection (RFC 6578)")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                      "<D:multistatus xmlns:D=\"DAV:\">\n"
                      "  <D:response>\n    <D:href\n>http://webdav.example.com/home/newfile.txt</D:href>\n"
                      "    <D:propstat>\n      <D:prop>\n        <D:getetag>\"00001-abcd1\"</D:getetag>\n"
                      "      </D:prop>\n      <D:status>HTTP/1.1 200 OK</D:status>\n    </D:propstat>\n  </D:response>\n"
                      "  <D:response>\n    <D:href\n>http://webdav.example.com/home/oldfile.txt</D:href>\n"
                      "    <D:status>HTTP/1.1 404 Not Found</D:status>\n  </D:response>\n"
                      "  <D:sync-token>http://example.com/ns/sync/1238</D:sync-token>\n</D:multistatus>\n")
        << true
        << QStringList{QStringLiteral("http://webdav.example.com/home/newfile.txt|0|\"00001-abcd1\""),
                       QStringLiteral("http://webdav.example.com/home/oldfile.txt|404|"),
                       QStringLiteral("token http://example.com/ns/sync/1238")};
    // RFC 4791 7.9.1: calendar-multiget with one missing resource.
    QTest::newRow("calendar-multiget (RFC 4791)")
        << QByteArray("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
                      "<D:multistatus xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">\n"
                      "  <D:response>\n    <D:href>http://cal.example.com/bernard/work/abcd1.ics</D:href>\n"
                      "    <D:propstat>\n      <D:prop>\n        <D:getetag>\"fffff-abcd1\"</D:getetag>\n"
                      "        <C:calendar-data>BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR\n</C:calendar-data>\n"
                      "      </D:prop>\n      <D:status>HTTP/1.1 200 OK</D:status>\n    </D:propstat>\n  </D:response>\n"
                      "  <D:response>\n    <D:href>http://cal.example.com/bernard/work/mtg1.ics</D:href>\n"
                      "    <D:status>HTTP/1.1 404 Not Found</D:status>\n  </D:response>\n</D:multistatus>\n")
        << true
        << QStringList{QStringLiteral("http://cal.example.com/bernard/work/abcd1.ics|0|\"fffff-abcd1\"|BEGIN:VCALENDAR\nVERSION:2.0\nEND:VCALENDAR\n"),
                       QStringLiteral("http://cal.example.com/bernard/work/mtg1.ics|404|"), QStringLiteral("token ")};
    // A property the server could not give (404 propstat) is not taken.
    QTest::newRow("failed propstat ignored")
        << QByteArray("<multistatus xmlns=\"DAV:\"><response><href>/c/a.ics</href>"
                      "<propstat><prop><getetag>\"bad\"</getetag></prop><status>HTTP/1.1 404 Not Found</status></propstat>"
                      "</response></multistatus>")
        << true << QStringList{QStringLiteral("/c/a.ics|0|"), QStringLiteral("token ")};
    // Expanded, b would be only 16 characters, far too few for a size limit to matter, so the row
    // demands that the entity itself be refused.
    QTest::newRow("internal entities (billion laughs)")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                      "<multistatus xmlns=\"DAV:\"><response><href>&b;</href></response></multistatus>")
        << false << QStringList();
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE m [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                      "<multistatus xmlns=\"DAV:\"><response><href>&x;</href></response></multistatus>")
        << false << QStringList();
    // With no DOCTYPE there is nothing to resolve the name to; the answer must fail rather than
    // give an empty href.
    QTest::newRow("undeclared entity")
        << QByteArray("<multistatus xmlns=\"DAV:\"><response><href>&x;</href></response></multistatus>") << false
        << QStringList();
    // Well-formed XML with the wrong root element, as when a login page comes back in place of the
    // calendar's answer.
    QTest::newRow("not a multistatus") << QByteArray("<html><body>login</body></html>") << false << QStringList();
    QTest::newRow("cut short")
        << QByteArray("<multistatus xmlns=\"DAV:\"><response><href>/c/a.ics</href>") << false << QStringList();
    // Four named levels and 40 more make 44 open elements.
    QByteArray deep = "<multistatus xmlns=\"DAV:\"><response><propstat><prop>";
    for (int i = 0; i < 40; ++i)
        deep += "<x>";
    QTest::newRow("nested too deep") << deep << false << QStringList();
    QByteArray many = "<multistatus xmlns=\"DAV:\">";
    // The "<=" makes one response more than kMaxResponses, numbered from 0. The document is
    // otherwise complete, so only the count can have it refused.
    for (int i = 0; i <= CDavMultistatus::kMaxResponses; ++i)
        many += "<response><href>/c/" + QByteArray::number(i) + "</href></response>";
    many += "</multistatus>";
    QTest::newRow("too many responses") << many << false << QStringList();
}

void TestDavClient::multistatus()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QStringList, seen);
    const CDavMultistatus ms = CDavMultistatus::parse(body);
    QCOMPARE(ms.ok, ok);
    // A refused body must also say why; its contents are not compared.
    if (!ok) {
        QVERIFY(!ms.error.isEmpty());
        QVERIFY(ms.responses.isEmpty() || !ms.ok);
        return;
    }
    // Each response is flattened to one string, so a single comparison covers count, order and
    // fields.
    QStringList got;
    for (const auto &r : ms.responses) {
        QString line = r.href + QLatin1Char('|') + QString::number(r.status) + QLatin1Char('|') + r.etag;
        if (!r.calendarData.isEmpty())
            line += QLatin1Char('|') + r.calendarData;
        got << line;
    }
    got << QStringLiteral("token ") + ms.syncToken;
    QCOMPARE(got, seen);
}

void TestDavClient::hostileServer_data()
{
    // The enums travel as int, which spares registering them as metatypes. The last column is the
    // number of requests the server must have seen: 1 means the sync gave up at the first answer
    // without trying again.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("failure");
    QTest::addColumn<int>("requests");
    QTest::newRow("huge body") << int(HostileServer::Huge) << int(CSyncReport::TooLarge) << 1;
    QTest::newRow("endless body") << int(HostileServer::Endless) << int(CSyncReport::TooLarge) << 1;
    QTest::newRow("no answer") << int(HostileServer::Stall) << int(CSyncReport::Unreachable) << 1;
    QTest::newRow("redirect to another host") << int(HostileServer::RedirectElsewhere) << int(CSyncReport::Redirect) << 1;
    QTest::newRow("redirect to another scheme") << int(HostileServer::RedirectHttps) << int(CSyncReport::Redirect) << 1;
    QTest::newRow("entity tricks") << int(HostileServer::Entities) << int(CSyncReport::Server) << 1;
    QTest::newRow("garbage") << int(HostileServer::Garbage) << int(CSyncReport::Server) << 1;
    // Refused uploads are retried later: the outbox stays.
    QTest::newRow("507 on upload") << int(HostileServer::Full) << int(CSyncReport::Server) << 2;
    QTest::newRow("403 on upload") << int(HostileServer::Forbidden) << int(CSyncReport::Server) << 2;
}

// Runs one sync against the row's server with one event waiting on the device. Whatever the server
// does, the sync must end by itself, report the expected failure and leave the event table
// untouched.
void TestDavClient::hostileServer()
{
    QFETCH(int, mode);
    QFETCH(int, failure);
    QFETCH(int, requests);
    HostileServer server(static_cast<HostileServer::Mode>(mode));
    QVERIFY(server.isListening());
    TestDb t;
    QVERIFY(t.insertRow(TestDb::eventTexts(QStringLiteral("本机"), 0, QStringLiteral("20270110"))) > 0);
    // Taken after the insert, so the later comparison covers the device's event as well as
    // anything the sync might add.
    const QList<QStringList> before = t.query(QStringLiteral("select * from evtListTable;"));
    CCalDavSync::Account a;
    a.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    a.user = QStringLiteral("u");
    a.password = QStringLiteral("p");
    a.calendar = QStringLiteral("/cal/");
    // The test server speaks no TLS, so its URL is plain http.
    a.allowPlainHttp = true;
    // Must stay well below the 15 seconds waited for the signal, since the silent server is given
    // up only when this runs out.
    a.timeoutMs = 1500;
    // Within the endless body's first writes, so that the size bound comes
    // before the time bound however slowly a loaded machine runs the loop.
    a.maxBytes = 256 * 1024;
    CCalDavSync sync(CEvtManageAccess::connection(*t.manager), a);
    QSignalSpy done(&sync, &CCalDavSync::finished);
    sync.start();
    // wait() also runs the event loop that the test server lives on, so a blocking wait here would
    // keep it from answering. It counts only signals that arrive while it runs, so the sync has to
    // finish after start() has returned.
    QVERIFY(done.wait(15000)); // the bound: well within this, whatever the server does
    const CSyncReport r = done.first().first().value<CSyncReport>();
    QVERIFY(!r.ok);
    QCOMPARE(int(r.failure), failure);
    QCOMPARE(server.requests, requests);
    // The store is as it was and the device's event still waits.
    QCOMPARE(t.query(QStringLiteral("select * from evtListTable;")), before);
    QCOMPARE(r.pending, 1);
    // A retry delay is asked for only after Server and Unreachable; for TooLarge and Redirect
    // nothing is checked.
    if (failure == CSyncReport::Server || failure == CSyncReport::Unreachable)
        QVERIFY(r.retryAfterSecs > 0);
}

void TestDavClient::membersOnlyInTheCalendar()
{
    // Hrefs outside the calendar are neither read nor held: nothing of the
    // server's elsewhere can be changed or deleted by the device.
    HostileServer server(HostileServer::Outside);
    TestDb t;
    QVERIFY(t.insertRow(TestDb::eventTexts(QStringLiteral("本机"), 0, QStringLiteral("20270110"))) > 0);
    CCalDavSync::Account a;
    a.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort()));
    a.user = QStringLiteral("u");
    a.calendar = QStringLiteral("/cal/");
    a.allowPlainHttp = true;
    // Longer than in hostileServer(), because this sync is meant to succeed and the timeout should
    // not decide the result.
    a.timeoutMs = 5000;
    CCalDavSync sync(CEvtManageAccess::connection(*t.manager), a);
    QSignalSpy done(&sync, &CCalDavSync::finished);
    sync.start();
    QVERIFY(done.wait(15000));
    const CSyncReport r = done.first().first().value<CSyncReport>();
    QVERIFY2(r.ok, qPrintable(r.toText()));
    QCOMPARE(server.requests, 2); // the REPORT and the upload; no read of those members
    QCOMPARE(r.addedHere, 0);
    // The device's own event still goes up: bad members are passed over and do not fail the sync.
    QCOMPARE(r.addedThere, 1);
    QCOMPARE(t.query(QStringLiteral("select href from syncResource where href not like '/cal/%';")), QList<QStringList>());
}

void TestDavClient::redirectElsewhereOnlyConfirmed_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::newRow("not confirmed: refused, the target named") << false;
    QTest::newRow("confirmed by the person: followed") << true;
}

// Two servers on the same host differ only by port, and that is enough to make the redirect lead
// elsewhere. The first sends every request on to the second, which counts what reaches it.
void TestDavClient::redirectElsewhereOnlyConfirmed()
{
    QFETCH(bool, confirmed);
    // Made first, because its port has to be known before the redirecting server is built.
    HostileServer there(HostileServer::Outside);
    HostileServer here(HostileServer::RedirectTo, there.serverPort());
    TestDb t;
    QVERIFY(t.insertRow(TestDb::eventTexts(QStringLiteral("本机"), 0, QStringLiteral("20270110"))) > 0);
    CCalDavSync::Account a;
    a.url = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(here.serverPort()));
    a.user = QStringLiteral("u");
    a.calendar = QStringLiteral("/cal/");
    a.allowPlainHttp = true;
    a.timeoutMs = 5000;
    // Scheme, host and port without a path: this is all the confirmation names, yet it must cover
    // both the listing and the upload.
    const QString target = QStringLiteral("http://127.0.0.1:%1").arg(there.serverPort());
    if (confirmed)
        a.confirmedRedirect = QUrl(target);
    CCalDavSync sync(CEvtManageAccess::connection(*t.manager), a);
    QSignalSpy done(&sync, &CCalDavSync::finished);
    sync.start();
    QVERIFY(done.wait(15000));
    const CSyncReport r = done.first().first().value<CSyncReport>();
    QCOMPARE(r.ok, confirmed);
    // Confirmed, the listing and the upload both arrive. Otherwise not a single request may reach
    // the other server.
    QCOMPARE(there.requests, confirmed ? 2 : 0);
    if (!confirmed) {
        QCOMPARE(int(r.failure), int(CSyncReport::Redirect));
        // The reported target includes the path the redirect carried over from the request, here
        // the calendar's.
        QCOMPARE(r.redirectTo, target + QStringLiteral("/cal/"));
    }
}

// Gives the tests an event loop without needing a display. The moc file is included below because
// the Q_OBJECT class is defined in this source file, not in a header.
QTEST_GUILESS_MAIN(TestDavClient)
#include "tst_davclient.moc"
