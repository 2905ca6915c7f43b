// reminder-host: a stand-in for the device's host shell. It loads the
// reminder plug-in at run time, hands it the QML context, reports the date
// and shows the reminder pages.

#include "ControlLoader.h"
#include "HostDate.h"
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

#include <cstdio>

namespace {

enum ExitCode { Ok = 0, BadArguments = 1, NoLibrary = 2, StartFailed = 3, ShotFailed = 4 };

const char kControlName[] = "reminderCtrl";

struct HostStatus
{
    int status = 0;
};

void onAppStatus(void *data, int status)
{
    if (data)
        static_cast<HostStatus *>(data)->status = status;
}

int fail(int code, const QString &message)
{
    std::fprintf(stderr, "reminder-host: %s\n", qPrintable(message));
    return code;
}

// The library reads REMINDER_DB_PATH when the controller opens the store,
// so it must be set before the plug-in is created.
QString prepareDatabasePath()
{
    QString path = qEnvironmentVariable("REMINDER_DB_PATH");
    if (path.isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dir);
        path = QDir(dir).filePath(QStringLiteral("reminder.db"));
        qputenv("REMINDER_DB_PATH", QFile::encodeName(path));
    }
    return path;
}

QObject *contextObject(QQmlContext *context, const char *name)
{
    return context->contextProperty(QString::fromLatin1(name)).value<QObject *>();
}

} // namespace

int main(int argc, char **argv)
{
    // Parsed before the application object exists: headless rendering and
    // the lack of a display have to be settled first.
    QStringList arguments;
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
    const QCommandLineOption dateOption(QStringLiteral("date"),
                                        QStringLiteral("Start on this day (2015-01-01 to 2077-12-31)."),
                                        QStringLiteral("yyyy-MM-dd"));
    const QCommandLineOption shotOption(QStringLiteral("screenshot"),
                                        QStringLiteral("Render the month page headless to a PNG and exit."),
                                        QStringLiteral("file.png"));
    const QCommandLineOption versionOption(QStringLiteral("version"), QStringLiteral("Show the version."));
    parser.addOptions({helpOption, libraryOption, dateOption, shotOption, versionOption});
    if (!parser.parse(arguments))
        return fail(BadArguments, parser.errorText());
    if (parser.isSet(helpOption)) {
        // helpText() needs an application object, which must not exist yet.
        std::printf("Usage: reminder-host [--library path] [--date yyyy-MM-dd] [--screenshot file.png]\n"
                    "Demo host shell of the reminder plug-in.\n\n");
        for (const QCommandLineOption &o : {libraryOption, dateOption, shotOption, versionOption})
            std::printf("  --%-12s %s\n", qPrintable(o.names().first()), qPrintable(o.description()));
        return Ok;
    }
    if (parser.isSet(versionOption)) {
        std::printf("reminder-host %s\n", REMINDER_VERSION);
        return Ok;
    }

    QDate startDay;
    if (parser.isSet(dateOption)) {
        startDay = QDate::fromString(parser.value(dateOption), Qt::ISODate);
        if (!startDay.isValid() || startDay.year() < 2015 || startDay.year() > 2077)
            return fail(BadArguments, QStringLiteral("--date wants a day from 2015-01-01 to "
                                                     "2077-12-31 as yyyy-MM-dd, not \"%1\"")
                                          .arg(parser.value(dateOption)));
    }
    // The library's clock then runs from that day on, so its timer and the
    // alerts agree with the day shown.
    if (startDay.isValid() && qEnvironmentVariableIsEmpty("REMINDER_NOW"))
        qputenv("REMINDER_NOW",
                QDateTime(startDay, QTime::currentTime()).toString(Qt::ISODate).toLatin1());
    const QString shotFile = parser.value(shotOption);
    if (parser.isSet(shotOption)) {
        if (shotFile.isEmpty())
            return fail(BadArguments, QStringLiteral("--screenshot wants a file name"));
        qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("QT_QUICK_BACKEND", "software");
    } else if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
               && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return fail(BadArguments, QStringLiteral("no display to show a window on; "
                                                 "use --screenshot FILE.png, or set QT_QPA_PLATFORM"));
    }
    // The offscreen platform has no OpenGL for the default scene graph.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        qputenv("QT_QUICK_BACKEND", "software");

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("reminderCtrl"));
    const QString dbPath = prepareDatabasePath();

    QString explicitLibrary = parser.value(libraryOption);
    if (explicitLibrary.isEmpty())
        explicitLibrary = qEnvironmentVariable("REMINDER_LIBRARY");
    // Installed, the plug-in lies in the library folder beside bin/; the
    // build tree's is the fallback of a host run where it was built.
    const QString installedLibrary =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral(REMINDER_INSTALLED_LIBRARY));
    ControlLoader loader;
    if (!loader.load(ControlLoader::candidates(explicitLibrary, QCoreApplication::applicationDirPath(),
                                               QFileInfo::exists(installedLibrary)
                                                   ? installedLibrary
                                                   : QStringLiteral(REMINDER_BUILT_LIBRARY))))
        return fail(NoLibrary, loader.errorString());

    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE"))
        QQuickStyle::setStyle(QStringLiteral("Default"));

    QQmlApplicationEngine engine;
    HostStatus status;
    loader.createAppControl()(engine.rootContext(), QString::fromLatin1(kControlName), onAppStatus, &status);
    if (status.status != 1)
        return fail(StartFailed, QStringLiteral("the plug-in reported status %1, not 1").arg(status.status));
    QObject *controller = contextObject(engine.rootContext(), kControlName);
    if (!controller)
        return fail(StartFailed, QStringLiteral("the plug-in published no \"%1\"").arg(kControlName));

    HostDate hostDate(controller);
    if (startDay.isValid()) {
        hostDate.pinTo(startDay);
    } else if (QObject *timer = contextObject(engine.rootContext(), "mEvtAlertTimer")) {
        // A pinned day must not follow the timer back to the system date.
        QObject::connect(timer, SIGNAL(curDateChanged(QDate)), &hostDate, SLOT(check()));
    }
    hostDate.start();

    engine.load(QUrl(QStringLiteral("qrc:/pages/main.qml")));
    auto *window = engine.rootObjects().isEmpty()
                       ? nullptr
                       : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window)
        return fail(StartFailed, QStringLiteral("the pages did not load"));

    if (!shotFile.isEmpty()) {
        const QImage image = WindowShot::grab(window);
        if (image.isNull() || !image.save(shotFile, "PNG"))
            return fail(ShotFailed, QStringLiteral("could not write %1").arg(shotFile));
        std::printf("reminder-host: month page of %s written to %s\n",
                    qPrintable(hostDate.today().toString(Qt::ISODate)),
                    qPrintable(QFileInfo(shotFile).absoluteFilePath()));
        return Ok;
    }

    std::printf("reminder-host: %s loaded, events in %s\n", qPrintable(loader.fileName()),
                qPrintable(dbPath));
    std::fflush(stdout);
    return app.exec();
}
