/*
 * Sends one HTTP request at a time per call of send() and reports its outcome once through the
 * done callback, never by a return value. send() enters start() with a redirect count of 0, and
 * start() calls itself again for each redirect it accepts. The handlers of one request share a
 * State held by shared_ptr: the timer, size and certificate handlers write the first cause of
 * failure there, and the finished handler turns it into a Reply. An HTTP error status is no
 * failure here; it reaches the caller as a status with its body.
 */
#include "CDavClient.h"

#include "ReminderLog.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslError>
#include <QTimer>

#include <memory>

CDavClient::CDavClient(const Settings &settings, QObject *parent)
    : QObject(parent), m_settings(settings), m_nam(new QNetworkAccessManager(this))
{
}

CDavClient::~CDavClient() = default;

bool CDavClient::sameOrigin(const QUrl &a, const QUrl &b)
{
    return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(a.scheme() == QLatin1String("https") ? 443 : 80)
                  == b.port(b.scheme() == QLatin1String("https") ? 443 : 80);
}

void CDavClient::send(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
                      Done done)
{
    start(method, url, body, headers, 0, std::move(done));
}

// Runs one hop. The timeout and the size limit start afresh with each hop, and redirects counts
// the hops already followed.
void CDavClient::start(const QByteArray &method, const QUrl &url, const QByteArray &body, const Headers &headers,
                       int redirects, Done done)
{
    Reply early;
    early.url = url;
    if (url.scheme() != QLatin1String("https") && !(url.scheme() == QLatin1String("http") && m_settings.allowPlainHttp)) {
        early.failure = Reply::PlainHttp;
        early.error = QStringLiteral("plain HTTP not confirmed");
        // Deferred to the event loop so that done never runs inside send(); with this as context
        // it is dropped if the client is destroyed first.
        QTimer::singleShot(0, this, [done, early] { done(early); });
        return;
    }
    QNetworkRequest req(url);
    // Qt must not follow redirects itself, because the finished handler checks the target's origin
    // and the hop count first.
    req.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    req.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    req.setRawHeader("User-Agent", "reminderCtrl-sync/1");
    // Uncompressed: Qt 5.15 leaks its zlib stream when a connection closes
    // under a compressed reply, and the bodies are small.
    req.setRawHeader("Accept-Encoding", "identity");
    if (!m_settings.user.isEmpty()) {
        const QByteArray pair = m_settings.user.toUtf8() + ':' + m_settings.password.toUtf8();
        req.setRawHeader("Authorization", "Basic " + pair.toBase64());
    }
    // Set after the defaults above, so a caller's header of the same name replaces them.
    for (const auto &h : headers)
        req.setRawHeader(h.first, h.second);
    if (!body.isEmpty() && !req.hasRawHeader("Content-Type"))
        req.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/xml; charset=utf-8"));

    // The network manager reads the body from this device while sending, so the buffer has to live
    // as long as the reply, which becomes its parent below.
    auto *buffer = new QBuffer;
    buffer->setData(body);
    buffer->open(QIODevice::ReadOnly);
    QNetworkReply *reply = m_nam->sendCustomRequest(req, method, buffer);
    buffer->setParent(reply);

    struct State {
        QByteArray body;
        Reply::Failure failure = Reply::None;
        QByteArray fingerprint;
        bool finished = false;
    };
    auto state = std::make_shared<State>();
    auto *timer = new QTimer(reply);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, reply, [reply, state] {
        // The cause is recorded before abort(), since abort() makes the reply finish with a
        // general cancel error and the finished handler trusts state->failure over it.
        state->failure = Reply::Timeout;
        reply->abort();
    });
    timer->start(m_settings.timeoutMs);

    const qint64 maxBytes = m_settings.maxBytes;
    connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, state, maxBytes] {
        // Refuses an oversized reply before its body arrives. A missing Content-Length reads as 0
        // and passes; the count in readyRead then applies.
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > maxBytes && state->failure == Reply::None) {
            state->failure = Reply::TooLarge;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, [reply, state, maxBytes] {
        if (state->failure != Reply::None)
            return;
        // Reads at most one byte beyond the limit: with maxBytes 100 and 90 bytes held it asks for
        // 11, and a total of 101 proves the reply too large without buffering the rest.
        state->body += reply->read(maxBytes + 1 - state->body.size());
        if (state->body.size() > maxBytes) {
            state->failure = Reply::TooLarge;
            reply->abort();
        }
    });
    // toHex() yields lower case, so the pinned value is lowered to compare equal.
    const QByteArray pinned = m_settings.pinnedSha256.toLower();
    connect(reply, &QNetworkReply::sslErrors, reply, [reply, state, pinned](const QList<QSslError> &errors) {
        const QList<QSslCertificate> chain = reply->sslConfiguration().peerCertificateChain();
        const QByteArray fp = chain.isEmpty() ? QByteArray()
                                              : chain.first().digest(QCryptographicHash::Sha256).toHex();
        if (!pinned.isEmpty() && fp == pinned) {
            // Only the errors listed for this connection are ignored, and only when the server's
            // own certificate, the first of the chain, matches the pin.
            reply->ignoreSslErrors(errors);
            return;
        }
        // The errors are not ignored here, so Qt ends the connection by itself. The fingerprint
        // travels to the caller in the Reply; without a certificate the case ends as a network
        // failure instead.
        state->fingerprint = fp;
        if (!fp.isEmpty())
            state->failure = Reply::Untrusted;
    });

    connect(reply, &QNetworkReply::finished, this,
            [this, reply, state, method, url, body, headers, redirects, done] {
                reply->deleteLater();
                Reply out;
                out.url = url;
                out.failure = state->failure;
                out.fingerprint = state->fingerprint;
                out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
                if (out.failure == Reply::None) {
                    // Bytes may still be unread when the reply finishes, so they are fetched here
                    // under the same limit.
                    state->body += reply->read(m_settings.maxBytes + 1 - state->body.size());
                    if (state->body.size() > m_settings.maxBytes)
                        out.failure = Reply::TooLarge;
                }
                // Qt also sets error() for answers such as 404, so only an error without any HTTP
                // status counts as a network failure.
                if (out.failure == Reply::None && reply->error() != QNetworkReply::NoError && out.status == 0) {
                    out.failure = Reply::Network;
                    out.error = reply->errorString();
                }
                if (out.failure != Reply::None) {
                    if (out.error.isEmpty())
                        out.error = out.failure == Reply::Timeout    ? QStringLiteral("timed out")
                                    : out.failure == Reply::TooLarge ? QStringLiteral("response too large")
                                                                     : QStringLiteral("certificate not trusted");
                    qCDebug(lcReminder, "CDavClient-->>%s %s failed: %s", method.constData(),
                            qPrintable(url.toString(QUrl::RemoveUserInfo)), qPrintable(out.error));
                    done(out);
                    return;
                }
                if (out.status == 301 || out.status == 302 || out.status == 303 || out.status == 307
                    || out.status == 308) {
                    const QUrl next = url.resolved(QUrl(QString::fromUtf8(reply->rawHeader("Location"))));
                    const bool allowed = sameOrigin(url, next)
                                         || (m_settings.confirmedRedirect.isValid()
                                             && sameOrigin(m_settings.confirmedRedirect, next));
                    // With maxRedirects 5, the first request and five more are sent; the next
                    // redirect is refused, which also ends a loop of redirects.
                    if (!next.isValid() || !allowed || redirects >= m_settings.maxRedirects) {
                        out.failure = Reply::Redirect;
                        out.redirectTo = next.adjusted(QUrl::RemoveUserInfo);
                        out.error = QStringLiteral("redirect elsewhere refused: ")
                                    + next.toString(QUrl::RemoveUserInfo).left(200);
                        qCDebug(lcReminder, "CDavClient-->>%s", qPrintable(out.error));
                        done(out);
                        return;
                    }
                    // The same method, body and headers go to the new address, and done passes on
                    // to that hop, so it is still called only once.
                    start(method, next, body, headers, redirects + 1, done);
                    return;
                }
                out.body = state->body;
                out.etag = reply->rawHeader("ETag");
                done(out);
            });
}
