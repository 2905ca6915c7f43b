/*
 * Runs a private CalDAV server for a test and gives the test the addresses, paths and client to
 * check it with. The first start() picks the port and writes the password file, the optional
 * certificate and the configuration into the scratch folder, then launches the server and waits
 * until it accepts connections. The URL and path helpers derive from the same fields, so user,
 * password and tls have to be set before that first start. client() then talks to the running
 * server through a separate Python process.
 */
#ifndef RADICALE_H
#define RADICALE_H

// Debian's radicale on 127.0.0.1 on a free port, with a scratch storage
// folder and an htpasswd file; stopped by its process id.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

struct Radicale {
    QTemporaryDir dir;
    QProcess proc;
    quint16 port = 0;
    QString user = QStringLiteral("alice");
    bool tls = false; // with a certificate made by openssl here
    QString password = QStringLiteral("s3cret pass");

    static QString python() { return QStringLiteral("/usr/bin/python3"); }

    // Tries the imports in a real interpreter, so a missing module shows as a non-zero exit code.
    // openssl is not looked for here, though tls needs it.
    static bool available()
    {
        QProcess p;
        p.start(python(), {QStringLiteral("-c"), QStringLiteral("import radicale, caldav")});
        return p.waitForFinished(20000) && p.exitCode() == 0 && QFile::exists(QStringLiteral("/usr/bin/htpasswd"));
    }

    QString storage() const { return dir.filePath(QStringLiteral("store")); }
    QString url() const { return QStringLiteral("%1://127.0.0.1:%2/").arg(tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port); }
    QString certificate() const { return dir.filePath(QStringLiteral("cert.pem")); }

    // openssl's own SHA-256 fingerprint of the certificate, as lower-case hex.
    QByteArray fingerprint() const
    {
        QProcess p;
        p.start(QStringLiteral("openssl"), {QStringLiteral("x509"), QStringLiteral("-in"), certificate(),
                                            QStringLiteral("-noout"), QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
        p.waitForFinished(20000);
        const QByteArray out = p.readAllStandardOutput().trimmed();
        // Keeps what follows the equals sign and drops the colons: "Fingerprint=AB:0C" becomes
        // "ab0c". Without an equals sign indexOf gives -1, so the text is kept from position 0.
        return out.mid(out.indexOf('=') + 1).replace(":", "").toLower();
    }
    QString calendarUrl() const { return url() + user + QStringLiteral("/family/"); }
    QString calendarFolder() const
    {
        return storage() + QStringLiteral("/collection-root/") + user + QStringLiteral("/family");
    }

    bool start()
    {
        // A port of zero marks the first start. A later start after stop() skips the setup and
        // reuses port, users and storage, so the URL and the stored calendars stay the same.
        if (port == 0) {
            // Listening on port 0 lets the system choose a free port; the probe is closed so that
            // the server can bind it.
            QTcpServer probe;
            if (!probe.listen(QHostAddress::LocalHost, 0))
                return false;
            port = probe.serverPort();
            probe.close();
            QDir().mkpath(storage());
            QProcess ht;
            // -m writes MD5 hashes, which must match the htpasswd_encryption set in the
            // configuration below.
            ht.start(QStringLiteral("/usr/bin/htpasswd"),
                     {QStringLiteral("-c"), QStringLiteral("-b"), QStringLiteral("-m"), dir.filePath(QStringLiteral("users")),
                      user, password});
            if (!ht.waitForFinished(20000) || ht.exitCode() != 0)
                return false;
            QByteArray ssl;
            if (tls) {
                QProcess req;
                // -nodes leaves the key without a passphrase, so the server can load it
                // unattended. The address is also given as subjectAltName because clients check an
                // IP host against that entry.
                req.start(QStringLiteral("openssl"),
                          {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                           QStringLiteral("-nodes"), QStringLiteral("-keyout"), dir.filePath(QStringLiteral("key.pem")),
                           QStringLiteral("-out"), certificate(), QStringLiteral("-days"), QStringLiteral("2"),
                           QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                           QStringLiteral("subjectAltName=IP:127.0.0.1")});
                if (!req.waitForFinished(60000) || req.exitCode() != 0)
                    return false;
                ssl = QStringLiteral("ssl = True\ncertificate = %1\nkey = %2\n")
                          .arg(certificate(), dir.filePath(QStringLiteral("key.pem")))
                          .toUtf8();
            }
            QFile cfg(dir.filePath(QStringLiteral("config")));
            if (!cfg.open(QIODevice::WriteOnly))
                return false;
            // The port fills %1; the second call then fills %2, %3 and %4 in number order,
            // although %4 stands earlier in the text. Without tls it is empty and adds no lines.
            cfg.write(QStringLiteral("[server]\nhosts = 127.0.0.1:%1\n%4[auth]\ntype = htpasswd\nhtpasswd_filename = %2\n"
                                     "htpasswd_encryption = md5\n[storage]\nfilesystem_folder = %3\n[rights]\n"
                                     "type = owner_only\n[logging]\nlevel = critical\n")
                          .arg(port)
                          .arg(dir.filePath(QStringLiteral("users")), storage(), QString::fromUtf8(ssl))
                          .toUtf8());
        }
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start(python(), {QStringLiteral("-m"), QStringLiteral("radicale"), QStringLiteral("--config"),
                              dir.filePath(QStringLiteral("config"))});
        if (!proc.waitForStarted(20000))
            return false;
        for (int i = 0; i < 200; ++i) { // until it listens
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, port);
            if (s.waitForConnected(100))
                return true;
            if (proc.state() != QProcess::Running)
                return false;
            // Serves as the pause between attempts and also lets QProcess notice an exit, which
            // the state check relies on without an event loop.
            proc.waitForFinished(50);
        }
        return false;
    }

    void stop()
    {
        if (proc.state() == QProcess::NotRunning)
            return;
        ::kill(static_cast<pid_t>(proc.processId()), SIGTERM);
        if (!proc.waitForFinished(10000)) {
            ::kill(static_cast<pid_t>(proc.processId()), SIGKILL);
            proc.waitForFinished(10000);
        }
    }

    // Runs before the members are destroyed, so the server has been stopped when the scratch
    // folder is removed.
    ~Radicale() { stop(); }

    // A Python caldav client's script against the calendar; its stdout.
    QByteArray client(const QString &script, bool *ok = nullptr)
    {
        // The script can use c and p from this prelude. With tls the self-signed certificate is
        // itself the trust anchor, so verification stays on.
        const QString head = QStringLiteral("import caldav, sys\n"
                                            "c = caldav.DAVClient(url=%1, username=%2, password=%3, ssl_verify_cert=%4)\n"
                                            "p = c.principal()\n")
                                 .arg(quoted(url()), quoted(user), quoted(password),
                                      tls ? quoted(certificate()) : QStringLiteral("True"));
        QProcess p;
        p.start(python(), {QStringLiteral("-c"), head + script});
        const bool done = p.waitForFinished(120000) && p.exitCode() == 0;
        if (ok)
            *ok = done;
        if (!done)
            qWarning("caldav client: %s", p.readAllStandardError().constData());
        // Output is returned after a failure too; only ok tells the cases apart.
        return p.readAllStandardOutput();
    }

    static QString quoted(const QString &s) { return QLatin1Char('\'') + s + QLatin1Char('\''); }
};

#endif
