#ifndef CCALDAVRESOURCE_H
#define CCALDAVRESOURCE_H

#include "CIcsMapping.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// The text of a server's resource and the store's events, both ways: what
// a resource gives the store, the text of a device event, a device edit
// laid over the server's text, and the lunar form for a server without
// RSCALE.
class CCalDavResource
{
public:
    // The events a resource gives the store, none (with *why) when it cannot.
    static QList<IcsEvent> eventsOf(const QByteArray &body, QString *why);
    // A new resource of evt.
    static QByteArray newText(const IcsEvent &evt, const QDateTime &stamp);
    // The server's resource with only what the device changed replaced:
    // each property the mapping writes is compared between the mapping of
    // the server's event (base) and the device's event (next).
    static QByteArray merged(const QByteArray &serverText, const IcsEvent &base, const IcsEvent &next,
                             const QDateTime &stamp);
    // Our lunar series in the form a server without RSCALE keeps: the rule
    // as X-REMINDERCTRL-RRULE and its dates as RDATE, so that other
    // calendars show the days and the device reads the rule back.
    static QByteArray lunarOtherForm(const QByteArray &text, const IcsEvent &evt);
    // The file name of a new resource: the UID in characters every server takes.
    static QString fileName(const QString &uid);
};

#endif
