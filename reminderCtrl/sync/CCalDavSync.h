#ifndef CCALDAVSYNC_H
#define CCALDAVSYNC_H

#include "CCalDavDiscovery.h"
#include "CCalDavIncoming.h"
#include "CCalDavPull.h"
#include "CCalDavPush.h"
#include "CCalDavSession.h"
#include "CSyncReport.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class CDbConnection;

// One two-way sync of the event store with a CalDAV calendar (RFC 4791),
// asynchronous on the thread that owns it: discovery (CCalDavDiscovery),
// changes from the server (CCalDavPull) written into the store with the
// conflict rule and the store's limit (CCalDavIncoming), the outbox to the
// server (CCalDavPush).
class CCalDavSync : public QObject
{
    Q_OBJECT

public:
    static constexpr int kStoreLimit = 500;
    static constexpr int kMultigetBatch = 100;
    static constexpr int kMaxRereads = 20;

    struct Account {
        QUrl url;
        QString user;
        QString password;
        QString calendar;        // href; empty: discovery picks the first calendar of events
        bool allowPlainHttp = false;
        QByteArray pinnedSha256; // hex
        int timeoutMs = 30000;
        qint64 maxBytes = 8 * 1024 * 1024;
        QUrl confirmedRedirect; // another origin redirects may go to
        bool discoverOnly = false; // finds the calendars and stops: nothing is read or written
    };

    CCalDavSync(CDbConnection &db, const Account &account, QObject *parent = nullptr);

    // Runs discovery when no calendar is given, then one sync; finished()
    // follows once, whatever happens.
    void start();
    // The back-off after consecutive failures: 30 s doubling up to 1 h.
    static int backoffSecs(int failures);

signals:
    void finished(const CSyncReport &report);

private:
    // A calendar other than the last one synced: what the store knew of the
    // old one is dropped and every event queued for the new one.
    bool takeCalendar();

    CDbConnection &m_db;
    Account m_account;
    CCalDavSession m_session;
    CCalDavDiscovery m_discovery;
    CCalDavPull m_pull;
    CCalDavIncoming m_incoming;
    CCalDavPush m_push;
};

#endif
