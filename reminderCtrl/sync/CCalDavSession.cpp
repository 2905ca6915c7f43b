/*
 * Holds what the steps of a sync have in common: turning hrefs into URLs, building request bodies,
 * judging replies and ending the run. A step passes its reply to failOn first and goes on when
 * that returns false. The run ends through fail, finish or finishDiscovery, which fill the report,
 * set m_done and call the callback given to the constructor.
 */
#include "CCalDavSession.h"

#include "CCalDavSync.h"
#include "CDbConnection.h"
#include "CSyncStore.h"
#include "ReminderLog.h"

namespace {

const QByteArray kXmlHead = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

} // namespace

CCalDavSession::CCalDavSession(CDbConnection &db, CDavClient *client, const QUrl &server, Finished finished)
    : db(db), client(client), server(server), m_finished(std::move(finished))
{
}

// A relative or path-only href takes its scheme and host from the account's address.
QUrl CCalDavSession::urlOf(const QString &href) const
{
    return server.resolved(QUrl(href));
}

// The path stays percent-encoded, so that hrefs from different answers can be compared as plain
// strings.
QString CCalDavSession::hrefOf(const QUrl &url)
{
    return url.path(QUrl::FullyEncoded);
}

// Needs report.calendar to be set. With /dav/cal the member /dav/cal/a.ics passes; the calendar
// itself, /dav/cal/x/a.ics and a name with an encoded slash do not.
bool CCalDavSession::inCalendar(const QString &href) const
{
    QString self = report.calendar;
    if (!self.endsWith(QLatin1Char('/')))
        self += QLatin1Char('/');
    return href.startsWith(self) && href.size() > self.size() && !href.mid(self.size()).contains(QLatin1Char('/'))
           && !href.contains(QStringLiteral("/../")) && !href.contains(QStringLiteral("%2F"), Qt::CaseInsensitive);
}

QByteArray CCalDavSession::document(const QByteArray &element)
{
    return kXmlHead + element;
}

QByteArray CCalDavSession::propfind(const char *namespaces, const char *props)
{
    return document(QByteArray("<d:propfind ") + namespaces + "><d:prop>" + props + "</d:prop></d:propfind>");
}

QByteArray CCalDavSession::xmlEscape(const QString &s)
{
    return s.toHtmlEscaped().toUtf8();
}

CDavClient::Headers CCalDavSession::depth(const char *d)
{
    return {{QByteArrayLiteral("Depth"), QByteArray(d)}};
}

void CCalDavSession::fail(CSyncReport::Failure failure, const QString &reason)
{
    if (m_done)
        return;
    // The rollback comes before the failure count is written, so the count is not undone along
    // with the step's own work.
    if (db.inTransaction())
        db.rollback();
    report.ok = false;
    report.failure = failure;
    report.reason = reason;
    if (CSyncStore::isSet(db)) {
        const int failures = CSyncStore::state(db, QStringLiteral("failures")).toInt() + 1;
        CSyncStore::setState(db, QStringLiteral("failures"), QString::number(failures));
        // A waiting time is given for failures that may pass by themselves; wrong credentials or a
        // certificate question need the person first.
        if (failure == CSyncReport::Unreachable || failure == CSyncReport::Server || failure == CSyncReport::Store)
            report.retryAfterSecs = CCalDavSync::backoffSecs(failures);
        report.pending = CSyncStore::pending(db);
    }
    qCDebug(lcReminder, "CCalDavSync-->>failed: %s", qPrintable(reason));
    // Set before the callback, so that a call to fail or finish from inside it does nothing.
    m_done = true;
    m_finished(report);
}

void CCalDavSession::finish()
{
    if (m_done)
        return;
    CSyncStore::setState(db, QStringLiteral("failures"), QStringLiteral("0"));
    int left = 0;
    QHash<QString, CSyncStore::Resource> known;
    // Adds one for each resource that is known but has no event in the store.
    if (CSyncStore::resources(db, known))
        for (const auto &r : qAsConst(known))
            left += !r.held;
    report.leftOnServer = left;
    report.pending = CSyncStore::pending(db);
    report.ok = true;
    m_done = true;
    qCDebug(lcReminder, "CCalDavSync-->>synced %s", qPrintable(report.calendar));
    m_finished(report);
}

void CCalDavSession::finishDiscovery()
{
    report.ok = true;
    m_done = true;
    m_finished(report);
}

// Other HTTP statuses, 404 or 500 for example, return false and are left to the step, which knows
// what they mean for its request. Status 0 without a failure counts as no answer.
bool CCalDavSession::failOn(const CDavClient::Reply &reply, const char *step)
{
    if (reply.failure == CDavClient::Reply::None && reply.status != 401 && reply.status != 0)
        return false;
    switch (reply.failure) {
    case CDavClient::Reply::Untrusted:
        report.fingerprint = reply.fingerprint;
        fail(CSyncReport::Untrusted, QStringLiteral("%1: certificate not trusted").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::PlainHttp:
        fail(CSyncReport::PlainHttp, QStringLiteral("%1: plain HTTP not confirmed").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Redirect:
        report.redirectTo = reply.redirectTo.toString();
        fail(CSyncReport::Redirect, QStringLiteral("%1: %2").arg(QLatin1String(step), reply.error));
        break;
    case CDavClient::Reply::TooLarge:
        fail(CSyncReport::TooLarge, QStringLiteral("%1: response too large").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Timeout:
        fail(CSyncReport::Unreachable, QStringLiteral("%1: the server did not answer in time").arg(QLatin1String(step)));
        break;
    case CDavClient::Reply::Network:
        fail(CSyncReport::Unreachable, QStringLiteral("%1: server unreachable (%2)").arg(QLatin1String(step), reply.error));
        break;
    case CDavClient::Reply::None:
        if (reply.status == 401)
            fail(CSyncReport::Auth, QStringLiteral("%1: wrong user name or password").arg(QLatin1String(step)));
        else
            fail(CSyncReport::Unreachable, QStringLiteral("%1: no answer").arg(QLatin1String(step)));
        break;
    }
    return true;
}
