// The demo host as a user starts it: a separate process that loads the
// built plug-in at run time.

#include <QtTest>

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <vector>

#include <sqlite3.h>

namespace {

// What one host process left behind. The tests read all three fields together: a wrong code fails
// the check and err supplies the text shown with that failure.
struct Run
{
    // Stays -1 when the process crashes or is killed for running too long. The tests expect 0, 1,
    // 2 or 5, so -1 cannot pass for an expected result.
    int exitCode = -1;
    QString out;
    QString err;
};

// Only a host that hangs goes past this; a loaded machine's sanitized host
// takes a good part of it.
constexpr int kProcessBoundMs = 300000;

// Starts one host and blocks until it ends. Arguments go over as a list without a shell, so paths
// with spaces need no quoting. The caller gets a Run in every case and must check exitCode itself.
Run runHost(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(REMINDER_HOST_EXE), args);
    Run r;
    // waitForFinished also returns false when the program could not be started, so that case too
    // comes back as "did not finish" with code -1, and without the process's own output.
    if (!p.waitForFinished(kProcessBoundMs)) {
        p.kill();
        // The second wait lets the killed process really end before p is destroyed; destroying a
        // QProcess that still runs would warn and block there instead.
        p.waitForFinished();
        r.err = QStringLiteral("did not finish");
        return r;
    }
    // exitCode() means something only after a normal exit, so a crash is mapped to -1 instead of
    // whatever number the process left.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Several hosts at once, at most a few at a time: each is a process of its
// own, so the pictures cannot depend on each other, and a sanitized host
// spends most of its time on its own start.
QList<Run> runHosts(const QList<QStringList> &argLists, const QList<QProcessEnvironment> &envs)
{
    // Half the machine's threads, held between 2 and 8: 12 threads give 6 hosts at once, 2 threads
    // give 2 rather than 1, and 64 threads give 8.
    const int atOnce = qBound(2, QThread::idealThreadCount() / 2, 8);
    // Results come back in the order of argLists, which callers rely on to find a run by its
    // index. envs is read at the same index, so it needs at least as many entries as argLists.
    QList<Run> runs;
    // Batches are cut by index: 44 argument lists at 6 at once start batches at 0, 6, 12 and so on
    // to 42, and the last one holds just two.
    for (int first = 0; first < argLists.size(); first += atOnce) {
        // QProcess cannot be copied or moved, so the vector holds pointers. The whole batch is
        // destroyed before the next one starts.
        std::vector<std::unique_ptr<QProcess>> batch;
        for (int i = first; i < qMin(first + atOnce, argLists.size()); ++i) {
            batch.emplace_back(new QProcess);
            batch.back()->setProcessEnvironment(envs.at(i));
            batch.back()->start(QStringLiteral(REMINDER_HOST_EXE), argLists.at(i));
        }
        // Waiting in start order does not slow the others, which keep running meanwhile. The time
        // bound starts anew for each wait, and the next batch begins when the slowest host of this
        // one has ended.
        for (const auto &p : batch) {
            Run r;
            if (!p->waitForFinished(kProcessBoundMs)) {
                p->kill();
                p->waitForFinished();
                r.err = QStringLiteral("did not finish");
            } else {
                r.exitCode = p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
            }
            // Appending keeps "did not finish" in front of what a killed host had already written;
            // runHost returns in that case without reading the output.
            r.out += QString::fromUtf8(p->readAllStandardOutput());
            r.err += QString::fromUtf8(p->readAllStandardError());
            runs << r;
        }
    }
    return runs;
}

// Counts the distinct colours on a grid of every third pixel both ways: 267 by 160 samples for an
// 800 by 480 picture. A null image has no pixels and gives 0, so a picture that failed to load
// cannot pass a minimum.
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
    // The grid is taken from a, so b must be at least as large; the tests check picture sizes or
    // use pictures of the same host. Colours must match exactly, so one step in one channel
    // already counts as a difference.
    int differ = 0, all = 0;
    for (int y = 0; y < a.height(); y += 4)
        for (int x = 0; x < a.width(); x += 4, ++all)
            differ += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    // For 800 by 480 the grid has 200 by 120 = 24,000 samples, so a share of 0.001 is 24 samples
    // and 0.01 is 240. An image without pixels gives 0 instead of a division by zero.
    return all ? double(differ) / all : 0;
}

} // namespace

