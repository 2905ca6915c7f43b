/*
 * Runs calendar syncs for the host and publishes their outcome as a status map. The page's
 * requests and the scheduler's callback all end in run(), which starts one job at a time, with
 * m_job as the mark that one is under way; finished() then stores the result, emits the signals
 * and answers the scheduler. The account lives in the settings, the password in CSyncSecret. Two
 * flags tie jobs to the scheduler: m_jobScheduled for a job it asked for, m_scheduledWaiting for a
 * request that met a running job.
 */
#include "HostSync.h"

#include "CCalDavSync.h"
#include "CClock.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CSyncScheduler.h"
#include "CSyncSecret.h"

#include <QTime>
#include <QUrl>

// Qt 5.15's only notice of the network coming back; its successor came
// with Qt 6.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <QNetworkConfigurationManager>
#pragma GCC diagnostic pop

namespace {

const char kServer[] = "sync/server";
const char kUser[] = "sync/user";
const char kCalendar[] = "sync/calendar";
const char kPin[] = "sync/pin";
const char kPlainHttp[] = "sync/plainHttpFor"; // the address it was confirmed for
const char kLastSync[] = "sync/lastSync";      // the moment of the last good sync, and what it brought
const char kLastAdded[] = "sync/lastAdded";

QString key(const char *k)
{
    return QString::fromLatin1(k);
}

// Failures without a name of their own, such as Store, come out as "other".
QString failureName(CSyncReport::Failure f)
{
    switch (f) {
    case CSyncReport::Auth: return QStringLiteral("auth");
    case CSyncReport::Unreachable: return QStringLiteral("unreachable");
    case CSyncReport::Untrusted: return QStringLiteral("untrusted");
    case CSyncReport::PlainHttp: return QStringLiteral("plain-http");
    case CSyncReport::CalendarGone: return QStringLiteral("calendar-gone");
    case CSyncReport::NoCalendar: return QStringLiteral("no-calendar");
    case CSyncReport::Redirect: return QStringLiteral("redirect");
    case CSyncReport::Usage: return QStringLiteral("address");
    default: return QStringLiteral("other");
    }
}

// "ab:cd:…", as a person compares it with what the server's owner reads out.
QString grouped(const QByteArray &hex)
{
    QStringList pairs;
    // "a1b2c3" becomes "A1:B2:C3"; a last digit without a partner is left out.
    for (int i = 0; i + 1 < hex.size(); i += 2)
        pairs << QString::fromLatin1(hex.mid(i, 2)).toUpper();
    return pairs.join(QLatin1Char(':'));
}

} // namespace

HostSync::HostSync(const QString &databasePath, QObject *parent)
    : QObject(parent)
    , m_dbPath(databasePath)
    , m_scheduler(new CSyncScheduler([this] { scheduled(); }, this))
{
    qRegisterMetaType<CSyncReport>();
    // The status line from the last start on, until this start's first sync.
    const QDateTime last = m_settings.value(key(kLastSync)).toDateTime();
    // The calendar is asked for too: discover() removes it when the account changes but leaves the
    // time of the last sync, which then belongs to another account.
    if (last.isValid() && !calendar().isEmpty()) {
        m_status.insert(QStringLiteral("kind"), QStringLiteral("synced"));
        m_status.insert(QStringLiteral("when"), last.date() == CClock::today()
                                                    ? last.time().toString(QStringLiteral("HH:mm"))
                                                    : last.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        m_status.insert(QStringLiteral("added"), m_settings.value(key(kLastAdded)).toInt());
    } else {
        m_status.insert(QStringLiteral("kind"), QStringLiteral("never"));
    }
}

HostSync::~HostSync()
{
    // The job has no parent, so it is deleted here, and before the members go, since it works on
    // the connection of m_store.
    delete m_job;
}

void HostSync::attach(QObject *eventManager)
{
    m_eventManager = eventManager;
    // Connected by name, since the manager is known here only as a QObject.
    if (eventManager)
        connect(eventManager, SIGNAL(evtDBChanged()), this, SLOT(localChange()));
}

void HostSync::start()
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    auto *network = new QNetworkConfigurationManager(this);
    connect(network, &QNetworkConfigurationManager::onlineStateChanged, this, [this](bool online) {
        if (online)
            networkBack();
    });
#pragma GCC diagnostic pop
    m_scheduler->started();
}

QString HostSync::server() const { return m_settings.value(key(kServer)).toString(); }
QString HostSync::user() const { return m_settings.value(key(kUser)).toString(); }
QString HostSync::calendar() const { return m_settings.value(key(kCalendar)).toString(); }

bool HostSync::hasPassword() const
{
    bool found = false;
    // Only the found flag is wanted; the password itself is dropped.
    CSyncSecret::load(m_dbPath, &found);
    return found;
}

