// reminder-host: a stand-in for the device's host shell. It loads the
// reminder plug-in at run time, hands it the QML context, reports the date
// and shows the reminder pages.

#include "ControlLoader.h"
#include "HostDate.h"
#include "HostKeyboard.h"
#include "HostSpeech.h"
#include "HostSync.h"
#include "PageLanguage.h"
#include "PageStates.h"
#include "SoundDevice.h"
#include "ReminderDomain.h"
#include "WindowShot.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQmlContext>
#include <QQuickStyle>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <ctime>

#include <pthread.h>
#include <sys/resource.h>

namespace {

// What the process returns, so that a calling script can tell the failures apart. NoDatabase is
// returned even after the notice about the store was shown and closed.
enum ExitCode { Ok = 0, BadArguments = 1, NoLibrary = 2, StartFailed = 3, ShotFailed = 4, NoDatabase = 5 };

// The plug-in is asked to publish its controller under this name, and main looks it up again under
// the same one.
const char kControlName[] = "reminderCtrl";

// Filled by onAppStatus() while the plug-in starts. The initial 0 counts as a failure, since main
// accepts only 1, so a plug-in that reports nothing is refused too.
struct HostStatus
{
    int status = 0;
};

// A plain function with a void pointer, as the plug-in's entry point takes it: `data` is the
// HostStatus main passed along with it. A later report overwrites an earlier one.
void onAppStatus(void *data, int status)
{
    if (data)
        static_cast<HostStatus *>(data)->status = status;
}

// Prints the message and hands the code back, so that a caller can write `return fail(...)`. It
// does not end the process itself; the database branch in main relies on that to go on and show
// its notice.
int fail(int code, const QString &message)
{
    std::fprintf(stderr, "reminder-host: %s\n", qPrintable(message));
    return code;
}

// The library reads REMINDER_DB_PATH when the controller opens the store,
// so it must be set before the plug-in is created.
QString prepareDatabasePath()
{
    // A path already in the environment is taken as it stands, and no folder is made for it.
    QString path = qEnvironmentVariable("REMINDER_DB_PATH");
    if (path.isEmpty()) {
        // Not AppDataLocation: that one moves with the organization name,
        // which the pages' settings need.
        const QString dir = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                                .filePath(QCoreApplication::applicationName());
        QDir().mkpath(dir);
        path = QDir(dir).filePath(QStringLiteral("reminder.db"));
        // Written back so that the library opens the very file whose path is returned here and
        // named in the host's messages.
        qputenv("REMINDER_DB_PATH", QFile::encodeName(path));
    }
    return path;
}

// The handler that was in place before hostMessages(); everything but the sound warnings is passed
// on to it.
QtMessageHandler g_qtMessages = nullptr;
// Points at main's SoundDevice while that exists and is null before and after, so hostMessages()
// has to test it.
SoundDevice *g_sound = nullptr;

// Qt Multimedia warns on every sound it cannot send to a sound server; a
// host without one (CI, offscreen) says so once and goes on.
void hostMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("PulseAudioService:"))) {
        static bool said = false;
        if (!said)
            std::fprintf(stderr, "reminder-host: no sound device (%s); alerts are shown without the chime\n",
                         qPrintable(text));
        said = true;
        // Told of each such warning, not just the printed one: the handler is installed before the
        // device exists, so the first warning may find g_sound still null.
        if (g_sound)
            g_sound->noteMissing();
        // Not passed on, or Qt's own handler would print the warning each time.
        return;
    }
    if (g_qtMessages)
        g_qtMessages(type, context, text);
}

// Null when the context has no such property or when it holds something other than a QObject, so
// callers test the result.
QObject *contextObject(QQmlContext *context, const char *name)
{
    return context->contextProperty(QString::fromLatin1(name)).value<QObject *>();
}

} // namespace

