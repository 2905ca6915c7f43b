/*
 * Finds out which resources differ between server and store and leaves them in the session for
 * CCalDavIncoming to apply. Each step sends one request and goes on in its reply's callback:
 * syncCollection() either gets the changes itself or falls back to ctag() and listing(). Both
 * routes fill m_listed, which fetchChanged() compares with the store before fetch() loads the
 * texts batch by batch. then() runs once the last step has succeeded; a failure ends the chain
 * through the session instead.
 */
#include "CCalDavPull.h"

#include "CCalDavSync.h"
#include "CDavMultistatus.h"
#include "CSyncStore.h"
#include "ReminderLog.h"

CCalDavPull::CCalDavPull(CCalDavSession &session) : m_s(session)
{
}

void CCalDavPull::run(const Next &then)
{
    syncCollection(CSyncStore::state(m_s.db, QStringLiteral("token")), then);
}

bool CCalDavPull::calendarGone(const CDavClient::Reply &r)
{
    // Other statuses return false and are left to the caller to judge.
    if (r.status != 404 && r.status != 410)
        return false;
    m_s.fail(CSyncReport::CalendarGone, QStringLiteral("the calendar %1 is gone").arg(m_s.report.calendar));
    return true;
}

void CCalDavPull::syncCollection(const QString &token, const Next &then)
{
    // Asks for etags only; the texts follow in fetch() for the resources that turn out to differ.
    // An empty token asks for the whole collection.
    const QByteArray body = CCalDavSession::document(
        "<d:sync-collection xmlns:d=\"DAV:\"><d:sync-token>" + CCalDavSession::xmlEscape(token)
        + "</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>");
    // The callback runs after this method has returned, so it holds its own copies of token and
    // then.
    m_s.client->send("REPORT", m_s.calendar, body, CCalDavSession::depth("0"), [this, token, then](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "sync") || calendarGone(r))
            return;
        if (r.status != 207) {
            // A refused token: everything again. No sync-collection at all:
            // the etags of the whole calendar.
            if (!token.isEmpty() && (r.status == 403 || r.status == 409 || r.status == 400 || r.status == 412)) {
                qCDebug(lcReminder, "CCalDavSync-->>sync token refused (%d), full resync", r.status);
                // Repeated at most once: the second call has an empty token, so another refusal
                // falls through to ctag().
                syncCollection(QString(), then);
                return;
            }
            qCDebug(lcReminder, "CCalDavSync-->>no sync-collection (%d), etags instead", r.status);
            ctag(then);
            return;
        }
        const CDavMultistatus ms = CDavMultistatus::parse(r.body);
        if (!ms.ok) {
            m_s.fail(CSyncReport::Server, QStringLiteral("sync: the server's answer is no multistatus (%1)").arg(ms.error));
            return;
        }
        // Held in the session until CCalDavIncoming::apply() writes it together with the changes
        // it stands for.
        m_s.newToken = ms.syncToken;
        const QString self = m_s.report.calendar;
        for (const auto &resp : ms.responses) {
            // Resolved against the reply's URL, so relative and absolute hrefs end up in one form
            // that can be compared with the store's.
            const QString href = CCalDavSession::hrefOf(r.url.resolved(QUrl(resp.href)));
            // The calendar may list itself with or without its closing slash: /cal/work matches
            // /cal/work/ as well.
            if (href == self || href + QLatin1Char('/') == self || resp.isCollection || !m_s.inCalendar(href))
                continue;
            // In a sync report, a 404 on a single response means that the resource was deleted.
            if (resp.status == 404)
                m_s.gone << href;
            else
                m_listed.insert(href, resp.etag);
        }
        // With a token the reply holds only changes, so a resource missing from it is merely
        // unchanged; only a reply to an empty token is a full listing.
        fetchChanged(token.isEmpty(), then);
    });
}

// Without sync-collection: the calendar's ctag says whether anything
// changed at all; only then the etags of every resource.
void CCalDavPull::ctag(const Next &then)
{
    const QByteArray body = CCalDavSession::propfind("xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"",
                                                     "<cs:getctag/>");
    m_s.client->send("PROPFIND", m_s.calendar, body, CCalDavSession::depth("0"), [this, then](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "sync") || calendarGone(r))
            return;
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        const QString now = ms.responses.isEmpty() ? QString() : ms.responses.first().ctag;
        // An empty ctag proves nothing and leads to the listing. The same happens after an upload
        // or delete, since CCalDavPush empties the kept ctag.
        if (!now.isEmpty() && now == CSyncStore::state(m_s.db, QStringLiteral("ctag"))) {
            qCDebug(lcReminder, "%s", "CCalDavSync-->>ctag unchanged, nothing new on the server");
            then();
            return;
        }
        listing(then);
    });
}

