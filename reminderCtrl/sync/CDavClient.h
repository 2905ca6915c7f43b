#ifndef CDAVCLIENT_H
#define CDAVCLIENT_H

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;
class QNetworkReply;

// HTTP(S) requests of a CalDAV sync on the thread that owns the client,
// each bounded in size and time. The password goes only into the
// Authorization header, and is never logged.
class CDavClient : public QObject
{
    Q_OBJECT

public:
    struct Settings {
        QString user;
        QString password;
        bool allowPlainHttp = false; // confirmed by the person
        QByteArray pinnedSha256;     // hex: a certificate accepted once by its fingerprint
        int timeoutMs = 30000;
        qint64 maxBytes = 8 * 1024 * 1024;
        int maxRedirects = 5;
        // Another origin (scheme, host, port) the person confirmed redirects to.
        QUrl confirmedRedirect;
    };

    struct Reply {
        enum Failure { None, Network, Timeout, TooLarge, Untrusted, Redirect, PlainHttp };
        Failure failure = None;
        int status = 0;
        QByteArray body;
        QByteArray etag;
        QUrl url; // after the redirects followed
        QString error;
        QByteArray fingerprint; // hex SHA-256 of the untrusted certificate
        QUrl redirectTo;        // a refused redirect's target, to show and confirm
        bool ok() const { return failure == None && status / 100 == 2; }
    };
    using Headers = QList<QPair<QByteArray, QByteArray>>;
    using Done = std::function<void(const Reply &)>;

    explicit CDavClient(const Settings &settings, QObject *parent = nullptr);
    ~CDavClient() override;

    void send(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers, Done done);
    // Whether a redirect from one to the other stays on the same scheme, host and port.
    static bool sameOrigin(const QUrl &a, const QUrl &b);

private:
    void start(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
               int redirects, Done done);

    Settings m_settings;
    QNetworkAccessManager *m_nam = nullptr;
};

#endif
