#ifndef HOSTSYNC_H
#define HOSTSYNC_H

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSettings>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class CCalDavSync;
class CEvtManage;
class CSyncScheduler;
struct CSyncReport;

// The sync page's side in the host: the account (address, user, calendar
// and a pinned certificate in the settings, the password in a file of its
// own beside the database), discovery, and the scheduler that runs the
// syncs. All of it on the pages' thread and asynchronous: the network
// never holds up a page or an alert. It writes through a connection of its
// own to the database; the plug-in learns of a sync's changes through its
// evtDBChanged, as the pages do.
class HostSync : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString server READ server NOTIFY accountChanged)
    Q_PROPERTY(QString user READ user NOTIFY accountChanged)
    Q_PROPERTY(QString calendar READ calendar NOTIFY accountChanged)
    Q_PROPERTY(bool hasPassword READ hasPassword NOTIFY accountChanged)
    Q_PROPERTY(bool configured READ configured NOTIFY accountChanged)
    Q_PROPERTY(QStringList calendars READ calendars NOTIFY calendarsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    // {kind: "never" | "synced" | "found" | "failed", when: "hh:mm", added,
    //  changed, deleted, conflicts, failure: "auth" | "unreachable" |
    //  "untrusted" | "plain-http" | "calendar-gone" | "no-calendar" |
    //  "redirect" | "other", fingerprint, redirectTo}
    Q_PROPERTY(QVariantMap status READ status NOTIFY statusChanged)

public:
    explicit HostSync(const QString &databasePath, QObject *parent = nullptr);
    ~HostSync() override;

    // The plug-in's event manager: its changes are synced shortly after,
    // and it is told of the changes a sync made.
    void attach(QObject *eventManager);
    // Syncs now, then on the scheduler's reasons, and when the network is back.
    void start();

    QString server() const;
    QString user() const;
    QString calendar() const;
    bool hasPassword() const;
    bool configured() const;
    QStringList calendars() const { return m_calendars; }
    bool busy() const { return m_job != nullptr; }
    QVariantMap status() const { return m_status; }

    // Keeps the address and user (and the password when one is typed:
    // it replaces the stored one), then looks for their calendars.
    Q_INVOKABLE void discover(const QString &server, const QString &user, const QString &password);
    // The calendar to sync with, one of calendars(); syncs at once.
    Q_INVOKABLE void chooseCalendar(const QString &href);
    Q_INVOKABLE void syncNow();
    // The certificate the last failure showed, accepted from now on; then
    // the step that failed runs again.
    Q_INVOKABLE void trustCertificate();
    // Plain http for this address, as the person confirmed; then again.
    Q_INVOKABLE void allowPlainHttp();
    Q_INVOKABLE bool removePassword();
    // A calendar's name as the server gives it, else its last path segment.
    Q_INVOKABLE QString calendarName(const QString &href) const;

    // The network came back (the host's watcher, or a test).
    void networkBack();
    // The wait the next scheduled sync was set with; -1 while one runs or
    // none is due.
    int nextSyncInMs() const;

signals:
    void accountChanged();
    void calendarsChanged();
    void busyChanged();
    void statusChanged();
    // A sync ended, with or without success.
    void synced();

private slots:
    void localChange();

private:
    void run(bool discoverOnly);
    void scheduled();
    void finished(const CSyncReport &report, bool discoverOnly);
    bool openStore();

    QString m_dbPath;
    QSettings m_settings;
    std::unique_ptr<CEvtManage> m_store;
    CSyncScheduler *m_scheduler;
    CCalDavSync *m_job = nullptr;
    bool m_jobScheduled = false; // the running job is the scheduler's
    bool m_scheduledWaiting = false;
    bool m_lastWasDiscovery = false;
    QPointer<QObject> m_eventManager;
    bool m_telling = false;
    QStringList m_calendars;
    QStringList m_calendarNames;
    QVariantMap m_status;
};

#endif
