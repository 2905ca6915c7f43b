#include "CCalDavSync.h"

#include "CDbConnection.h"
#include "CSyncStore.h"

namespace {

CDavClient *clientFor(const CCalDavSync::Account &account, QObject *parent)
{
    CDavClient::Settings s;
    s.user = account.user;
    s.password = account.password;
    s.allowPlainHttp = account.allowPlainHttp;
    s.pinnedSha256 = account.pinnedSha256;
    s.timeoutMs = account.timeoutMs;
    s.maxBytes = account.maxBytes;
    s.confirmedRedirect = account.confirmedRedirect;
    return new CDavClient(s, parent);
}

} // namespace

CCalDavSync::CCalDavSync(CDbConnection &db, const Account &account, QObject *parent)
    : QObject(parent),
      m_db(db),
      m_account(account),
      m_session(db, clientFor(account, this), account.url, [this](const CSyncReport &r) { emit finished(r); }),
      m_discovery(m_session),
      m_pull(m_session),
      m_incoming(m_session),
      m_push(m_session, [this](const QString &href, const CCalDavSession::Next &then) {
          m_pull.reread(href, [this, then] {
              if (m_incoming.apply())
                  then();
          });
      })
{
    qRegisterMetaType<CSyncReport>();
}

int CCalDavSync::backoffSecs(int failures)
{
    if (failures <= 0)
        return 0;
    return qMin(3600, 30 << qMin(failures - 1, 7));
}

void CCalDavSync::start()
{
    if (!m_account.url.isValid() || m_account.url.host().isEmpty()) {
        m_session.fail(CSyncReport::Usage, QStringLiteral("the server address is no URL"));
        return;
    }
    if (m_account.discoverOnly) {
        // Before the person has chosen a calendar, the store stays as it is.
        m_discovery.run([this] { m_session.finishDiscovery(); });
        return;
    }
    if (!CSyncStore::ensure(m_db)) {
        m_session.fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's tables"));
        return;
    }
    auto run = [this] {
        if (!takeCalendar())
            return;
        m_pull.run([this] {
            if (m_incoming.apply())
                m_push.run();
        });
    };
    if (m_account.calendar.isEmpty()) {
        m_discovery.run([this, run] {
            m_account.calendar = m_session.report.calendars.first();
            run();
        });
    } else {
        run();
    }
}

bool CCalDavSync::takeCalendar()
{
    m_session.calendar = m_session.urlOf(m_account.calendar);
    const QString calendar = CCalDavSession::hrefOf(m_session.calendar);
    m_session.report.calendar = calendar;
    const QString was = CSyncStore::state(m_db, QStringLiteral("calendar"));
    // The same path on another server is another calendar too. A store
    // synced before the origin was kept takes its origin as it is.
    const QString origin = m_session.calendar
                               .adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment
                                         | QUrl::RemoveUserInfo)
                               .toString();
    const QString wasOrigin = CSyncStore::state(m_db, QStringLiteral("origin"));
    if (was != calendar || (!wasOrigin.isEmpty() && wasOrigin != origin)) {
        bool ok = m_db.begin();
        ok = ok && m_db.write(QStringLiteral("delete from syncResource;")) == 0
             && m_db.write(QStringLiteral("delete from syncLink;")) == 0
             && m_db.write(QStringLiteral("delete from syncOutbox;")) == 0
             && m_db.write(QStringLiteral("insert into syncOutbox (evtId, op) select id, 'put' from evtListTable;")) == 0
             && CSyncStore::setState(m_db, QStringLiteral("calendar"), calendar)
             && CSyncStore::setState(m_db, QStringLiteral("origin"), origin)
             && CSyncStore::setState(m_db, QStringLiteral("token"), QString())
             && CSyncStore::setState(m_db, QStringLiteral("ctag"), QString());
        if (!ok || !m_db.commit()) {
            m_db.rollback();
            m_session.fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's state"));
            return false;
        }
    } else if (wasOrigin.isEmpty() && !CSyncStore::setState(m_db, QStringLiteral("origin"), origin)) {
        m_session.fail(CSyncReport::Store, QStringLiteral("the store cannot keep the sync's state"));
        return false;
    }
    return true;
}
