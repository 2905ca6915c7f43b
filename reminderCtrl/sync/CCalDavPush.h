#ifndef CCALDAVPUSH_H
#define CCALDAVPUSH_H

#include "CCalDavSession.h"
#include "CSyncStore.h"

#include <QList>
#include <QSet>
#include <QString>

struct IcsEvent;

// The device's changes to the server, in the outbox's order: a PUT of each
// added or changed event (over the server's text it came from, so that
// what the device does not understand stays), a DELETE of each deleted
// one, each with its etag. A write the server refuses as out of date reads
// the resource again and lets the conflict rule decide; a lunar series it
// refuses goes again in the form for servers without RSCALE.
class CCalDavPush
{
public:
    using Next = CCalDavSession::Next;
    // Reads href again and applies it, then then().
    using Reread = std::function<void(const QString &href, const Next &then)>;

    CCalDavPush(CCalDavSession &session, Reread reread);

    // The outbox as it is now, to the server; the session finishes after it.
    void run();

private:
    void push(int index);
    void putEvent(int index);
    void deleteEvent(int index);
    // The text to upload for an event, with its UID and resource (empty:
    // new); empty when the event is gone, or *split when the device holds
    // the resource in parts.
    QByteArray bodyFor(int evtId, QString *uid, QString *href, bool *split, IcsEvent *evt);

    CCalDavSession &m_s;
    Reread m_reread;
    QList<CSyncStore::Outgoing> m_queue;
    int m_rereads = 0;
    QSet<int> m_lunarForm; // events the server refused with their lunar rule
};

#endif
