// The demo host as a user starts it: a separate process that loads the
// built plug-in at run time.

#include <QtTest>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

namespace {

struct Run
{
    int exitCode = -1;
    QString out;
    QString err;
};

Run runHost(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(REMINDER_HOST_EXE), args);
    Run r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.err = QStringLiteral("did not finish");
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

int coloursIn(const QImage &image)
{
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

// Share of sampled pixels where two images differ.
double difference(const QImage &a, const QImage &b)
{
    int differ = 0, all = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++all)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return all ? double(differ) / all : 0;
}

} // namespace

class TestHost : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QProcessEnvironment baseEnv() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("REMINDER_DB_PATH", m_dir.filePath("reminder.db"));
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        env.remove("REMINDER_LIBRARY");
        env.remove("REMINDER_NOW");
        return env;
    }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void screenshotShowsTheMonthPage()
    {
        const QString file = m_dir.filePath("month.png");
        const Run r = runHost({"--screenshot", file, "--date", "2024-03-15"}, baseEnv());
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains(file), qPrintable(r.out));

        QImage image(file);
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), QSize(800, 480));
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 3)
            for (int x = 0; x < image.width(); x += 3)
                colours.insert(image.pixel(x, y));
        // Text, cells, marks and anti-aliasing: far more than a blank page.
        QVERIFY2(colours.size() > 20, qPrintable(QString::number(colours.size())));
        QVERIFY(QFile::exists(m_dir.filePath("reminder.db")));
    }

    // Every state the screenshot can show is drawn, in Chinese and in
    // English, and drawn differently from the plain month page, from each
    // other and from itself in the other language; the sample events stay
    // out of the user's store.
    void screenshotOfEachPageState()
    {
        const QStringList states = {"month",        "month-events", "year-picker",  "event-pickers",
                                    "event-lunar",  "event-series", "event-delete", "alerts",
                                    "event-lunar-picker", "event-repeat-end", "ics-report",
                                    "alert-single", "keyboard",     "missed-banner", "missed-list",
                                    "event-all-day"};
        QTemporaryDir store;
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_DB_PATH", store.filePath("user.db"));
        QList<QImage> shots;
        for (const QString &state : states) {
            QImage chinese;
            for (const QString &language : {QStringLiteral("zh_CN"), QStringLiteral("en")}) {
                const QString file = m_dir.filePath(state + "-" + language + ".png");
                const Run r = runHost({"--screenshot", file, "--date", "2024-03-15", "--state", state, "--lang", language},
                                      env);
                QVERIFY2(r.exitCode == 0, qPrintable(state + ": " + r.err));
                QVERIFY2(r.out.contains(state + " of 2024-03-15 written to " + file), qPrintable(r.out));
                const QImage image(file);
                QCOMPARE(image.size(), QSize(800, 480));
                QVERIFY2(coloursIn(image) > 20, qPrintable(state));
                if (language == QLatin1String("en")) {
                    QVERIFY2(difference(chinese, image) > 0.002, qPrintable(state + " in English = in Chinese"));
                    continue;
                }
                chinese = image;
                for (int i = 0; i < shots.size(); ++i)
                    QVERIFY2(difference(shots.at(i), image) > 0.01, qPrintable(states.at(i) + " = " + state));
                shots << image;
            }
        }
        // Only the plain month page opened the user's store, and it is empty.
        QVERIFY(QFile::exists(store.filePath("user.db")));
        const Run again = runHost({"--screenshot", m_dir.filePath("again.png"), "--date", "2024-03-15", "--lang", "zh_CN"},
                                  env);
        QCOMPARE(again.exitCode, 0);
        QVERIFY(difference(QImage(m_dir.filePath("again.png")), shots.first()) < 0.001);
    }

    // The language follows the locale unless the month page's switch chose one.
    void languageOfTheLocaleOrTheSwitch()
    {
        QTemporaryDir config;
        QProcessEnvironment env = baseEnv();
        env.insert("XDG_CONFIG_HOME", config.path());
        const QString chinese = m_dir.filePath("locale-zh.png"), english = m_dir.filePath("locale-en.png");
        QVERIFY(runHost({"--screenshot", m_dir.filePath("lang-zh.png"), "--date", "2024-03-15", "--lang", "zh_CN"}, env)
                    .exitCode == 0);
        QVERIFY(runHost({"--screenshot", m_dir.filePath("lang-en.png"), "--date", "2024-03-15", "--lang", "en"}, env)
                    .exitCode == 0);
        env.insert("LC_ALL", "zh_CN.UTF-8");
        env.insert("LANG", "zh_CN.UTF-8");
        QVERIFY(runHost({"--screenshot", chinese, "--date", "2024-03-15"}, env).exitCode == 0);
        QVERIFY(difference(QImage(chinese), QImage(m_dir.filePath("lang-zh.png"))) < 0.001);
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        QVERIFY(runHost({"--screenshot", english, "--date", "2024-03-15"}, env).exitCode == 0);
        QVERIFY(difference(QImage(english), QImage(m_dir.filePath("lang-en.png"))) < 0.001);
        // The switch's choice, as the pages remember it, outweighs the locale.
        QDir().mkpath(config.filePath("reminderCtrl"));
        QFile settings(config.filePath("reminderCtrl/reminderCtrl.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[language]\nchosen=zh_CN\n");
        settings.close();
        QVERIFY(runHost({"--screenshot", english, "--date", "2024-03-15"}, env).exitCode == 0);
        QVERIFY(difference(QImage(english), QImage(m_dir.filePath("lang-zh.png"))) < 0.001);
    }

    // REMINDER_NOW alone sets the host's day as well as the library's.
    void theDayOfTheLibraryClock()
    {
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_NOW", "2030-06-01T23:00:00");
        const QString file = m_dir.filePath("now.png");
        Run r = runHost({"--screenshot", file}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.out.contains("month of 2030-06-01"), qPrintable(r.out));
        // --date moves the day and keeps the time of day.
        r = runHost({"--screenshot", file, "--date", "2031-01-02"}, env);
        QVERIFY2(r.out.contains("month of 2031-01-02"), qPrintable(r.out));
    }

    void databaseDefaultsToTheUsersDataFolder()
    {
        QTemporaryDir home;
        QProcessEnvironment env = baseEnv();
        env.remove("REMINDER_DB_PATH");
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        const Run r = runHost({"--screenshot", home.filePath("shot.png")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY(QFile::exists(home.filePath("data/reminderCtrl/reminder.db")));
    }

    void failsCleanly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("libraryEnv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        const QString shot = m_dir.filePath("never.png");
        QTest::newRow("library not there")
            << QStringList({"--library", "/nonexistent/libreminderCtrl.so", "--screenshot", shot}) << QString()
            << 2 << "cannot load /nonexistent/libreminderCtrl.so";
        QTest::newRow("library path without a file name")
            << QStringList({"--library", "/nonexistent", "--screenshot", shot}) << QString()
            << 2 << "cannot load /nonexistent: no such file";
        QTest::newRow("library path of a folder")
            << QStringList({"--library", m_dir.path(), "--screenshot", shot}) << QString()
            << 2 << "it is a folder, not a library";
        QTest::newRow("library named by the environment not there")
            << QStringList({"--screenshot", shot}) << "/nonexistent/libother.so"
            << 2 << "cannot load /nonexistent/libother.so";
        QTest::newRow("library without the entry point")
            << QStringList({"--library", REMINDER_PLATFORM_LIBRARY, "--screenshot", shot}) << QString()
            << 2 << "has no function CreateAppControl";
        QTest::newRow("no such day") << QStringList({"--date", "2024-02-30", "--screenshot", shot})
                                     << QString() << 1 << "--date wants a day";
        QTest::newRow("day outside the calendar")
            << QStringList({"--date", "2080-01-01", "--screenshot", shot}) << QString() << 1
            << "--date wants a day";
        QTest::newRow("screenshot without a file") << QStringList({"--screenshot"}) << QString() << 1
                                                   << "Missing value after '--screenshot'";
        QTest::newRow("unknown option") << QStringList({"--frobnicate"}) << QString() << 1
                                        << "Unknown option 'frobnicate'";
        QTest::newRow("no such state") << QStringList({"--screenshot", shot, "--state", "calendar"}) << QString()
                                       << 1 << "--state wants one of month, month-events";
        QTest::newRow("no such language") << QStringList({"--screenshot", shot, "--lang", "fr"}) << QString() << 1
                                          << "--lang wants one of zh_CN, en";
        QTest::newRow("state without a screenshot") << QStringList({"--state", "alerts"}) << QString() << 1
                                                    << "--state goes with --screenshot";
    }

    void failsCleanly()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, libraryEnv);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        QProcessEnvironment env = baseEnv();
        if (!libraryEnv.isEmpty())
            env.insert("REMINDER_LIBRARY", libraryEnv);
        const Run r = runHost(args, env);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QVERIFY(!QFile::exists(m_dir.filePath("never.png")));
    }

    // A start moment that does not parse is refused, not ignored.
    void clockStartThatIsNoMoment()
    {
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_NOW", "garbage");
        const Run r = runHost({"--screenshot", m_dir.filePath("never.png")}, env);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("REMINDER_NOW wants a moment as yyyy-MM-ddThh:mm[:ss], not \"garbage\""),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(m_dir.filePath("never.png")));
    }

    // The library's debug lines show only when a logging rule asks for them.
    void libraryDebugLinesOnRequest()
    {
        QProcessEnvironment env = baseEnv();
        env.remove("QT_LOGGING_RULES");
        const QString file = m_dir.filePath("quiet.png");
        Run r = runHost({"--screenshot", file, "--date", "2024-03-15", "--state", "alerts"}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains("reminderCtrl: "), qPrintable(r.err));
        env.insert("QT_LOGGING_RULES", "reminderCtrl.debug=true");
        r = runHost({"--screenshot", file, "--date", "2024-03-15", "--state", "alerts"}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains("reminderCtrl: CEvtManage::printEvtListForTest()-->>list.at(0):-->>"),
                 qPrintable(r.err));
    }

    // reminder-dump answers --help and bad arguments without opening a database.
    void dumpArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("help") << QStringList({"--help"}) << 0 << "Usage: reminder-dump";
        QTest::newRow("short help") << QStringList({"-h"}) << 0 << "Usage: reminder-dump";
        QTest::newRow("unknown") << QStringList({"--all"}) << 2 << "unknown argument \"--all\"";
    }

    void dumpArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QTemporaryDir dir;
        QProcess p;
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_DB_PATH", dir.filePath("dump.db"));
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(REMINDER_DUMP_EXE), args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), exitCode);
        const QString all = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        QVERIFY2(all.contains(output), qPrintable(all));
        QVERIFY(!QFile::exists(dir.filePath("dump.db")));
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
