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

    // An alert as the number yyyyMMddhhmmss, as exact as its texts.
    static qint64 alertNumber(const QDate &day, const QTime &time);
    // Fourteen stored digits as the same number; -1 for anything else.
    static qint64 alertNumber(const char *text, int length);
    // The moment the stored texts of an alert number read as.
    static QDateTime momentOf(qint64 number);
};

#endif
