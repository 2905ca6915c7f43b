// A person sets up sync on the pages, by taps and the on-screen keyboard,
// against a real Radicale that a phone's calendar client (python3-caldav)
// writes to: after one sync the phone's reminder is on the month page.

#include "CClock.h"
#include "HostKeyboard.h"
#include "HostSync.h"
#include "LogCapture.h"
#include "PageItems.h"
#include "PageLanguage.h"
#include "support/Radicale.h"

#include <CAppControl.h>

#include <QtTest>

#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSettings>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>

extern "C" void CreateAppControl(void *context, QString name, CALLBACK_APP_STATUS callback, void *data);

class TestSyncPage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    std::unique_ptr<Radicale> m_server;
    std::unique_ptr<LogCapture> m_log;
    QQmlApplicationEngine *m_engine = nullptr;
    QQuickWindow *m_window = nullptr;
    HostSync *m_sync = nullptr;

    QQuickItem *item(const QString &name) const { return findIn(m_window->contentItem(), name); }
    QString textOf(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i ? i->property("text").toString() : QStringLiteral("<no %1>").arg(name);
    }
    bool isShown(const QString &name) const
    {
        const QQuickItem *i = item(name);
        return i && i->isVisible();
    }

    bool click(QQuickItem *target)
    {
        if (!target || !target->isVisible() || !target->isEnabled())
            return false;
        m_window->grabWindow();
        const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    bool click(const QString &name) { return click(item(name)); }

    QList<QQuickItem *> shownWith(QQuickItem *root, const char *property, const QVariant &value) const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> todo{root};
        while (root && !todo.isEmpty()) {
            QQuickItem *i = todo.takeFirst();
            if (i->isVisible() && i->property(property) == value)
                found << i;
            todo << i->childItems();
        }
        return found;
    }

    // A finger on the on-screen keyboard's key of a letter a–z.
    bool tapKey(QChar letter)
    {
        const QList<QQuickItem *> keys =
            shownWith(item("inputPanel"), "key", int(Qt::Key_A) + letter.unicode() - 'a');
        if (keys.size() != 1)
            return false;
        static QTouchDevice *screen = QTest::createTouchDevice();
        m_window->grabWindow();
        QQuickItem *key = keys.first();
        const QPoint at = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
        QTest::touchEvent(m_window, screen).press(0, at, m_window);
        QTest::touchEvent(m_window, screen).release(0, at, m_window);
        QCoreApplication::processEvents();
        return true;
    }

    // The keyboard's own key that puts it away, as a person does before a
    // button it covers.
    void hideKeyboard()
    {
        QList<QQuickItem *> todo{item("inputPanel")};
        QQuickItem *hide = nullptr;
        QTRY_VERIFY(qApp->inputMethod()->isVisible());
        while (!hide && !todo.isEmpty() && todo.first()) {
            QQuickItem *i = todo.takeFirst();
            if (i->isVisible() && QString::fromLatin1(i->metaObject()->className()).startsWith(QLatin1String("HideKeyboardKey")))
                hide = i;
            todo << i->childItems();
        }
        QVERIFY(hide);
        static QTouchDevice *screen = QTest::createTouchDevice();
        m_window->grabWindow();
        const QPoint at = hide->mapToScene(QPointF(hide->width() / 2, hide->height() / 2)).toPoint();
        QTest::touchEvent(m_window, screen).press(0, at, m_window);
        QTest::touchEvent(m_window, screen).release(0, at, m_window);
        QCoreApplication::processEvents();
        QTRY_VERIFY(!qApp->inputMethod()->isVisible());
    }

    // Letters by the on-screen keyboard; what its letter layout has no key
    // for (the address's digits and marks) by key presses into the field.
    void enter(const QString &field, const QString &text)
    {
        QVERIFY(click(field));
        QTRY_VERIFY(item(field)->hasActiveFocus());
        QTRY_VERIFY(item("inputPanel") && item("inputPanel")->isVisible());
        for (const QChar c : text) {
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
                // The first time, the keyboard is still being loaded.
                bool tapped = false;
                for (int i = 0; i < 100 && !(tapped = tapKey(c)); ++i)
                    QTest::qWait(50);
                QVERIFY2(tapped, qPrintable(QString(c)));
            } else {
                QTest::keyClick(m_window, c.toLatin1());
                QCoreApplication::processEvents();
            }
        }
    }

    // Every shown calendar button by its text.
    QQuickItem *calendarButton(const QString &name) const
    {
        for (int i = 0; i < 10; ++i)
            if (QQuickItem *b = item(QStringLiteral("syncCalendar%1").arg(i)))
                if (b->property("text").toString().endsWith(name))
                    return b;
        return nullptr;
    }

    QStringList dayTitles() const
    {
        QStringList titles;
        const QQuickItem *list = item("dayEventList");
        for (int i = 0; list && i < list->property("count").toInt(); ++i)
            if (const QQuickItem *row = item(QStringLiteral("dayEvent%1").arg(i)))
                titles << row->property("title").toString();
        return titles;
    }

    // The summaries of every event of a calendar, as the phone's client reads them.
    QStringList serverTitles(Radicale &server, const QString &calendarId)
    {
        bool ok = false;
        const QByteArray seen = server.client(
            QStringLiteral("for e in p.calendar(cal_id='%1').events():\n"
                           "    print(e.icalendar_component.get('summary'))\n")
                .arg(calendarId),
            &ok);
        if (!ok)
            return {QStringLiteral("<the client failed>")};
        QStringList titles = QString::fromUtf8(seen).split('\n', Qt::SkipEmptyParts);
        titles.sort();
        return titles;
    }

    // The sync page shown, with empty account fields.
    void openSyncPage()
    {
        if (!isShown("syncPage"))
            QVERIFY(click("syncButton"));
        QTRY_VERIFY(isShown("syncPage"));
        for (const char *field : {"syncServerField", "syncUserField", "syncPasswordField"})
            item(field)->setProperty("text", QString());
    }

    // The device syncing with this test's family calendar, which holds a
    // reminder from the phone: set up past the pages, for the functions
    // that test what comes after.
    void syncedWithFamily()
    {
        bool ok = false;
        m_server->client(QStringLiteral(
                             "p.calendar(cal_id='family').save_event('BEGIN:VCALENDAR\\r\\nVERSION:2.0\\r\\n"
                             "PRODID:-//phone//EN\\r\\nBEGIN:VEVENT\\r\\nUID:phone-2@example.com\\r\\n"
                             "DTSTAMP:20270314T120000Z\\r\\nDTSTART;TZID=Asia/Shanghai:20270318T170000\\r\\n"
                             "DTEND;TZID=Asia/Shanghai:20270318T180000\\r\\nSUMMARY:Piano lesson\\r\\n"
                             "END:VEVENT\\r\\nEND:VCALENDAR\\r\\n')\n"),
                         &ok);
        QVERIFY(ok);
        m_sync->discover(m_server->url(), m_server->user, m_server->password);
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("failure").toString(), QStringLiteral("plain-http"));
        m_sync->allowPlainHttp();
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("found"));
        m_sync->chooseCalendar(QStringLiteral("/alice/family/"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));
        QCOMPARE(m_sync->calendar(), QStringLiteral("/alice/family/"));
    }

