#ifndef CCALDAVSESSION_H
#define CCALDAVSESSION_H

#include "CDavClient.h"
#include "CSyncReport.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class CDbConnection;

// What the steps of one sync share: the store, the client, the report, what
// the server gave since it was last applied, and the one way a step ends
// the sync.
class CCalDavSession
{
public:
    using Next = std::function<void()>;
    using Finished = std::function<void(const CSyncReport &)>;
    struct Remote {
        QString href;
        QString etag;
        QByteArray body;
    };

    CCalDavSession(CDbConnection &db, CDavClient *client, const QUrl &server, Finished finished);

    QUrl urlOf(const QString &href) const;
    static QString hrefOf(const QUrl &url);
    // A server names only members of the calendar: nothing elsewhere on it
    // is taken, changed or deleted because an answer named it.
    bool inCalendar(const QString &href) const;

    // The request bodies of the steps: an XML document of element; a
    // PROPFIND of props.
    static QByteArray document(const QByteArray &element);
    static QByteArray propfind(const char *namespaces, const char *props);
    static QByteArray xmlEscape(const QString &s);
    static CDavClient::Headers depth(const char *d);

    // Ends the sync once, with the report: failed (the open transaction
    // rolled back, the failures counted) or done.
    void fail(CSyncReport::Failure failure, const QString &reason);
    void finish();
    // Ends the sync after discovery alone; the store stays as it is.
    void finishDiscovery();
    // Fails the sync on a reply that is no answer of the server's, or
    // refuses the account: true then.
    bool failOn(const CDavClient::Reply &reply, const char *step);

    CDbConnection &db;
    CDavClient *const client;
    const QUrl server; // the account's address
    QUrl calendar;
    CSyncReport report;

    // What the server gave since it was last applied.
    QString newToken;
    QString newCtag;
    QStringList gone;               // hrefs deleted on the server
    QList<Remote> fetched;

private:
    Finished m_finished;
    bool m_done = false;
};

#endif
