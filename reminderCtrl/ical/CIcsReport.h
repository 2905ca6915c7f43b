#ifndef CICSREPORT_H
#define CICSREPORT_H

#include <QList>
#include <QString>
#include <QVariantMap>

// What an import or export did, event by event, for the person who asked
// for it: what was carried over as it is, what only approximately, and what
// was refused, each with its reason. A refused file (bad input, the limit)
// carries only its message: nothing was written.
struct CIcsReport
{
    struct Entry {
        QString title;
        QString when;   // the start as the person knows it, "yyyy-MM-dd hh:mm"
        QString reason; // empty for an event carried over exactly
    };

    bool ok = false;  // the file was read (or written) and the store changed as listed
    QString message;  // one line: the summary, or why nothing was done
    QString file;
    QList<Entry> added;
    QList<Entry> approximated;
    QList<Entry> refused;
    bool exported = false; // written to the file rather than read from it

    // ok, message, file, and added/approximated/refused as lists of
    // {title, when, reason} maps, for the pages.
    QVariantMap toVariantMap() const;
    // The report as lines of text, for the command line.
    QString toText() const;

    static CIcsReport failure(const QString &file, const QString &message);
};

#endif
