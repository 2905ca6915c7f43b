#ifndef CMISSEDPACK_H
#define CMISSEDPACK_H

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QPair>
#include <QString>
#include <QTime>
#include <QVector>

// The missed alerts of many repeating events in one text, for one row of
// the missed list: SQLite's insert costs about as much a row as the row's
// values cost, whatever they hold, and a boot after a week off finds
// hundreds of events missed. Each group is "eventId alsoMissed alerts
// titleLength lineLength " and then its title and line (lengths in UTF-16
// units of the text as stored in UTF-8); the alerts
// as the missed list's earlier column writes them ("yyyyMMddhhmmss",
// separated by commas), the latest first, "-" for none.
class CMissedPack
{
public:
    struct Group {
        int eventId = 0;
        int alsoMissed = 0;
        QVector<qint64> alerts; // alertNumber each; -1 for a text of another form
        QString title;
        QString line;
    };

    // Whether the alerts have the stored text a pack holds (years 1..9999).
    static bool canHold(const QVector<QPair<QDate, QTime>> &due);
    static void append(QString *pack, int eventId, int alsoMissed, const QVector<QPair<QDate, QTime>> &due,
                       const QString &title, const QString &line);
    // Up to the first group that does not read (a text this did not write).
    static QVector<Group> read(const char *cell);
    // Calls f(eventId, first alert) for each group with a line, from the
    // stored bytes without building texts: what read would give. False for
    // a pack read would stop in or read differently (then nothing is sure).
    template <typename F>
    static bool forEachHead(const char *cell, F f);

    // An alert as the number yyyyMMddhhmmss, as exact as its texts.
    static qint64 alertNumber(const QDate &day, const QTime &time);
    // Fourteen stored digits as the same number; -1 for anything else.
    static qint64 alertNumber(const char *text, int length);
    // The moment the stored texts of an alert number read as.
    static QDateTime momentOf(qint64 number);
};

template <typename F>
bool CMissedPack::forEachHead(const char *cell, F f)
{
    auto number = [](const char *&at, qint64 *value) {
        qint64 n = 0;
        const char *start = at;
        while (*at >= '0' && *at <= '9' && at - start < 18)
            n = n * 10 + (*at++ - '0');
        if (at == start || *at != ' ')
            return false;
        *value = n;
        ++at;
        return true;
    };
    // Steps over units UTF-16 units of well-formed UTF-8 (what fromUtf8
    // counts); false on anything else.
    auto skip = [](const char *&at, qint64 units) {
        while (units > 0) {
            const unsigned char c = static_cast<unsigned char>(*at);
            const int bytes = c < 0x80 ? 1 : c >= 0xC2 && c < 0xE0 ? 2 : c >= 0xE0 && c < 0xF0 ? 3 : c >= 0xF0 && c < 0xF5 ? 4 : 0;
            if (bytes == 0 || (bytes == 4 && units < 2) || (c == 0 && units > 0))
                return false;
            for (int i = 1; i < bytes; ++i) {
                if ((static_cast<unsigned char>(at[i]) & 0xC0) != 0x80)
                    return false;
            }
            // Overlong, surrogate or beyond U+10FFFF forms: left to the full read.
            if ((c == 0xE0 && static_cast<unsigned char>(at[1]) < 0xA0)
                || (c == 0xED && static_cast<unsigned char>(at[1]) >= 0xA0)
                || (c == 0xF0 && static_cast<unsigned char>(at[1]) < 0x90)
                || (c == 0xF4 && static_cast<unsigned char>(at[1]) >= 0x90))
                return false;
            at += bytes;
            units -= bytes == 4 ? 2 : 1;
        }
        return true;
    };
    for (const char *at = cell; at && *at;) {
        qint64 id = 0, also = 0, titleSize = 0, lineSize = 0;
        if (!number(at, &id) || !number(at, &also))
            return false;
        const char *alerts = at;
        while (*at && *at != ' ')
            ++at;
        const char *alertsEnd = at;
        if (!*at)
            return false;
        for (const char *c = alerts; c < alertsEnd; ++c) {
            if (static_cast<unsigned char>(*c) >= 0x80)
                return false;
        }
        ++at;
        if (!number(at, &titleSize) || !number(at, &lineSize) || !skip(at, titleSize))
            return false;
        const char *line = at;
        if (!skip(at, lineSize))
            return false;
        if (at == line || alertsEnd == alerts || (alertsEnd - alerts == 1 && *alerts == '-'))
            continue;
        const char *stop = alerts;
        while (stop < alertsEnd && *stop != ',')
            ++stop;
        f(int(id), alertNumber(alerts, int(stop - alerts)));
    }
    return true;
}

#endif
