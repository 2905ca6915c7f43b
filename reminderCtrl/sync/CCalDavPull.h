#ifndef CCALDAVPULL_H
#define CCALDAVPULL_H

#include "CCalDavSession.h"

#include <QHash>
#include <QString>
#include <QStringList>

// Reads what changed on the server into the session (listed, gone,
// fetched, the new token or ctag): by sync-collection (RFC 6578) from the
// token kept; when the server refuses the token, everything again; without
// sync-collection, by the calendar's ctag and then the etags of every
// resource. Changed resources come by calendar-multiget, in batches.
class CCalDavPull
{
public:
    using Next = CCalDavSession::Next;

    explicit CCalDavPull(CCalDavSession &session);

    void run(const Next &then);
    // One resource again, after the server refused a write of it: the
    // session then holds only it.
    void reread(const QString &href, const Next &then);

private:
    void syncCollection(const QString &token, const Next &then);
    void ctag(const Next &then);
    void listing(const Next &then);
    // The listed resources the store does not hold as listed; with a full
    // listing, what it holds and the server no longer lists is gone.
    void fetchChanged(bool fullListing, const Next &then);
    void fetch(const QStringList &hrefs, int from, const Next &then);
    // The calendar is gone: the session fails, true then.
    bool calendarGone(const CDavClient::Reply &r);

    CCalDavSession &m_s;
    QHash<QString, QString> m_listed; // href -> etag seen on the server
};

#endif