// The order matters, because steps read what earlier ones settled: the options first, then the
// environment variables, the application object, the plug-in, the check of the store and last the
// pages. Failures leave by returning an ExitCode, so the locals are still destroyed, in reverse
// order of their declaration.
int main(int argc, char **argv)
{
    // Parsed before the application object exists: headless rendering and
    // the lack of a display have to be settled first.
    QStringList arguments;
    // The program's name stays in as the first entry, because parse() skips that one.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Show this help."));
    const QCommandLineOption libraryOption(
        QStringLiteral("library"),
        QStringLiteral("The plug-in to load (default: REMINDER_LIBRARY, else libreminderCtrl.so "
                       "beside the host or in the build tree)."),
        QStringLiteral("path"));
    const QCommandLineOption dateOption(
        QStringLiteral("date"),
        QStringLiteral("Start the library clock on this day (%1-01-01 to %2-12-31).")
            .arg(ReminderDomain::kFirstYear)
            .arg(ReminderDomain::kLastYear),
        QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the pages headless to a PNG and exit."),
                                        QStringLiteral("file.png"));
    const QCommandLineOption stateOption(
        QStringLiteral("state"),
        QStringLiteral("With --screenshot: what to render, one of %1 (default: month; the others "
                       "show sample events in a scratch store).")
            .arg(PageStates::names().join(QStringLiteral(", "))),
        QStringLiteral("name"));
    const QCommandLineOption langOption(
        QStringLiteral("lang"),
        QStringLiteral("Show the pages in this language, one of %1 (default: the month page's "
                       "choice, else the system locale's).")
            .arg(PageLanguage::languages().join(QStringLiteral(", "))),
        QStringLiteral("language"));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Show the version."));
    const QCommandLineOption speechWavOption(
        QStringLiteral("speech-wav"),
        QStringLiteral("With --screenshot: write what the alert page would say to a WAV file."),
        QStringLiteral("file.wav"));
    const QCommandLineOption speechTextOption(
        QStringLiteral("speech-text"), QStringLiteral("With --screenshot: print what the alert page would say."));
    // Both the parser and the help text below are fed from this list; an option left out of it
    // would be neither accepted nor shown.
    const QList<QCommandLineOption> options{helpOption,    libraryOption,   dateOption,     shotOption,
                                            stateOption,   langOption,      versionOption,  speechWavOption,
                                            speechTextOption};
    parser.addOptions(options);
    // parse() only reports an error, where process() would print it and end the program itself.
    if (!parser.parse(arguments))
        return fail(BadArguments, parser.errorText());
    if (parser.isSet(helpOption)) {
        // helpText() needs an application object, which must not exist yet.
        std::printf("Usage: reminder-host [--library path] [--date yyyy-MM-dd] "
                    "[--screenshot file.png [--state name] [--speech-wav file.wav] [--speech-text]]\n"
                    "                     [--lang language]\n"
                    "Demo host shell of the reminder plug-in.\n\n");
        // The last name is the long one: of "h" and "help" this prints --help.
        for (const QCommandLineOption &o : options)
            std::printf("  --%-12s %s\n", qPrintable(o.names().last()), qPrintable(o.description()));
        return Ok;
    }
    if (parser.isSet(versionOption)) {
        std::printf("reminder-host %s\n", REMINDER_VERSION);
        return Ok;
    }

    // Stays invalid without --date, which is how the clock's start below knows that no day was
    // given.
    QDate startDay;
    if (parser.isSet(dateOption)) {
        startDay = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        // A day that does not exist, such as February 30, gives an invalid date; one that exists
        // must still fall in the years the pages can show.
        if (!startDay.isValid() || !ReminderDomain::isNavigableYear(startDay.year()))
            return fail(BadArguments, QStringLiteral("--date wants a day from %1-01-01 to "
                                                     "%2-12-31 as yyyy-MM-dd, not \"%3\"")
                                          .arg(ReminderDomain::kFirstYear)
                                          .arg(ReminderDomain::kLastYear)
                                          .arg(parser.value(dateOption)));
    }
    // Set in a live run too, where the questions to PageStates below are asked with this default.
    const QString state = parser.isSet(stateOption) ? parser.value(stateOption) : PageStates::names().first();
    if (!PageStates::isKnown(state))
        return fail(BadArguments, QStringLiteral("--state wants one of %1, not \"%2\"")
                                      .arg(PageStates::names().join(QStringLiteral(", ")), state));
    if (parser.isSet(stateOption) && !parser.isSet(shotOption))
        return fail(BadArguments, QStringLiteral("--state goes with --screenshot"));
    const QString speechWav = parser.value(speechWavOption);
    const bool speechText = parser.isSet(speechTextOption);
    if ((parser.isSet(speechWavOption) || speechText) && !parser.isSet(shotOption))
        return fail(BadArguments, QStringLiteral("--speech-wav and --speech-text go with --screenshot"));
    // isSet() tells an empty name, as in --speech-wav=, from an option that was not given; value()
    // is empty for both.
    if (parser.isSet(speechWavOption) && speechWav.isEmpty())
        return fail(BadArguments, QStringLiteral("--speech-wav wants a file name"));
    const QString language = parser.value(langOption);
    if (parser.isSet(langOption) && !PageLanguage::languages().contains(language))
        return fail(BadArguments, QStringLiteral("--lang wants one of %1, not \"%2\"")
                                      .arg(PageLanguage::languages().join(QStringLiteral(", ")), language));

    // The library's clock runs from that day on, at the time of day
    // REMINDER_NOW gives or else the current one; the host's day, the
    // calendar and the alerts all read that clock.
    const QString nowText = qEnvironmentVariable("REMINDER_NOW");
    // An unset variable leaves this invalid, which from here on means that no start was asked for.
    // Text that is there but cannot be read is refused instead of being ignored.
    QDateTime clockStart = QDateTime::fromString(nowText, Qt::ISODate);
    if (!nowText.isEmpty() && !clockStart.isValid())
        return fail(BadArguments, QStringLiteral("REMINDER_NOW wants a moment as yyyy-MM-ddThh:mm[:ss], "
                                                 "not \"%1\"").arg(nowText));
    // The same days as --date: the pages cannot show any other.
    if (clockStart.isValid() && !ReminderDomain::isNavigableYear(clockStart.date().year()))
        return fail(BadArguments, QStringLiteral("REMINDER_NOW wants a moment from %1-01-01 to %2-12-31, not \"%3\"")
                                      .arg(ReminderDomain::kFirstYear)
                                      .arg(ReminderDomain::kLastYear)
                                      .arg(nowText));
    // --date replaces the day and keeps the time: with REMINDER_NOW at 08:30 on another day, the
    // clock starts at 08:30 on the day of --date. Without REMINDER_NOW it starts at the present
    // time of day.
    if (startDay.isValid())
        clockStart = QDateTime(startDay, clockStart.isValid() ? clockStart.time() : QTime::currentTime());
    // Only the day is handed over; the moment PageStates returns replaces the one worked out
    // above, time of day included.
    if (PageStates::wantsSampleStore(state))
        clockStart = PageStates::clockStart(state, clockStart.isValid() ? clockStart.date() : QDate::currentDate());
    // The plug-in takes the start from the environment, so this has to happen before it is
    // created. The text holds whole seconds.
    if (clockStart.isValid())
        qputenv("REMINDER_NOW", clockStart.toString(Qt::ISODate).toLatin1());
    const QString shotFile = parser.value(shotOption);
    if (parser.isSet(shotOption)) {
        // With an empty name refused here, a non-empty shotFile means --screenshot in all the code
        // below.
        if (shotFile.isEmpty())
            return fail(BadArguments, QStringLiteral("--screenshot wants a file name"));
        // Replaces a platform the user has set, and must come before QGuiApplication, which picks
        // its platform plug-in while it is constructed.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
               && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        // Without this check QGuiApplication would abort the process when it finds no display to
        // connect to.
        return fail(BadArguments, QStringLiteral("no display to show a window on; "
                                                 "use --screenshot FILE.png, or set QT_QPA_PLATFORM"));
    }
    // The offscreen platform has no OpenGL for the default scene graph.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    HostKeyboard::prepare();
    // Installed ahead of the application object, so that the messages of its start pass through
    // hostMessages() as well.
    g_qtMessages = qInstallMessageHandler(hostMessages);
    QGuiApplication app(argc, argv);
    SoundDevice sound;
    g_sound = &sound;
    // A destructor does the clearing because main returns from many places. Declared after
    // `sound`, this object is destroyed before it, so hostMessages() is not left with a pointer to
    // a device that is gone.
    struct SoundGone
    {
        ~SoundGone() { g_sound = nullptr; }
    } soundGone;
    // Set before prepareDatabasePath(), which names the default folder after it.
    QCoreApplication::setApplicationName(QStringLiteral("reminderCtrl"));
    // The pages keep their settings (the chime's mute) through QSettings.
    QCoreApplication::setOrganizationName(QStringLiteral("reminderCtrl"));
    // Sample events never go into the user's store.
    QTemporaryDir sampleStore;
    // The folder is declared outside this block because its destructor deletes it; there it lasts
    // until main returns, longer than the engine and the loader declared after it.
    if (PageStates::wantsSampleStore(state)) {
        if (!sampleStore.isValid())
            return fail(StartFailed, QStringLiteral("no scratch folder for the sample events"));
        // Overrides the user's own setting on purpose, and before prepareDatabasePath(), which
        // then takes this path as given.
        qputenv("REMINDER_DB_PATH", QFile::encodeName(sampleStore.filePath(QStringLiteral("sample.db"))));
    }
    const QString dbPath = prepareDatabasePath();

    // --library wins over REMINDER_LIBRARY; when both are empty, the search is left to
    // ControlLoader::candidates().
    QString explicitLibrary = parser.value(libraryOption);
    if (explicitLibrary.isEmpty())
        explicitLibrary = qEnvironmentVariable("REMINDER_LIBRARY");
    // Installed, the plug-in lies in the library folder beside bin/; in the
    // build tree, in reminderCtrl/ beside host/. No build path is compiled in.
    const QString installedLibrary =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(REMINDER_INSTALLED_LIBRARY));
    // Declared before the engine and therefore destroyed after it, so it outlasts the context that
    // the plug-in publishes its objects in.
    ControlLoader loader;
    if (!loader.load(ControlLoader::candidates(explicitLibrary, QCoreApplication::applicationDirPath(),
                                               installedLibrary)))
        return fail(NoLibrary, loader.errorString());

    // Has to be settled before any QML that imports Qt Quick Controls is loaded; a style named in
    // the environment is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Default"));

    QQmlApplicationEngine engine;
    // Before the pages load, so that they come up in their language.
    PageLanguage pageLanguage(&engine);
    // `language` is empty without --lang, and the choice is then PageLanguage's.
    if (!pageLanguage.start(language))
        return fail(StartFailed, QStringLiteral("the pages' catalogs are missing"));
    engine.rootContext()->setContextProperty(QStringLiteral("pageLanguage"), &pageLanguage);
    HostKeyboard::publish(&engine);
    engine.rootContext()->setContextProperty(QStringLiteral("hostSound"), &sound);
    HostSpeech speech(&sound);
    engine.rootContext()->setContextProperty(QStringLiteral("hostSpeech"), &speech);
    HostStatus status;
    // createAppControl() gives the plug-in's entry function, which is called at once.
    // REMINDER_DB_PATH and REMINDER_NOW must be in place by now. The status is read right after
    // the call, so the plug-in has to report during it.
    loader.createAppControl()(engine.rootContext(), QString::fromLatin1(kControlName), onAppStatus, &status);
    if (status.status != 1)
        return fail(StartFailed, QStringLiteral("the plug-in reported status %1, not 1").arg(status.status));
    QObject *controller = contextObject(engine.rootContext(), kControlName);
    if (!controller)
        return fail(StartFailed, QStringLiteral("the plug-in published no \"%1\"").arg(QLatin1String(kControlName)));

    // An empty month would tell the user that every event is gone.
    bool storeOpen = false;
    QObject *store = contextObject(engine.rootContext(), "mEvtManage");
    // Asked by name, as the host knows the store only as a QObject. A missing object, a missing
    // method and an answer of false are all treated as a store that is not open.
    if (!store || !QMetaObject::invokeMethod(store, "isStoreOpen", Q_RETURN_ARG(bool, storeOpen)) || !storeOpen) {
        fail(NoDatabase, QStringLiteral("cannot open the event database %1: another program holds it "
                                        "locked, it is not a database, or its folder cannot be written")
                             .arg(dbPath));
        // Said on the screen too, where the person is, until it is closed.
        engine.setInitialProperties({{QStringLiteral("path"), dbPath}});
        engine.load(QUrl(QStringLiteral("qrc:/pages/StoreError.qml")));
        // Null when the notice failed to load or is no window; the run then ends with NoDatabase
        // and just the message on stderr.
        auto *notice = engine.rootObjects().isEmpty() ? nullptr
                                                      : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
        // A screenshot run saves the notice in place of the page it asked for and still returns
        // NoDatabase, so a script does not take the picture for the real one.
        if (notice && !shotFile.isEmpty()) {
            const QImage image = WindowShot::grab(notice);
            if (image.isNull() || !image.save(shotFile, "PNG"))
                return fail(ShotFailed, QStringLiteral("could not write %1").arg(shotFile));
            std::printf("reminder-host: the notice of the event database written to %s\n",
                        qPrintable(QFileInfo(shotFile).absoluteFilePath()));
        } else if (notice) {
            app.exec();
        }
        return NoDatabase;
    }

    // The pages' sync account; a screenshot shows the page, it never syncs.
    HostSync sync(dbPath);
    // start() is called near the end of main, after the screenshot branch has returned.
    sync.attach(store);
    engine.rootContext()->setContextProperty(QStringLiteral("hostSync"), &sync);

    HostDate hostDate(controller);
    // Set before start(), so that the host's day follows the library's clock from the outset.
    hostDate.setSource(HostDate::libraryClock(contextObject(engine.rootContext(), "mCalendar")));
    // Connected by signature, because the timer's class is not known here. check() takes no
    // argument: the signal only prompts it, and the date it carries is dropped. Without a timer
    // the host goes on.
    if (QObject *timer = contextObject(engine.rootContext(), "mEvtAlertTimer"))
        QObject::connect(timer, SIGNAL(curDateChanged(QDate)), &hostDate, SLOT(check()));
    hostDate.start();

    engine.load(QUrl(QStringLiteral("qrc:/pages/main.qml")));
    // load() does not return an error; a page that failed to load shows as an empty list of root
    // objects.
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return fail(StartFailed, QStringLiteral("the pages did not load"));

    if (!shotFile.isEmpty()) {
        QString why;
        if (!PageStates::apply(state, engine.rootContext(), window, &why))
            return fail(ShotFailed, QStringLiteral("cannot show %1: %2").arg(state, why));
        // Null when the window was not exposed within grab()'s default of 5000 ms.
        const QImage image = WindowShot::grab(window);
        // The format is named, so the file is a PNG whatever its suffix.
        if (image.isNull() || !image.save(shotFile, "PNG"))
            return fail(ShotFailed, QStringLiteral("could not write %1").arg(shotFile));
        std::printf("reminder-host: %s of %s written to %s\n", qPrintable(state),
                    qPrintable(hostDate.today().toString(Qt::ISODate)),
                    qPrintable(QFileInfo(shotFile).absoluteFilePath()));
        // Comes after the picture is saved: if the speech fails, the exit code is ShotFailed but
        // the PNG is already there.
        if (speechText || !speechWav.isEmpty()) {
            QObject *alertPage = window->findChild<QObject *>(QStringLiteral("alertPage"));
            // A QML function returns its value as a QVariant, so invokeMethod() has to be asked
            // for that type and not for a QString.
            QVariant sentence;
            if (!alertPage
                || !QMetaObject::invokeMethod(alertPage, "spokenText", Q_RETURN_ARG(QVariant, sentence))
                || sentence.toString().isEmpty())
                return fail(ShotFailed, QStringLiteral("%1 shows no alert to read aloud").arg(state));
            // Printed as UTF-8, not in the locale's encoding, so that Chinese text survives in a
            // plain C locale.
            if (speechText)
                std::printf("%s\n", sentence.toString().toUtf8().constData());
            QString why;
            if (!speechWav.isEmpty()
                && !HostSpeech::writeWav(speechWav, sentence.toString(), pageLanguage.language(), &why))
                return fail(ShotFailed, QStringLiteral("could not write %1: %2").arg(speechWav, why));
            if (!speechWav.isEmpty())
                std::printf("reminder-host: the spoken alert written to %s\n",
                            qPrintable(QFileInfo(speechWav).absoluteFilePath()));
        }
        return Ok;
    }

    // For the boot benchmark: the moment the first frame is shown, on the
    // monotonic clock other processes read too, the CPU time the GUI thread
    // and the whole process spent until then (steadier than the moment on a
    // busy machine) and the peak resident size; then leave.
    if (qEnvironmentVariableIsSet("REMINDER_FIRST_FRAME_REPORT")) {
        // Fetched here, on the GUI thread, because CLOCK_THREAD_CPUTIME_ID means whichever thread
        // reads it and the lambda may run on the render thread. Static, so that the lambda can use
        // it without a capture. If the call fails, the figure is that of the reading thread.
        static clockid_t guiClock = CLOCK_THREAD_CPUTIME_ID;
        if (pthread_getcpuclockid(pthread_self(), &guiClock) != 0)
            guiClock = CLOCK_THREAD_CPUTIME_ID;
        // On the render thread, where the frame was shown.
        QObject::connect(
            window, &QQuickWindow::frameSwapped, &app,
            [] {
                // frameSwapped comes with each frame. exchange() returns the old value: false for
                // the first frame, which reports, and true for later ones, which leave at once.
                static std::atomic<bool> reported{false};
                if (reported.exchange(true))
                    return;
                // Seconds and nanoseconds as one count: 2 s and 5 ns give 2000000005.
                const auto ns = [](clockid_t clock) {
                    timespec t{};
                    clock_gettime(clock, &t);
                    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
                };
                // Read before the other figures, so that gathering them does not delay the moment
                // reported.
                const long long at = ns(CLOCK_MONOTONIC);
                rusage usage{};
                // On Linux ru_maxrss is in KiB, as the line below prints it.
                getrusage(RUSAGE_SELF, &usage);
                std::printf("reminder-host: first frame at %lld ns, gui thread cpu %lld ns, process cpu %lld ns, "
                            "peak rss %ld KiB\n",
                            at, ns(guiClock), ns(CLOCK_PROCESS_CPUTIME_ID), usage.ru_maxrss);
                // Output to a pipe is buffered in blocks; without the flush a waiting reader would
                // get the line only at exit.
                std::fflush(stdout);
                // Queued to the application's thread, so that exit() is called from its event
                // loop. Called before app.exec() runs, it would have no effect.
                QMetaObject::invokeMethod(qApp, [] { QCoreApplication::exit(Ok); }, Qt::QueuedConnection);
            },
            Qt::DirectConnection);
    }

    // After the first frame's work is queued: the pages never wait for it.
    QMetaObject::invokeMethod(&sync, [&sync] { sync.start(); }, Qt::QueuedConnection);

    std::printf("reminder-host: %s loaded, events in %s\n", qPrintable(loader.fileName()),
                qPrintable(dbPath));
    // Flushed now because exec() may run for hours, and a log or pipe would not show the line
    // until then.
    std::fflush(stdout);
    return app.exec();
}
