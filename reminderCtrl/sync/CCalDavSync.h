#ifndef CCALDAVSYNC_H
#define CCALDAVSYNC_H

#include "CDavClient.h"
#include "CIcsMapping.h"
#include "CSyncStore.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

class CDbConnection;

// What one sync did, each way, and why it stopped when it failed.
struct CSyncReport {
    enum Failure { None, Usage, Auth, Unreachable, Untrusted, PlainHttp, Redirect, CalendarGone, NoCalendar,
                   Server, Store, TooLarge };
    bool ok = false;
    Failure failure = None;
    QString reason;
    QString calendar;          // the href synced
    QStringList calendars;     // found by discovery
    QStringList discovery;     // the steps tried, in order
    int addedHere = 0, changedHere = 0, deletedHere = 0;
    int addedThere = 0, changedThere = 0, deletedThere = 0;
    QStringList conflicts;     // titles: the server's version stands, the device's is kept as a copy
    QStringList notAccepted;   // device events the server refused, with why
    int leftOnServer = 0;      // resources the store does not hold (its limit, past, not mappable)
    int pending = 0;           // device changes still waiting for the server
    QByteArray fingerprint;    // of an untrusted certificate, to show the person
    QString redirectTo;        // a refused redirect's target, to show and confirm
    int retryAfterSecs = 0;    // back-off before the next try, after a failure worth retrying
    QStringList calendarNames; // the display name of each of calendars, empty where it has none

    QString toText() const;
};

// One two-way sync of the event store with a CalDAV calendar (RFC 4791),
// asynchronous on the thread that owns it: discovery (RFC 6764), changes
// from the server by sync-collection (RFC 6578) or etags, the outbox to the
// server, the conflict rule and the store's limit.
//
// Conflict rule: an event changed on both sides since the last sync keeps
// the server's version under its UID; the device's version stays on the
// device as a copy with a new UID, is uploaded as a new event, and is
// listed in the report. Both sides changed alike: nothing to copy.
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
    using Next = std::function<void()>;
    struct Remote {
        QString href;
        QString etag;
        QByteArray body;
    };

    void discover(const Next &then);
    void principalAt(const QUrl &url, const Next &then, bool lastTry);
    void homeOf(const QUrl &principal, const Next &then);
    void calendarsIn(const QUrl &home, const Next &then);
    void pull(const Next &then);
    void syncCollection(const QString &token, const Next &then);
    void ctag(const Next &then);
    void listing(const Next &then);
    void fetch(const QStringList &hrefs, int from, const Next &then);
    bool apply();
    void push(int index);
    void putEvent(int index);
    void deleteEvent(int index);
    void reread(const QString &href, const Next &then);
    void finish();
    void fail(CSyncReport::Failure failure, const QString &reason);
    bool failOn(const CDavClient::Reply &reply, const char *step);

    QUrl urlOf(const QString &href) const;
    QString hrefOf(const QUrl &url) const;
    bool inCalendar(const QString &href) const;
    QByteArray bodyFor(int evtId, QString *uid, QString *href, bool *split, IcsEvent *evt);

    CDbConnection &m_db;
    Account m_account;
    CDavClient *m_client;
    CSyncReport m_report;
    QUrl m_calendar;
    QString m_newToken;
    QString m_newCtag;
    bool m_fullListing = false;
    QHash<QString, QString> m_listed;  // href -> etag seen on the server
    QStringList m_gone;                // hrefs deleted on the server
    QList<Remote> m_fetched;
    QList<CSyncStore::Outgoing> m_queue;
    bool m_done = false;
    int m_rereads = 0;
    QSet<int> m_lunarForm; // events the server refused with their lunar rule
};

Q_DECLARE_METATYPE(CSyncReport)

#endif
