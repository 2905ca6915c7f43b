#ifndef ICSEVENT_H
#define ICSEVENT_H

#include "SeriesChanges.h"

#include <QDateTime>
#include <QString>

// One reminder event in the shape both directions share: the fields of the
// store a calendar file can carry, and the UID that names the event outside
// the device. Times are the device's local time.
struct IcsEvent
{
    QString uid;
    QString title;
    QString content;
    QDateTime start;
    QDateTime end;
    int repeatSet = 0;
    int alertMins = 5; // minutes before the start; 0 at the start; negative: no alert
    int eventType = 0;
    // Skipped and changed occurrences, the end, all day.
    SeriesChanges changes;
};

#endif
