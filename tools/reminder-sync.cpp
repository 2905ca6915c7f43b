// reminder-sync --url URL --user NAME --password-file FILE [--calendar HREF]
//               [--allow-http] [--allow-redirect URL] [--pin SHA256] [--timeout SECONDS]
// One two-way sync of the event database (REMINDER_DB_PATH) with a CalDAV
// calendar, discovered when no calendar is given; prints what it did.
// Exit status: 0 synced, 1 failed (the reason on stderr), 2 usage.
#include "CCalDavSync.h"
#include "CEvtManage.h"
#include "CEvtManageAccess.h"
#include "CEvtStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

// Printed for any argument error, always with exit status 2.
const char kUsage[] = "usage: reminder-sync --url URL --user NAME --password-file FILE [--calendar HREF]\n"
                      "                     [--allow-http] [--allow-redirect URL] [--pin SHA256] [--timeout SECONDS]\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out.setCodec("UTF-8");
    QTextStream err(stderr);
    err.setCodec("UTF-8");

    CCalDavSync::Account account;
    QString passwordFile;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args[i];
        // Takes the following argument as the option's value and moves `i` past it. At the end of
        // the list it returns false, so the option matches no branch and ends in the usage text.
        // The value is not inspected: "--user --url" makes "--url" the user name.
        auto value = [&](QString *to) {
            if (i + 1 >= args.size())
                return false;
            *to = args[++i];
            return true;
        };
        // A timeout that is not a positive number fails its own test and falls through to the
        // usage text; 30 is stored as 30000 ms. A pin may be given with colons and in capitals:
        // "AB:CD" becomes "abcd".
        QString v;
        if (a == QLatin1String("--url") && value(&v))
            account.url = QUrl(v, QUrl::StrictMode);
        else if (a == QLatin1String("--user") && value(&v))
            account.user = v;
        else if (a == QLatin1String("--password-file") && value(&v))
            passwordFile = v;
        else if (a == QLatin1String("--calendar") && value(&v))
            account.calendar = v;
        else if (a == QLatin1String("--pin") && value(&v))
            account.pinnedSha256 = v.remove(QLatin1Char(':')).toLatin1().toLower();
        else if (a == QLatin1String("--timeout") && value(&v) && v.toInt() > 0)
            account.timeoutMs = v.toInt() * 1000;
        else if (a == QLatin1String("--allow-redirect") && value(&v))
            account.confirmedRedirect = QUrl(v, QUrl::StrictMode);
        else if (a == QLatin1String("--allow-http"))
            account.allowPlainHttp = true;
        else {
            err << kUsage;
            return 2;
        }
    }
    // Strict parsing leaves a malformed --url invalid, so it is caught here, before the password
    // file or the database is opened.
    if (!account.url.isValid() || account.url.host().isEmpty() || account.user.isEmpty() || passwordFile.isEmpty()) {
        err << kUsage;
        return 2;
    }
    QFile pw(passwordFile);
    if (!pw.open(QIODevice::ReadOnly)) {
        err << "failed: cannot read the password file " << passwordFile << "\n";
        return 1;
    }
    // Only a warning; the sync goes ahead.
    if (QFileInfo(pw).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        err << "warning: the password file " << passwordFile << " is readable by others (chmod 600)\n";
    // The password is the first line within the first 4096 bytes, without its line ending:
    // "abc\r\n" gives "abc". Spaces are kept.
    account.password = QString::fromUtf8(pw.read(4096)).section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));

    CEvtManage manager;
    if (!manager.creatEvtTableIfNoHave()) {
        err << "failed: cannot open the event database " << CEvtStore::databasePath() << "\n";
        return 1;
    }
    CCalDavSync sync(CEvtManageAccess::connection(manager), account);
    CSyncReport report;
    // Copies the report out, as it is needed after the event loop has ended; quit() is what makes
    // exec() return.
    QObject::connect(&sync, &CCalDavSync::finished, &app, [&](const CSyncReport &r) {
        report = r;
        app.quit();
    });
    // Queued so that start() runs inside exec(). Called directly, a sync that finished at once
    // would call quit() before the loop was running, and exec() would then wait forever.
    QMetaObject::invokeMethod(&sync, [&] { sync.start(); }, Qt::QueuedConnection);
    app.exec();
    // The report goes to stdout even for a failed sync; the reason follows on stderr.
    out << report.toText();
    if (!report.ok) {
        err << "failed: " << report.reason << "\n";
        return 1;
    }
    return 0;
}
