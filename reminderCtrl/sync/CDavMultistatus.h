#ifndef CDAVMULTISTATUS_H
#define CDAVMULTISTATUS_H

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// A WebDAV multistatus body (RFC 4918 13, RFC 6578 sync-collection, RFC
// 4791 calendar-multiget) read as untrusted input: no DTD, no entity of its
// own, bounded in size, depth, responses and text.
class CDavMultistatus
{
public:
    static constexpr int kMaxBytes = 8 * 1024 * 1024;
    static constexpr int kMaxResponses = 5000;
    static constexpr int kMaxDepth = 16;
    static constexpr int kMaxTextBytes = 1024 * 1024;

    struct Response {
        QString href;
        int status = 0; // the response's own status line (sync-collection's 404); 0 when absent
        // Properties found with a 2xx propstat, by local name.
        QString etag;
        QString ctag;
        QString syncToken;
        QString displayName;
        QString calendarData;
        QString principal;   // current-user-principal's href
        QString calendarHome; // calendar-home-set's first href
        bool isCollection = false;
        bool isCalendar = false;
        QStringList components; // supported-calendar-component-set; empty: not given
        bool hasComponentSet = false;
    };

    bool ok = false;
    QString error;
    QString syncToken; // the multistatus' own sync-token (RFC 6578)
    QList<Response> responses;

    static CDavMultistatus parse(const QByteArray &body);
};

#endif