public:
    static void initMain()
    {
        qputenv("QT_QUICK_BACKEND", "software");
        qunsetenv("QT_IM_MODULE");
        HostKeyboard::prepare();
    }

private slots:
    void initTestCase()
    {
        if (!Radicale::available())
            QFAIL("radicale, python3-caldav and apache2-utils are needed (scripts/setup.sh installs them)");
        QVERIFY(m_dir.isValid());
        qputenv("REMINDER_DB_PATH", QFile::encodeName(m_dir.filePath("reminder.db")));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath("config")));
        QCoreApplication::setOrganizationName("reminderCtrl");
        QCoreApplication::setApplicationName("reminderCtrl");
        m_log = std::make_unique<LogCapture>(LogCapture::PassLibraryLines);
        m_log->ignoreWarningsOf("olk.db");
        m_log->ignoreWarningsStartingWith(QStringLiteral("PulseAudioService:"));
        m_log->ignoreWarningsStartingWith(QStringLiteral("QMetaObject::invokeMethod: No such method PinyinInputMethod_QMLTYPE_"));
        CClock::setNow(QDateTime(QDate(2027, 3, 15), QTime(8, 0)));

        m_engine = new QQmlApplicationEngine(this);
        int status = 0;
        CreateAppControl(m_engine->rootContext(), QStringLiteral("reminderCtrl"), onStatus, &status);
        QCOMPARE(status, 1);
        QQmlContext *ctx = m_engine->rootContext();
        QObject *controller = ctx->contextProperty("reminderCtrl").value<QObject *>();
        QObject *store = ctx->contextProperty("mEvtManage").value<QObject *>();
        QVERIFY(controller && store);
        QVERIFY(QMetaObject::invokeMethod(controller, "SetDateAndTime", Q_ARG(int, 2027), Q_ARG(int, 3), Q_ARG(int, 15)));
        auto *language = new PageLanguage(m_engine, this);
        QVERIFY(language->start(QStringLiteral("en")));
        ctx->setContextProperty("pageLanguage", language);
        HostKeyboard::publish(m_engine);
        m_sync = new HostSync(m_dir.filePath("reminder.db"), this);
        ctx->setContextProperty("hostSync", m_sync);

        m_engine->load(QUrl(QStringLiteral("qrc:/pages/main.qml")));
        QCOMPARE(m_engine->rootObjects().size(), 1);
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        QCoreApplication::processEvents();
    }

    // Each function with a server of its own, a device that has never
    // synced, and the pages in English on the month page: the events the
    // device holds stay, and no function counts on them.
    void init()
    {
        QVERIFY(!m_sync->busy());
        auto *language = m_engine->rootContext()->contextProperty("pageLanguage").value<PageLanguage *>();
        QVERIFY(language && language->choose(QStringLiteral("en")));
        QTRY_COMPARE(textOf("syncButton"), QStringLiteral("Sync"));

        m_server = std::make_unique<Radicale>();
        m_server->password = QStringLiteral("kitchenwall");
        QVERIFY(m_server->start());
        bool ok = false;
        m_server->client(QStringLiteral("p.make_calendar(name='Family', cal_id='family')\n"
                                        "p.make_calendar(name='Work', cal_id='work')\n"),
                         &ok);
        QVERIFY(ok);

        QSettings().remove(QStringLiteral("sync"));
        QFile::remove(m_dir.filePath("reminder.sync-password"));
        HostSync *old = m_sync;
        m_sync = new HostSync(m_dir.filePath("reminder.db"), this);
        m_sync->attach(m_engine->rootContext()->contextProperty("mEvtManage").value<QObject *>());
        m_engine->rootContext()->setContextProperty("hostSync", m_sync);
        delete old;
        m_log->clear();
    }

    void cleanup()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        if (isShown("syncPage")) {
            if (qApp->inputMethod()->isVisible())
                hideKeyboard();
            QVERIFY(click("syncCloseButton"));
            QTRY_VERIFY(!isShown("syncPage"));
        }
        m_server.reset();
    }

    void cleanupTestCase()
    {
        delete m_engine;
        m_engine = nullptr;
        m_log.reset();
        m_server.reset();
        CClock::reset();
    }

    // The phone adds a reminder; the person sets up sync on the device by
    // taps: a wrong password first, then plain http confirmed, then the
    // family calendar out of the two the server has. One sync later the
    // reminder is on the month page and the status line counts it.
    void setUpByTapsAndSeeThePhonesReminder()
    {
        bool ok = false;
        m_server->client(QStringLiteral(
                             "p.calendar(cal_id='family').save_event('BEGIN:VCALENDAR\\r\\nVERSION:2.0\\r\\n"
                             "PRODID:-//phone//EN\\r\\nBEGIN:VEVENT\\r\\nUID:phone-1@example.com\\r\\n"
                             "DTSTAMP:20270314T120000Z\\r\\nDTSTART;TZID=Asia/Shanghai:20270316T180000\\r\\n"
                             "DTEND;TZID=Asia/Shanghai:20270316T190000\\r\\nSUMMARY:Swimming class\\r\\n"
                             "END:VEVENT\\r\\nEND:VCALENDAR\\r\\n')\n"),
                         &ok);
        QVERIFY(ok);

        openSyncPage();
        QCOMPARE(textOf("syncStatusText"), QStringLiteral("Not synced yet"));
        QVERIFY(!item("syncNowButton")->isEnabled());

        enter("syncServerField", m_server->url());
        enter("syncUserField", m_server->user);
        enter("syncPasswordField", QStringLiteral("wrongword"));
        hideKeyboard();
        QCOMPARE(textOf("syncServerField"), m_server->url());
        QCOMPARE(textOf("syncUserField"), QStringLiteral("alice"));

        struct Step {
            const char *tap;
            const char *failure; // "" when it succeeds
            const char *shown;   // the failure's text, or the status line
        };
        const Step steps[] = {
            {"syncFindButton", "plain-http", "This address uses plain http: the password and the reminders would "
                                             "cross the network unencrypted."},
            {"syncPlainHttpButton", "auth", "Wrong user name or password. Type the password again, then tap "
                                            "“Find calendars”."},
        };
        for (const Step &step : steps) {
            QVERIFY2(click(step.tap), step.tap);
            QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
            QCOMPARE(m_sync->status().value("failure").toString(), QString::fromUtf8(step.failure));
            QVERIFY(isShown("syncFailure"));
            QCOMPARE(textOf("syncFailureText"), QString::fromUtf8(step.shown));
        }
        // Typed, stored and gone from the page.
        QCOMPARE(textOf("syncPasswordField"), QString());

        enter("syncPasswordField", m_server->password);
        hideKeyboard();
        QVERIFY(click("syncFindButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("found"));
        QCOMPARE(textOf("syncStatusText"), QStringLiteral("2 calendars found: tap one to start syncing"));
        QVERIFY(!isShown("syncFailure"));
        QCOMPARE(textOf("syncPasswordField"), QString());
        // By the names the phone gave them.
        QVERIFY(calendarButton("Work"));
        // Nothing was read or written before the person chose.
        QVERIFY(dayTitles().isEmpty());

        QVERIFY(click(calendarButton("Family")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));
        const QString when = m_sync->status().value("when").toString();
        QCOMPARE(textOf("syncStatusText"), QStringLiteral("Last sync %1 · 1 new reminder").arg(when));
        QCOMPARE(m_sync->calendar(), QStringLiteral("/alice/family/"));
        QVERIFY(calendarButton("Family")->property("text").toString().startsWith(QStringLiteral("✓")));

        // The password: beside the database, the host's user's only.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(m_dir.filePath("reminder.sync-password")).constData(), &st), 0);
        QCOMPARE(int(st.st_mode & 0777), 0600);
        QFile secret(m_dir.filePath("reminder.sync-password"));
        QVERIFY(secret.open(QIODevice::ReadOnly));
        QCOMPARE(secret.readAll().trimmed(), m_server->password.toUtf8());

        QVERIFY(click("syncCloseButton"));
        QTRY_VERIFY(!isShown("syncPage"));
        // The month's marks were read again after the sync, before any tap.
        QTRY_COMPARE(item("monthPage")->property("dayCounts").toMap().value("2027-03-16").toInt(), 1);
        QQuickItem *grid = item("monthGrid");
        QVERIFY(grid);
        QQuickItem *cell = nullptr;
        for (QQuickItem *c : grid->childItems())
            if (c->property("isoDate").toString() == QLatin1String("2027-03-16"))
                cell = c;
        QVERIFY(click(cell));
        QTRY_COMPARE(dayTitles(), QStringList({QStringLiteral("Swimming class")}));

        // A second sync with nothing new says so.
        QVERIFY(click("syncButton"));
        QVERIFY(click("syncNowButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(textOf("syncStatusText"),
                 QStringLiteral("Last sync %1 · no new reminders").arg(m_sync->status().value("when").toString()));
        // After a restart the line tells the last sync until the next one.
        HostSync restarted(m_dir.filePath("reminder.db"));
        QCOMPARE(restarted.status().value("kind").toString(), QStringLiteral("synced"));
        QCOMPARE(restarted.status().value("when").toString(), m_sync->status().value("when").toString());
        QCOMPARE(restarted.status().value("added").toInt(), 0);
        QCOMPARE(restarted.calendar(), QStringLiteral("/alice/family/"));
        QVERIFY2(m_log->warnings().isEmpty(), qPrintable(m_log->warnings().join('\n')));
    }

    // A reminder added on the device waits for the batch (10 s), and goes
    // up at once when the network comes back; the phone then reads it.
    void localChangeGoesUp()
    {
        syncedWithFamily();
        if (QTest::currentTestFailed())
            return;
        const QStringList before = serverTitles(*m_server, QStringLiteral("family"));
        QCOMPARE(before.count(QStringLiteral("Piano lesson")), 1);
        QVERIFY(m_sync->configured());
        QCOMPARE(m_sync->nextSyncInMs(), -1); // only manual syncs so far
        QQmlExpression add(m_engine->rootContext(), nullptr,
                           QStringLiteral("mNewEvt.saveEvent('2027-03-17 09:00 2027-03-17 09:30 0 0', 15, "
                                          "'Dentist', 'bring the card'); mEvtManage.addEvtInToDB(mNewEvt)"));
        QVERIFY(add.evaluate().toBool());
        QCOMPARE(m_sync->nextSyncInMs(), 10 * 1000);
        // A second change within the wait goes with the first.
        QVERIFY(add.evaluate().toBool());
        QCOMPARE(m_sync->nextSyncInMs(), 10 * 1000);
        m_sync->networkBack();
        QVERIFY(m_sync->busy());
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));
        // The next one is the periodic one.
        QCOMPARE(m_sync->nextSyncInMs(), 15 * 60 * 1000);
        QStringList expected = before + QStringList({"Dentist", "Dentist"});
        expected.sort();
        QCOMPARE(serverTitles(*m_server, QStringLiteral("family")), expected);
    }

    // A server whose certificate the device does not know: its SHA-256
    // fingerprint, as openssl gives it, is shown; trusted once, it is pinned
    // and the next sync asks nothing.
    void untrustedCertificateTrustedOnce()
    {
        // What the device holds, as the plain server's calendar has it after a sync.
        syncedWithFamily();
        if (QTest::currentTestFailed())
            return;
        const QStringList held = serverTitles(*m_server, QStringLiteral("family"));
        QVERIFY(held.contains(QStringLiteral("Piano lesson")));

        Radicale tls;
        tls.tls = true;
        QVERIFY(tls.start());
        bool ok = false;
        tls.client(QStringLiteral("p.make_calendar(name='Family', cal_id='family')\n"), &ok);
        QVERIFY(ok);
        QByteArray hex = tls.fingerprint().toUpper();
        QStringList pairs;
        for (int i = 0; i + 1 < hex.size(); i += 2)
            pairs << QString::fromLatin1(hex.mid(i, 2));
        QCOMPARE(pairs.size(), 32);

        openSyncPage();
        enter("syncServerField", tls.url());
        enter("syncUserField", tls.user);
        enter("syncPasswordField", tls.password);
        hideKeyboard();
        QVERIFY(click("syncFindButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("failure").toString(), QStringLiteral("untrusted"));
        QCOMPARE(textOf("syncFailureText"),
                 QStringLiteral("This device does not trust the server's certificate. Compare its fingerprint with the "
                                "server's owner, and trust it only if they match:"));
        QCOMPARE(textOf("syncFingerprint"), pairs.join(':'));
        // A new address forgets the old calendar: nothing to sync with yet.
        QVERIFY(!item("syncNowButton")->isEnabled());

        QVERIFY(click("syncTrustButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(textOf("syncStatusText"), QStringLiteral("1 calendar found: tap it to start syncing"));
        QVERIFY(click(calendarButton("Family")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));
        // Pinned: the next sync asks nothing.
        QVERIFY(click("syncNowButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));
        QVERIFY(!isShown("syncFailure"));
        // Every event of the device went up to the new calendar.
        QCOMPARE(serverTitles(tls, QStringLiteral("family")), held);
        QVERIFY(click("syncCloseButton"));
    }

    // The family's calendar deleted on the server: the page says so, and
    // the device no longer syncs with it until one is chosen again.
    void calendarGone()
    {
        openSyncPage();
        enter("syncServerField", m_server->url());
        enter("syncUserField", m_server->user);
        enter("syncPasswordField", m_server->password);
        hideKeyboard();
        QVERIFY(click("syncFindButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("failure").toString(), QStringLiteral("plain-http"));
        QVERIFY(click("syncPlainHttpButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QVERIFY(click(calendarButton("Family")));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("kind").toString(), QStringLiteral("synced"));

        bool ok = false;
        m_server->client(QStringLiteral("p.calendar(cal_id='family').delete()\n"), &ok);
        QVERIFY(ok);
        QVERIFY(click("syncNowButton"));
        QTRY_VERIFY_WITH_TIMEOUT(!m_sync->busy(), 60000);
        QCOMPARE(m_sync->status().value("failure").toString(), QStringLiteral("calendar-gone"));
        QCOMPARE(textOf("syncFailureText"), QStringLiteral("The chosen calendar is no longer on the server. Tap “Find "
                                                           "calendars” and choose another."));
        QCOMPARE(m_sync->calendar(), QString());
        QVERIFY(!item("syncNowButton")->isEnabled());
        QVERIFY(click("syncCloseButton"));
    }

    // In Chinese the keyboard types pinyin; an address still takes the
    // letters as they are, with nothing left composing.
    void addressByLettersInChinese()
    {
        auto *language = m_engine->rootContext()->contextProperty("pageLanguage").value<PageLanguage *>();
        QVERIFY(language);
        language->choose(QStringLiteral("zh_CN"));
        QTRY_COMPARE(textOf("syncButton"), QStringLiteral("同步"));
        openSyncPage();
        enter("syncServerField", QStringLiteral("https"));
        QCOMPARE(textOf("syncServerField"), QStringLiteral("https"));
        QCOMPARE(item("syncServerField")->property("preeditText").toString(), QString());
        hideKeyboard();
        QVERIFY(click("syncCloseButton"));
    }
};

QTEST_MAIN(TestSyncPage)
#include "tst_syncpage.moc"