// QtTest runs the private slots in the order they are declared, and calls a slot named with _data
// first to fill the rows of the slot it belongs to. m_dir lives for the whole run, so files
// written by one test are still there for the next and their names must not clash.
class TestHost : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Builds a fresh environment for each call, so a test can change its copy freely. Whatever is
    // not set or removed here, such as the locale and the logging rules, is inherited from whoever
    // runs the tests; tests that depend on those set them themselves.
    QProcessEnvironment baseEnv() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Keeps the hosts away from the real user's events. A test of the default database place
        // has to remove this variable again.
        env.insert("REMINDER_DB_PATH", m_dir.filePath("reminder.db"));
        env.insert("XDG_RUNTIME_DIR", m_dir.path());
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("config"));
        // A library or clock start set in the developer's shell would otherwise load another
        // plug-in or move the day the pictures show.
        env.remove("REMINDER_LIBRARY");
        env.remove("REMINDER_NOW");
        return env;
    }

private slots:
    // When initTestCase fails, QtTest skips the other tests, so they can use m_dir without
    // checking it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void screenshotShowsTheMonthPage()
    {
        const QString file = m_dir.filePath("month.png");
        // The fixed day makes the picture independent of the day on which the test runs.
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
        // The plain month page opens its store even for a screenshot, so the database file must
        // now exist where REMINDER_DB_PATH pointed.
        QVERIFY(QFile::exists(m_dir.filePath("reminder.db")));
    }

    // Every state the screenshot can show is drawn, in Chinese and in
    // English, and drawn differently from the plain month page, from each
    // other and from itself in the other language; the sample events stay
    // out of the user's store.
    void screenshotOfEachPageState()
    {
        // "month" has to stay first: the rerun at the end of this test compares its picture with
        // shots.first().
        const QStringList states = {"month",        "month-events", "year-picker",  "event-pickers",
                                    "event-lunar",  "event-series", "event-delete", "alerts",
                                    "event-lunar-picker", "event-repeat-end", "event-repeat-form", "event-repeat-month", "ics-report",
                                    "alert-single", "keyboard",     "missed-banner", "missed-list",
                                    "ics-import",   "event-all-day", "sync-settings", "sync-status", "sync-error"};
        // A folder of its own, so that a database found here at the end can only come from the
        // hosts of this test.
        QTemporaryDir store;
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_DB_PATH", store.filePath("user.db"));
        const QStringList languages = {QStringLiteral("zh_CN"), QStringLiteral("en")};
        // Each its own user's store, as the hosts run side by side.
        QList<QStringList> argLists;
        QList<QProcessEnvironment> envs;
        for (const QString &state : states)
            for (const QString &language : languages) {
                // States run in the outer loop and languages in the inner one, which fixes each
                // run's index as state index times 2 plus language index. The checks below compute
                // the same index.
                argLists << QStringList({"--screenshot", m_dir.filePath(state + "-" + language + ".png"), "--date",
                                         "2024-03-15", "--state", state, "--lang", language});
                envs << env;
                // Changes just the copy appended above; env stays as it was for the next round.
                envs.last().insert("REMINDER_DB_PATH", store.filePath("user-" + state + "-" + language + ".db"));
            }
        const QList<Run> runs = runHosts(argLists, envs);
        QList<QImage> shots;
        for (int s = 0; s < states.size(); ++s) {
            const QString &state = states.at(s);
            // Holds the state's Chinese picture until the English one is compared with it, so
            // zh_CN must come before en in languages. In the other order the comparison would be
            // made with a null image.
            QImage chinese;
            for (int l = 0; l < languages.size(); ++l) {
                const QString &language = languages.at(l);
                const QString file = m_dir.filePath(state + "-" + language + ".png");
                // For the fourth state, event-pickers, in English this is 3 * 2 + 1 = 7, the
                // eighth run started.
                const Run &r = runs.at(s * languages.size() + l);
                QVERIFY2(r.exitCode == 0, qPrintable(state + ": " + r.err));
                QVERIFY2(r.out.contains(state + " of 2024-03-15 written to " + file), qPrintable(r.out));
                // Whatever the host says comes in whole lines of its own
                // (libpinyin once ran its words into the next one).
                QVERIFY2(r.err.isEmpty() || r.err.endsWith(QLatin1Char('\n')), qPrintable(state + ": " + r.err));
                // indexOf gives -1 for a line without the prefix and 0 for a line that starts with
                // it; both pass. A larger value means other text ran into the host's message.
                for (const QString &line : r.err.split(QLatin1Char('\n')))
                    QVERIFY2(line.indexOf(QLatin1String("reminder-host: ")) <= 0, qPrintable(state + ": " + line));
                const QImage image(file);
                QCOMPARE(image.size(), QSize(800, 480));
                QVERIFY2(coloursIn(image) > 20, qPrintable(state));
                if (language == QLatin1String("en")) {
                    // More than 48 of the 24,000 samples must differ between the languages,
                    // against more than 240 between two states below.
                    QVERIFY2(difference(chinese, image) > 0.002, qPrintable(state + " in English = in Chinese"));
                    // Leaves the English picture out of shots, which keeps one Chinese picture per
                    // state there, at the state's own index.
                    continue;
                }
                chinese = image;
                // Compares with every earlier state, so each pair is checked once: 231 pairs for
                // 22 states. Index i names the same state in shots and in states.
                for (int i = 0; i < shots.size(); ++i)
                    QVERIFY2(difference(shots.at(i), image) > 0.01, qPrintable(states.at(i) + " = " + state));
                shots << image;
            }
        }
        // Only the plain month page opened the user's store, and it is empty.
        for (const QString &state : states)
            for (const QString &language : languages)
                QVERIFY2(QFile::exists(store.filePath("user-" + state + "-" + language + ".db")) == (state == "month"),
                         qPrintable(state + " " + language));
        // Starts once more on the database the first month run created, so opening an existing
        // store must give the same page as creating one.
        env.insert("REMINDER_DB_PATH", store.filePath("user-month-zh_CN.db"));
        const Run again = runHost({"--screenshot", m_dir.filePath("again.png"), "--date", "2024-03-15", "--lang", "zh_CN"},
                                  env);
        QVERIFY2(again.exitCode == 0, qPrintable(again.err));
        // Allows fewer than 24 differing samples, not strict equality.
        QVERIFY(difference(QImage(m_dir.filePath("again.png")), shots.first()) < 0.001);
    }

    // The language follows the locale unless the month page's switch chose one.
    void languageOfTheLocaleOrTheSwitch()
    {
        // An empty settings folder of its own, so no language is remembered from elsewhere when
        // the first four hosts run.
        QTemporaryDir config;
        QProcessEnvironment env = baseEnv();
        env.insert("XDG_CONFIG_HOME", config.path());
        const QString chinese = m_dir.filePath("locale-zh.png"), english = m_dir.filePath("locale-en.png");
        // Side by side, each with a store of its own.
        QList<QProcessEnvironment> envs;
        // The entries pair by position with the argument lists below. The first host gets --lang
        // zh_CN under an English locale, so its picture also depends on the option outweighing the
        // locale.
        for (const char *locale : {"C.UTF-8", "C.UTF-8", "zh_CN.UTF-8", "C.UTF-8"}) {
            envs << env;
            // LC_ALL outranks LANG and the other locale variables, so an inherited one cannot
            // decide the language instead.
            envs.last().insert("LC_ALL", locale);
            envs.last().insert("LANG", locale);
            // envs.size() already counts the entry just appended, so the files are locale-1.db to
            // locale-4.db.
            envs.last().insert("REMINDER_DB_PATH", m_dir.filePath(QStringLiteral("locale-%1.db").arg(envs.size())));
        }
        const QList<Run> runs =
            runHosts({{"--screenshot", m_dir.filePath("lang-zh.png"), "--date", "2024-03-15", "--lang", "zh_CN"},
                      {"--screenshot", m_dir.filePath("lang-en.png"), "--date", "2024-03-15", "--lang", "en"},
                      {"--screenshot", chinese, "--date", "2024-03-15"},
                      {"--screenshot", english, "--date", "2024-03-15"}},
                     envs);
        for (const Run &r : runs)
            QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // The pictures made with --lang serve as the reference: the ones that had just the locale
        // to go by must match them.
        QVERIFY(difference(QImage(chinese), QImage(m_dir.filePath("lang-zh.png"))) < 0.001);
        QVERIFY(difference(QImage(english), QImage(m_dir.filePath("lang-en.png"))) < 0.001);
        // This locale gave the English page above, so a Chinese page from the next run can only
        // come from the settings file.
        env.insert("LC_ALL", "C.UTF-8");
        env.insert("LANG", "C.UTF-8");
        // The switch's choice, as the pages remember it, outweighs the locale.
        QDir().mkpath(config.filePath("reminderCtrl"));
        // The file lies where the host looks under XDG_CONFIG_HOME. Its folder had to be made
        // first, as QFile creates no folders.
        QFile settings(config.filePath("reminderCtrl/reminderCtrl.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[language]\nchosen=zh_CN\n");
        // Closing writes the buffered text out; the host could otherwise read an empty file.
        settings.close();
        // Writes over the earlier English picture. Were the file left unwritten, the old English
        // page would still be there and fail the comparison with the Chinese one.
        const Run chosen = runHost({"--screenshot", english, "--date", "2024-03-15"}, env);
        QVERIFY2(chosen.exitCode == 0, qPrintable(chosen.err));
        QVERIFY(difference(QImage(english), QImage(m_dir.filePath("lang-zh.png"))) < 0.001);
    }

    // REMINDER_NOW alone sets the host's day as well as the library's.
    void theDayOfTheLibraryClock()
    {
        QProcessEnvironment env = baseEnv();
        // One hour before midnight: a moment shifted forward by an hour or more would show up as
        // 2030-06-02 in the message checked below.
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
        // baseEnv() set this variable, and while it is set the default place is not used.
        env.remove("REMINDER_DB_PATH");
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        const Run r = runHost({"--screenshot", home.filePath("shot.png")}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        // Nothing created the data folder beforehand, so the host must also make the folders on
        // the way to its database.
        QVERIFY(QFile::exists(home.filePath("data/reminderCtrl/reminder.db")));
    }

    // Rows for starts that must fail. The exit code tells the kind: 2 when the library cannot be
    // used, 1 when an argument is wrong. Values in a row must follow the order and types of the
    // columns.
    void failsCleanly_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("libraryEnv");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        // No host in these rows may write this file. refusesWhatItCannotRun does leave a picture
        // under the same name, so it has to stay declared after the tests that expect the file to
        // be absent.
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
        // The path comes from REMINDER_LIBRARY here, without --library, and the message must name
        // that path.
        QTest::newRow("library named by the environment not there")
            << QStringList({"--screenshot", shot}) << "/nonexistent/libother.so"
            << 2 << "cannot load /nonexistent/libother.so";
        // This file exists, so the failure comes at a later step than in the rows above: looking
        // up the function.
        QTest::newRow("library without the entry point")
            << QStringList({"--library", REMINDER_PLATFORM_LIBRARY, "--screenshot", shot}) << QString()
            << 2 << "has no function CreateAppControl";
        // 2024 is a leap year, but February still ends on the 29th, so the text has the right form
        // and yet names no day.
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
        // An empty value means the variable stays unset, as baseEnv() left it.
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
        // The same code as for a wrong argument; the message repeats the value it was given.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("REMINDER_NOW wants a moment as yyyy-MM-ddThh:mm[:ss], not \"garbage\""),
                 qPrintable(r.err));
        QVERIFY(!QFile::exists(m_dir.filePath("never.png")));
    }

    // What the host cannot run with ends it with its code and a reason,
    // before any page of events shows: a start moment the pages cannot show, and an
    // event database that does not open (an empty month would say that
    // every event is gone).
    void refusesWhatItCannotRun_data()
    {
        QTest::addColumn<QString>("variable");
        QTest::addColumn<QString>("value");
        // True makes the test hold an exclusive lock on the file named by value while the host
        // runs, so value must then be a database path.
        QTest::addColumn<bool>("lockIt");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("moment after the calendar") << "REMINDER_NOW" << "2100-01-01T09:00" << false << 1
                                                   << "REMINDER_NOW wants a moment from 2015-01-01 to 2077-12-31";
        // The last second before the first day allowed, which checks the lower edge exactly.
        QTest::newRow("moment before the calendar") << "REMINDER_NOW" << "2014-12-31T23:59:59" << false << 1
                                                    << "REMINDER_NOW wants a moment from 2015-01-01 to 2077-12-31";
        const QString prefix = QStringLiteral("cannot open the event database ");
        // Nothing creates the folder "gone", and SQLite makes a missing file but not a missing
        // folder.
        QTest::newRow("folder not there") << "REMINDER_DB_PATH" << m_dir.filePath("gone/reminder.db") << false << 5
                                          << prefix + m_dir.filePath("gone/reminder.db");
        QTest::newRow("not a database") << "REMINDER_DB_PATH" << m_dir.filePath("text.db") << false << 5
                                        << prefix + m_dir.filePath("text.db");
        QTest::newRow("a folder") << "REMINDER_DB_PATH" << m_dir.filePath("folder.db") << false << 5
                                  << prefix + m_dir.filePath("folder.db");
        QTest::newRow("held by another program") << "REMINDER_DB_PATH" << m_dir.filePath("held.db") << true << 5
                                                 << prefix + m_dir.filePath("held.db");
    }

    void refusesWhatItCannotRun()
    {
        QFETCH(QString, variable);
        QFETCH(QString, value);
        QFETCH(bool, lockIt);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // The text file and the folder are made again for every row, though one row uses each.
        // Repeating this does no harm: opening truncates the file, and mkpath succeeds when the
        // folder exists.
        QFile text(m_dir.filePath("text.db"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        // The content matters: SQLite would take an empty file for a new, empty database, while
        // 4096 bytes without its header are refused.
        text.write(QByteArray(4096, 'x'));
        text.close();
        QVERIFY(QDir(m_dir.path()).mkpath("folder.db"));
        sqlite3 *other = nullptr;
        if (lockIt) {
            QCOMPARE(sqlite3_open(QFile::encodeName(value).constData(), &other), SQLITE_OK);
            // The table is committed on its own before the transaction starts, so the file is a
            // real database. The exclusive transaction then keeps other connections out for as
            // long as this connection stays open.
            QCOMPARE(sqlite3_exec(other, "create table if not exists t (x); begin exclusive;", nullptr, nullptr, nullptr),
                     SQLITE_OK);
        }
        QProcessEnvironment env = baseEnv();
        env.insert(variable, value);
        const QString shot = m_dir.filePath("never.png");
        // Rows share this file name, and a notice left by an earlier row would make the existence
        // check below meaningless.
        QFile::remove(shot);
        const Run r = runHost({"--screenshot", shot, "--lang", "en"}, env);
        // Closes before the first check, because a failing check returns from the function at once
        // and would leave the connection open and the file locked.
        if (other)
            sqlite3_close(other);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // No page of events shows; a database that does not open is also
        // said on the screen, where the person is.
        QCOMPARE(QFile::exists(shot), exitCode == 5);
        if (exitCode == 5) {
            QVERIFY2(r.out.contains("the notice of the event database written to " + shot), qPrintable(r.out));
            const QImage notice(shot);
            QCOMPARE(notice.size(), QSize(800, 480));
            QVERIFY(coloursIn(notice) > 20);
        }
    }

    // The library's debug lines show only when a logging rule asks for them.
    void libraryDebugLinesOnRequest()
    {
        QProcessEnvironment env = baseEnv();
        // A rule inherited from the developer's shell could turn the debug lines on and fail the
        // first half of the test.
        env.remove("QT_LOGGING_RULES");
        const QString file = m_dir.filePath("quiet.png");
        Run r = runHost({"--screenshot", file, "--date", "2024-03-15", "--state", "alerts"}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(!r.err.contains("reminderCtrl: "), qPrintable(r.err));
        // The part before ".debug" is the logging category, the same word that opens the lines
        // looked for.
        env.insert("QT_LOGGING_RULES", "reminderCtrl.debug=true");
        r = runHost({"--screenshot", file, "--date", "2024-03-15", "--state", "alerts"}, env);
        QVERIFY2(r.exitCode == 0, qPrintable(r.err));
        QVERIFY2(r.err.contains("reminderCtrl: CEvtManage::printEvtListForTest()-->>list.at(0):-->>"),
                 qPrintable(r.err));
    }

    // The tools answer --help and bad arguments without opening a database,
    // speak the language of the locale's messages, and name on standard
    // error the database they looked for and how to point them elsewhere.
    void toolsAsRun_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("lcAll"); // empty: LC_ALL unset
        QTest::addColumn<QString>("lang");
        QTest::addColumn<bool>("withDatabase");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");

        const QString dump = QStringLiteral(REMINDER_DUMP_EXE), ics = QStringLiteral(REMINDER_ICS_EXE);
        // Placeholders, because rows are built before toolsAsRun makes its folder for each one. It
        // puts the real paths in afterwards.
        const QString db = QStringLiteral("@DB@");
        QTest::newRow("dump help") << dump << QStringList({"--help"}) << "C.UTF-8" << "" << false << 0
                                   << "Usage: reminder-dump\nLists every event" << "";
        QTest::newRow("dump short help, database named")
            << dump << QStringList({"-h"}) << "C.UTF-8" << "" << false << 0 << "The database: " + db << "";
        QTest::newRow("dump help in Chinese") << dump << QStringList({"--help"}) << "zh_CN.UTF-8" << "" << false << 0
                                              << "用法：reminder-dump" << "";
        // With LC_ALL unset LANG decides, and a Taiwan locale gets the same Chinese text as zh_CN.
        QTest::newRow("dump help, LANG alone") << dump << QStringList({"--help"}) << "" << "zh_TW.UTF-8" << false << 0
                                               << "用法：reminder-dump" << "";
        QTest::newRow("dump unknown argument")
            << dump << QStringList({"--all"}) << "C.UTF-8" << "" << false << 2 << ""
            << "reminder-dump: unknown argument \"--all\"; see reminder-dump --help";
        QTest::newRow("dump without a database")
            << dump << QStringList() << "C" << "" << false << 1 << ""
            << "reminder-dump: no event database at " + db + "; REMINDER_DB_PATH names another database file";
        QTest::newRow("dump without a database, in Chinese")
            << dump << QStringList() << "zh_CN.UTF-8" << "" << false << 1 << ""
            << "reminder-dump：没有事件数据库 " + db + "；用 REMINDER_DB_PATH 指定别的数据库文件";
        // The expected times are those of the single event toolsAsRun imports; change both
        // together.
        QTest::newRow("dump of one event") << dump << QStringList() << "C.UTF-8" << "" << true << 0
                                           << db + ": 1 event\n#1  2024-03-15 09:00 - 2024-03-15 10:00  repeat 0  no alert"
                                           << "";
        QTest::newRow("dump of one event, in Chinese")
            << dump << QStringList() << "zh_CN.UTF-8" << "" << true << 0
            << db + "：1 个事件\n#1  2024-03-15 09:00 - 2024-03-15 10:00  重复 0  不提醒" << "";
        QTest::newRow("ics help") << ics << QStringList({"--help"}) << "" << "C" << false << 0
                                  << "Usage: reminder-ics export [--force] [--lunar dates|rule] FILE | reminder-ics import FILE" << "";
        QTest::newRow("ics help, exit status") << ics << QStringList({"-h"}) << "C.UTF-8" << "" << false << 0
                                               << "Exit status: 0 done, 1 " << "";
        QTest::newRow("ics help in Chinese") << ics << QStringList({"--help"}) << "zh_CN.UTF-8" << "" << false << 0
                                             << "用法：reminder-ics export [--force] [--lunar dates|rule] 文件" << "";
        QTest::newRow("ics bad use") << ics << QStringList({"sync"}) << "C.UTF-8" << "" << false << 2 << ""
                                     << "see reminder-ics --help";
        QTest::newRow("ics export without a database")
            << ics << QStringList({"export", "@DIR@/out.ics"}) << "C.UTF-8" << "" << false << 1 << ""
            << "reminder-ics: no event database at " + db + "; REMINDER_DB_PATH names another database file";
        QTest::newRow("ics export report in English")
            << ics << QStringList({"export", "@DIR@/out.ics"}) << "C.UTF-8" << "" << true << 0
            << "Exported 1 reminder @DIR@/out.ics\nExported:\n  2024-03-15 09:00  Dentist\n" << "";
        QTest::newRow("ics export report in Chinese")
            << ics << QStringList({"export", "@DIR@/out.ics"}) << "zh_CN.UTF-8" << "" << true << 0
            << "导出了 1 条提醒 @DIR@/out.ics\n已导出：\n  2024-03-15 09:00  Dentist\n" << "";
        // The database is there, so the failure can only be about the calendar file, which the
        // message must name.
        QTest::newRow("ics import of a file that is not there")
            << ics << QStringList({"import", "@DIR@/none.ics"}) << "C.UTF-8" << "" << true << 1 << ""
            << "@DIR@/none.ics";
    }

    void toolsAsRun()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, args);
        QFETCH(QString, lcAll);
        QFETCH(QString, lang);
        QFETCH(bool, withDatabase);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        // A new folder for each row, so no database or exported file carries over from the row
        // before.
        QTemporaryDir dir;
        const QString db = dir.filePath("tool.db");
        // text is taken by value, so replacing works on a copy and the fetched expectation stays
        // unchanged.
        auto fill = [&](QString text) {
            return text.replace(QLatin1String("@DB@"), db).replace(QLatin1String("@DIR@"), dir.path());
        };
        if (withDatabase) {
            // One event at a floating 09:00, the same in every zone, through the other tool.
            QFile ics(dir.filePath("one.ics"));
            QVERIFY(ics.open(QIODevice::WriteOnly));
            ics.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:one\r\n"
                      "SUMMARY:Dentist\r\nDTSTART:20240315T090000\r\n"
                      "DTEND:20240315T100000\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
            ics.close();
            // The import runs in whatever locale the tester has. That does no harm, as just its
            // exit code is checked.
            QProcess import;
            QProcessEnvironment importEnv = baseEnv();
            importEnv.insert("REMINDER_DB_PATH", db);
            import.setProcessEnvironment(importEnv);
            import.start(QStringLiteral(REMINDER_ICS_EXE), {"import", ics.fileName()});
            QVERIFY(import.waitForFinished(kProcessBoundMs));
            QVERIFY2(import.exitCode() == 0, import.readAllStandardError().constData());
        }
        QProcessEnvironment env = baseEnv();
        env.insert("REMINDER_DB_PATH", db);
        // An empty data folder, because the tools mention a demo host's database when they find
        // one, and the user's own could otherwise appear in the error text.
        env.insert("XDG_DATA_HOME", dir.filePath("data"));
        // Removes the inherited variables that choose the language of messages, so that the row's
        // two values alone decide it.
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.remove("LANG");
        if (!lcAll.isEmpty())
            env.insert("LC_ALL", lcAll);
        if (!lang.isEmpty())
            env.insert("LANG", lang);
        QProcess p;
        p.setProcessEnvironment(env);
        // replaceInStrings changes the list it is called on, so it works on a copy of args.
        // Arguments know just @DIR@; @DB@ appears in expected output alone.
        p.start(tool, QStringList(args.begin(), args.end()).replaceInStrings(QStringLiteral("@DIR@"), dir.path()));
        QVERIFY(p.waitForFinished(kProcessBoundMs));
        const QString stdOut = QString::fromUtf8(p.readAllStandardOutput());
        const QString stdErr = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == exitCode, qPrintable(QString::number(p.exitCode()) + ": " + stdOut + stdErr));
        // An empty expectation means the stream must stay silent, not that it goes unchecked. A
        // help text that also wrote a warning would fail.
        if (out.isEmpty())
            QVERIFY2(stdOut.isEmpty(), qPrintable(stdOut));
        else
            QVERIFY2(stdOut.contains(fill(out)), qPrintable(stdOut));
        if (err.isEmpty())
            QVERIFY2(stdErr.isEmpty(), qPrintable(stdErr));
        else
            QVERIFY2(stdErr.contains(fill(err)), qPrintable(stdErr));
        // Holds in both directions: a tool asked for help or given bad arguments must not create a
        // database, and one that used a database must leave it in place.
        QCOMPARE(QFile::exists(db), withDatabase);
    }

    // After the demo host, the tools' default database is not its file:
    // the error names the demo host's one.
    void dumpPointsAtTheDemoHostsDatabase()
    {
        QTemporaryDir home;
        QProcessEnvironment env = baseEnv();
        // Sends the host to its default place under XDG_DATA_HOME, which is set next.
        env.remove("REMINDER_DB_PATH");
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        const Run demoHost = runHost({"--screenshot", home.filePath("shot.png")}, env);
        QVERIFY2(demoHost.exitCode == 0, qPrintable(QString::number(demoHost.exitCode) + ": " + demoHost.err));
        const QString demo = home.filePath("data/reminderCtrl/reminder.db");
        QVERIFY(QFile::exists(demo));

        // Set after the host has run. XDG_DATA_HOME stays the same, so the dump tool misses its
        // own database but can still find the demo host's.
        env.insert("REMINDER_DB_PATH", home.filePath("elsewhere.db"));
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(REMINDER_DUMP_EXE), QStringList());
        QVERIFY(p.waitForFinished(kProcessBoundMs));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        QVERIFY2(p.exitCode() == 1, qPrintable(QString::number(p.exitCode()) + ": " + err));
        QVERIFY2(err.contains("no event database at " + home.filePath("elsewhere.db")), qPrintable(err));
        QVERIFY2(err.contains(", such as the demo host's " + demo), qPrintable(err));
    }
};

// Runs the tests on a QCoreApplication, so this process needs no display; QImage works without
// one. The moc file is included below because a class with Q_OBJECT is declared in this source
// file itself.
QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