bool HostSync::configured() const
{
    return !server().isEmpty() && !user().isEmpty() && !calendar().isEmpty() && hasPassword();
}

void HostSync::discover(const QString &server, const QString &user, const QString &password)
{
    if (m_job)
        return;
    const QString address = server.trimmed();
    // The chosen calendar and the pinned certificate belong to the old account and go with it. The
    // plain HTTP consent can stay, as it holds the address it was given for.
    if (address != this->server() || user.trimmed() != this->user()) {
        m_settings.setValue(key(kServer), address);
        m_settings.setValue(key(kUser), user.trimmed());
        m_settings.remove(key(kCalendar));
        m_settings.remove(key(kPin));
    }
    // An empty password keeps the stored one, so a search can be repeated without typing it again.
    if (!password.isEmpty())
        CSyncSecret::store(m_dbPath, password);
    emit accountChanged();
    run(true);
}

void HostSync::chooseCalendar(const QString &href)
{
    // Only a calendar from the last successful search is taken, so the list must have been filled
    // by discover() in this run of the program.
    if (m_job || !m_calendars.contains(href))
        return;
    m_settings.setValue(key(kCalendar), href);
    emit accountChanged();
    run(false);
}

void HostSync::syncNow()
{
    if (m_job)
        return;
    // Without a chosen calendar there is nothing to sync, so the calendars are looked up instead.
    if (calendar().isEmpty())
        run(true);
    else
        run(false);
}

void HostSync::trustCertificate()
{
    // Only a failed status carries this entry, so after a successful run there is nothing to trust
    // and the call does nothing.
    const QByteArray pin = m_status.value(QStringLiteral("fingerprintHex")).toByteArray();
    if (pin.isEmpty() || m_job)
        return;
    m_settings.setValue(key(kPin), pin);
    // Repeats the kind of run that was turned down; with no calendar chosen only a search is
    // possible.
    run(m_lastWasDiscovery || calendar().isEmpty());
}

void HostSync::allowPlainHttp()
{
    if (m_job)
        return;
    // Stores the address rather than a yes, so the consent lapses by itself once the server is
    // changed.
    m_settings.setValue(key(kPlainHttp), server());
    run(m_lastWasDiscovery || calendar().isEmpty());
}

bool HostSync::removePassword()
{
    const bool ok = CSyncSecret::remove(m_dbPath);
    emit accountChanged();
    return ok;
}

QString HostSync::calendarName(const QString &href) const
{
    // The two lists run in parallel. Without a usable name the last part of the path serves:
    // "/dav/My%20Plans/" gives "My Plans".
    const int i = m_calendars.indexOf(href);
    if (i >= 0 && i < m_calendarNames.size() && !m_calendarNames.at(i).trimmed().isEmpty())
        return m_calendarNames.at(i).trimmed().left(60);
    const QStringList parts = href.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return parts.isEmpty() ? href : QUrl::fromPercentEncoding(parts.last().toUtf8());
}

void HostSync::networkBack()
{
    m_scheduler->networkBack();
}

int HostSync::nextSyncInMs() const
{
    return m_scheduler->scheduledMs();
}

void HostSync::localChange()
{
    // The changes a sync made itself are the server's already.
    if (!m_telling && configured())
        m_scheduler->localChange();
}

bool HostSync::openStore()
{
    // Opened at the first run and kept for later ones. After a failure the pointer is reset, so
    // the next run tries again from the start.
    if (!m_store) {
        m_store = std::make_unique<CEvtManage>();
        if (!m_store->creatEvtTableIfNoHave()) {
            m_store.reset();
            return false;
        }
    }
    return true;
}

void HostSync::scheduled()
{
    if (!configured()) {
        // Nothing to sync with yet: the next reason comes in its time.
        m_scheduler->finished(CSyncReport());
        return;
    }
    // A job the person started is still running. The request is only noted, and finished() answers
    // it when that job ends.
    if (m_job) {
        m_scheduledWaiting = true;
        return;
    }
    // Set before run(), which calls finished() directly when the store does not open; the
    // scheduler would otherwise get no answer.
    m_jobScheduled = true;
    run(false);
}

