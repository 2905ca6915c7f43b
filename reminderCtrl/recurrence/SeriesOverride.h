#ifndef SERIESOVERRIDE_H
#define SERIESOVERRIDE_H

#include <QDateTime>
#include <QString>

// One occurrence of a series changed on its own: its own start and end (on
// the same or another day), title, content and alert lead in minutes.
struct SeriesOverride {
    QDateTime start;
    QDateTime end;
    QString title;
    QString content;
    int alertMins = 0;

    bool operator==(const SeriesOverride &o) const;
};

#endif
