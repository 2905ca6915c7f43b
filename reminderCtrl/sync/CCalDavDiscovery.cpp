/*
 * Finds the calendars of a CalDAV account through a chain of PROPFIND requests: the principal,
 * then its calendar home, then the calendars in that home. Each reply supplies the address for the
 * next request, and the caller's continuation runs only after at least one calendar is in the
 * session's report. A failure is reported to the session and ends the chain without calling it.
 * The callbacks hold this object by pointer, so it must outlive the requests.
 */
#include "CCalDavDiscovery.h"

namespace {

// The last href a response names in field; empty when none does.
QString lastNamed(const CDavMultistatus &ms, QString CDavMultistatus::Response::*field)
{
    QString out;
    for (const auto &resp : ms.responses)
        if (!(resp.*field).isEmpty())
            out = resp.*field;
    return out;
}

} // namespace

CCalDavDiscovery::CCalDavDiscovery(CCalDavSession &session) : m_s(session)
{
}

void CCalDavDiscovery::run(const Next &then)
{
    const QString path = m_s.server.path();
    // A server address without a path gives no hint where CalDAV lives, so the well-known path is
    // tried first. An address with a path is asked directly, and as the last try, since there is
    // no other place to fall back to.
    if (path.isEmpty() || path == QLatin1String("/")) {
        principalAt(m_s.server.resolved(QUrl(QStringLiteral("/.well-known/caldav"))), then, false);
    } else {
        principalAt(m_s.server, then, true);
    }
}

void CCalDavDiscovery::ask(const QString &step, const QUrl &url, const QByteArray &body, const char *depth,
                           bool emptyIsAnswer, const Read &read)
{
    // Noted before sending, so the report also lists a step that then fails.
    m_s.report.discovery << step.arg(CCalDavSession::hrefOf(url));
    m_s.client->send("PROPFIND", url, body, CCalDavSession::depth(depth), [this, emptyIsAnswer, read](const CDavClient::Reply &r) {
        // Other HTTP errors, such as 404, still reach read with an empty multistatus. That lets
        // principalAt go on to the server address when the well-known path does not exist.
        if (r.failure != CDavClient::Reply::None || r.status == 401 || (r.status == 0 && !emptyIsAnswer)) {
            m_s.failOn(r, "discovery");
            return;
        }
        read(r, r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus());
    });
}

void CCalDavDiscovery::principalAt(const QUrl &url, const Next &then, bool lastTry)
{
    const QByteArray body = CCalDavSession::propfind("xmlns:d=\"DAV:\"", "<d:current-user-principal/>");
    ask(QStringLiteral("PROPFIND current-user-principal %1"), url, body, "0", true,
        [this, then, lastTry](const CDavClient::Reply &r, const CDavMultistatus &ms) {
            const QString principal = lastNamed(ms, &CDavMultistatus::Response::principal);
            if (principal.isEmpty()) {
                if (!lastTry) {
                    principalAt(m_s.server, then, true);
                    return;
                }
                m_s.fail(CSyncReport::NoCalendar,
                         QStringLiteral("discovery: the server names no principal (HTTP %1)").arg(r.status));
                return;
            }
            // The href may be relative, so it is resolved against the URL of the reply.
            homeOf(r.url.resolved(QUrl(principal)), then);
        });
}

void CCalDavDiscovery::homeOf(const QUrl &principal, const Next &then)
{
    const QByteArray body = CCalDavSession::propfind("xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"",
                                                     "<c:calendar-home-set/>");
    ask(QStringLiteral("PROPFIND calendar-home-set %1"), principal, body, "0", false,
        [this, then](const CDavClient::Reply &r, const CDavMultistatus &ms) {
            const QString home = lastNamed(ms, &CDavMultistatus::Response::calendarHome);
            if (home.isEmpty()) {
                m_s.fail(CSyncReport::NoCalendar, QStringLiteral("discovery: no calendar home (HTTP %1)").arg(r.status));
                return;
            }
            calendarsIn(r.url.resolved(QUrl(home)), then);
        });
}

void CCalDavDiscovery::calendarsIn(const QUrl &home, const Next &then)
{
    const QByteArray body = CCalDavSession::propfind(
        "xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\"",
        "<d:resourcetype/><d:displayname/><c:supported-calendar-component-set/>");
    // Depth 1 includes the members of the home, where the earlier steps ask at depth 0 about a
    // single resource.
    ask(QStringLiteral("PROPFIND calendars in %1"), home, body, "1", false,
        [this, home, then](const CDavClient::Reply &r, const CDavMultistatus &ms) {
            for (const auto &resp : ms.responses) {
                // A calendar that states no component set is accepted; one that lists only VTODO
                // is passed over.
                if (resp.isCalendar && (!resp.hasComponentSet || resp.components.contains(QStringLiteral("VEVENT")))) {
                    // Both lists grow together, so a name has the same index as its calendar.
                    m_s.report.calendars << CCalDavSession::hrefOf(r.url.resolved(QUrl(resp.href)));
                    m_s.report.calendarNames << resp.displayName;
                }
            }
            if (m_s.report.calendars.isEmpty()) {
                m_s.fail(CSyncReport::NoCalendar, QStringLiteral("discovery: no calendar of events in %1")
                                                      .arg(CCalDavSession::hrefOf(home)));
                return;
            }
            then();
        });
}
