#ifndef EVENTLISTS_H
#define EVENTLISTS_H

// The event lists the store hands to the pages, as texts a test compares.

#include "CEvent.h"

#include <QList>
#include <QObject>
#include <QStringList>

// The titles of a list of events, in list order; a null entry gives a null title.
inline QStringList titlesOf(const QList<QObject *> &list)
{
    QStringList titles;
    for (QObject *o : list) {
        const auto *e = qobject_cast<CEvent *>(o);
        titles << (e ? e->getEvtTitle() : QString());
    }
    return titles;
}

#endif