void HostSync::run(bool discoverOnly)
{
    if (m_job)
        return;
    CCalDavSync::Account account;
    // Strict parsing makes a malformed address an invalid URL instead of a silently corrected one.
    account.url = QUrl(server(), QUrl::StrictMode);
    account.user = user();
    account.password = CSyncSecret::load(m_dbPath);
    account.calendar = discoverOnly ? QString() : calendar();
    account.discoverOnly = discoverOnly;
    account.pinnedSha256 = m_settings.value(key(kPin)).toByteArray();
    // The test for an empty server is needed because an unset consent also reads as an empty text
    // and would match it.
    account.allowPlainHttp = !server().isEmpty() && m_settings.value(key(kPlainHttp)).toString() == server();
    // Reported through finished() like any other failure, though no job exists yet; that is why
    // finished() tests m_job.
    if (!openStore()) {
        CSyncReport report;
        report.failure = CSyncReport::Store;
        report.reason = QStringLiteral("the event database cannot be opened");
        finished(report, discoverOnly);
        return;
    }
    m_lastWasDiscovery = discoverOnly;
    m_job = new CCalDavSync(CEvtManageAccess::connection(*m_store), account);
    connect(m_job, &CCalDavSync::finished, this,
            [this, discoverOnly](const CSyncReport &report) { finished(report, discoverOnly); });
    emit busyChanged();
    m_job->start();
}

// Closes every run, with or without a job. The order matters: m_job is cleared and the settings
// and m_status are up to date before the signals that make others read them, and the scheduler is
// answered after that.
void HostSync::finished(const CSyncReport &report, bool discoverOnly)
{
    if (m_job) {
        // Deleted later, because this is usually called from the job's own signal.
        m_job->deleteLater();
        m_job = nullptr;
    }
    // Built apart from m_status, since a failure still reads the previous status. After a sync at
    // 09:10, failures at 09:40 and 10:10 both carry 09:10 as lastSynced, the second taking it from
    // the first.
    QVariantMap status;
    const QString when = CClock::now().time().toString(QStringLiteral("HH:mm"));
    if (report.ok) {
        status.insert(QStringLiteral("kind"), discoverOnly ? QStringLiteral("found") : QStringLiteral("synced"));
        status.insert(QStringLiteral("when"), when);
        status.insert(QStringLiteral("added"), report.addedHere);
        status.insert(QStringLiteral("changed"), report.changedHere);
        status.insert(QStringLiteral("deleted"), report.deletedHere);
        status.insert(QStringLiteral("conflicts"), report.conflicts);
        status.insert(QStringLiteral("left"), report.leftOnServer);
        // A search moves no events, so it must not count as the last good sync.
        if (!discoverOnly) {
            m_settings.setValue(key(kLastSync), CClock::now());
            m_settings.setValue(key(kLastAdded), report.addedHere);
        }
    } else {
        status.insert(QStringLiteral("kind"), QStringLiteral("failed"));
        status.insert(QStringLiteral("when"), when);
        status.insert(QStringLiteral("failure"), failureName(report.failure));
        status.insert(QStringLiteral("fingerprint"), grouped(report.fingerprint));
        status.insert(QStringLiteral("fingerprintHex"), report.fingerprint);
        status.insert(QStringLiteral("redirectTo"), report.redirectTo);
        // The last good sync still tells the person something.
        if (m_status.value(QStringLiteral("kind")) == QLatin1String("synced"))
            status.insert(QStringLiteral("lastSynced"), m_status.value(QStringLiteral("when")));
        else if (m_status.contains(QStringLiteral("lastSynced")))
            status.insert(QStringLiteral("lastSynced"), m_status.value(QStringLiteral("lastSynced")));
    }
    if (discoverOnly && report.ok && (report.calendars != m_calendars || report.calendarNames != m_calendarNames)) {
        m_calendars = report.calendars;
        m_calendarNames = report.calendarNames;
        emit calendarsChanged();
    }
    // Forgetting the calendar makes configured() false, so scheduled syncs pause and the next
    // syncNow() searches for calendars.
    if (!discoverOnly && report.failure == CSyncReport::CalendarGone) {
        m_settings.remove(key(kCalendar));
        emit accountChanged();
    }
    m_status = status;
    emit statusChanged();
    emit busyChanged();

    // Tells the pages only when events here really changed. The call comes back through
    // localChange(), where m_telling keeps it from asking for another sync; this works because the
    // slot runs within the call.
    if (!discoverOnly && report.addedHere + report.changedHere + report.deletedHere > 0 && m_eventManager) {
        m_telling = true;
        QMetaObject::invokeMethod(m_eventManager, "evtDBChanged");
        m_telling = false;
    }
    // The scheduler hears only of jobs it asked for. The flag is cleared first, as it must not
    // carry over to the next job.
    if (m_jobScheduled) {
        m_jobScheduled = false;
        m_scheduler->finished(report);
    }
    // The job that ended was not the one the waiting request asked for, so the request is closed
    // with an empty report and networkBack() gives the scheduler a new reason to sync.
    if (m_scheduledWaiting) {
        m_scheduledWaiting = false;
        m_scheduler->finished(CSyncReport());
        m_scheduler->networkBack();
    }
    emit synced();
}
