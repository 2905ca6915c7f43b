// The demo host as a user starts it: a separate process that loads the
// built plug-in at run time.

#include <QtTest>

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
        env.remove("REMINDER_LIBRARY");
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
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