void CCalDavPull::listing(const Next &then)
{
    const QByteArray body = CCalDavSession::propfind("xmlns:d=\"DAV:\" xmlns:cs=\"http://calendarserver.org/ns/\"",
                                                     "<d:getetag/><d:resourcetype/><cs:getctag/>");
    m_s.client->send("PROPFIND", m_s.calendar, body, CCalDavSession::depth("1"), [this, then](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "sync") || calendarGone(r))
            return;
        const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
        if (!ms.ok) {
            m_s.fail(CSyncReport::Server, QStringLiteral("sync: the calendar cannot be listed (HTTP %1)").arg(r.status));
            return;
        }
        const QString self = m_s.report.calendar;
        for (const auto &resp : ms.responses) {
            const QString href = CCalDavSession::hrefOf(r.url.resolved(QUrl(resp.href)));
            if (href == self || href + QLatin1Char('/') == self || resp.isCollection) {
                // The ctag comes from the same reply as the etags, not from the earlier one in
                // ctag(), so both describe one state of the calendar.
                m_s.newCtag = resp.ctag;
                continue;
            }
            if (m_s.inCalendar(href))
                m_listed.insert(href, resp.etag);
        }
        fetchChanged(true, then);
    });
}

void CCalDavPull::fetchChanged(bool fullListing, const Next &then)
{
    QHash<QString, CSyncStore::Resource> known;
    CSyncStore::resources(m_s.db, known);
    // With a and b in the store and only a listed, b is gone. After a partial answer this test
    // would wrongly drop every unchanged resource.
    if (fullListing)
        for (auto it = known.cbegin(); it != known.cend(); ++it)
            if (!m_listed.contains(it.key()))
                m_s.gone << it.key();
    QStringList wanted;
    // Wanted when the store does not know it, when the etag differs (kept e1, listed e2), or when
    // the server gave no etag and a change cannot be ruled out.
    for (auto it = m_listed.cbegin(); it != m_listed.cend(); ++it)
        if (!known.contains(it.key()) || known.value(it.key()).etag != it.value() || it.value().isEmpty())
            wanted << it.key();
    fetch(wanted, 0, then);
}

void CCalDavPull::fetch(const QStringList &hrefs, int from, const Next &then)
{
    // Ends the chain after the last batch; with nothing wanted it goes on at once without a
    // request.
    if (from >= hrefs.size()) {
        then();
        return;
    }
    QByteArray element = "<c:calendar-multiget xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:caldav\">"
                         "<d:prop><d:getetag/><c:calendar-data/></d:prop>";
    // With a batch of 50, for example, 120 hrefs go as 0 to 49, 50 to 99 and 100 to 119.
    const int to = qMin(hrefs.size(), from + CCalDavSync::kMultigetBatch);
    for (int i = from; i < to; ++i)
        element += "<d:href>" + CCalDavSession::xmlEscape(hrefs[i]) + "</d:href>";
    element += "</c:calendar-multiget>";
    m_s.client->send("REPORT", m_s.calendar, CCalDavSession::document(element), CCalDavSession::depth("1"),
                     [this, hrefs, to, then](const CDavClient::Reply &r) {
                         if (m_s.failOn(r, "sync"))
                             return;
                         const CDavMultistatus ms = r.status == 207 ? CDavMultistatus::parse(r.body) : CDavMultistatus();
                         if (!ms.ok) {
                             m_s.fail(CSyncReport::Server,
                                      QStringLiteral("sync: the events cannot be read (HTTP %1)").arg(r.status));
                             return;
                         }
                         for (const auto &resp : ms.responses) {
                             const QString href = CCalDavSession::hrefOf(r.url.resolved(QUrl(resp.href)));
                             if (resp.calendarData.isEmpty() || !m_s.inCalendar(href))
                                 continue;
                             m_s.fetched.append({href, resp.etag, resp.calendarData.toUtf8()});
                         }
                         // The next batch is sent only after this one has been read, so one
                         // request is under way at a time.
                         fetch(hrefs, to, then);
                     });
}

void CCalDavPull::reread(const QString &href, const Next &then)
{
    m_s.client->send("GET", m_s.urlOf(href), QByteArray(), {}, [this, href, then](const CDavClient::Reply &r) {
        if (m_s.failOn(r, "re-read"))
            return;
        // The lists of the earlier pull must not be applied a second time, and one resource says
        // nothing about the state of the whole calendar, so the token and ctag are emptied too.
        m_s.fetched.clear();
        m_s.gone.clear();
        m_s.newToken.clear();
        m_s.newCtag.clear();
        // A resource that has vanished is a valid result: it goes to gone, and the conflict rule
        // handles it like any other deletion.
        if (r.status == 404 || r.status == 410)
            m_s.gone << href;
        else if (r.status / 100 == 2)
            m_s.fetched.append({href, QString::fromUtf8(r.etag), r.body});
        else {
            m_s.fail(CSyncReport::Server, QStringLiteral("re-read: the server answered HTTP %1").arg(r.status));
            return;
        }
        // Without an etag the repeated upload would carry no If-Match and overwrite whatever the
        // server holds by then.
        if (!m_s.fetched.isEmpty() && m_s.fetched.first().etag.isEmpty()) {
            m_s.fail(CSyncReport::Server, QStringLiteral("re-read: the server gives no etag"));
            return;
        }
        then();
    });
}
