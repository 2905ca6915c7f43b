#ifndef CCALDAVDISCOVERY_H
#define CCALDAVDISCOVERY_H

#include "CCalDavSession.h"
#include "CDavMultistatus.h"

#include <QString>
#include <QUrl>

#include <functional>

// Finds the calendars of events of an account (RFC 6764, RFC 4791): the
// well-known URL first (unless the address names a path of its own), then
// the address itself; the principal, its calendar home, the home's
// collections of events. Each step is one PROPFIND, listed in the report.
class CCalDavDiscovery
{
public:
    using Next = CCalDavSession::Next;

    explicit CCalDavDiscovery(CCalDavSession &session);

    // The report's calendars and their names, then then(); the session
    // fails when there is none.
    void run(const Next &then);

private:
    using Read = std::function<void(const CDavClient::Reply &, const CDavMultistatus &)>;

    // One step: listed as step with the URL's path, asked, its multistatus
    // read. emptyIsAnswer: a reply without a status is read as no answer
    // found, not as a failure.
    void ask(const QString &step, const QUrl &url, const QByteArray &body, const char *depth, bool emptyIsAnswer,
             const Read &read);
    void principalAt(const QUrl &url, const Next &then, bool lastTry);
    void homeOf(const QUrl &principal, const Next &then);
    void calendarsIn(const QUrl &home, const Next &then);

    CCalDavSession &m_s;
};

#endif
