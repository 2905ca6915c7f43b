#ifndef NEWEVTINFO_H
#define NEWEVTINFO_H

#include <QDateTime>
#include <QString>

// A new event as the new-event page hands it over.
struct NewEvtInfo {
    QString title;
    QString content;
    QDateTime startDateTime;
    QDateTime endDateTime;
    int alertIndex = 0; // alert-minute code 0..4
    int repeatSet = 0;
    int eventType = 0;
};

#endif
