#ifndef SERIESCHANGES_H
#define SERIESCHANGES_H

#include "SeriesOverride.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <QString>
#include <QVector>

#include <algorithm>

// What the second table holds for one event: the occurrences a series
// skips and the ones changed, both by the day the rule gives them (their
// original day), and where the series ends. A series ends after its until
// day or after count occurrences, whichever comes first; the count counts
// the occurrences the rule gives, skipped and changed ones included.
struct SeriesChanges {
    QVector<QDate> skipped;               // ascending, no repeats
    QMap<QDate, SeriesOverride> moved;    // by original day
    QDate until;                          // null: no end by date
    int count = 0;                        // 0: no end by count
    bool allDay = false;                  // stored as 00:00..23:59 in the event row
    // The repeat's form beyond its kind (Gregorian kinds): every interval-th
    // day, week, month or year from the start's; a weekly repeat on each
    // weekday of weekdays (bit d for ISO weekday d, 1 Monday .. 7 Sunday; 0:
    // the start's); a monthly one on the monthWeek-th (1..5, -1 the last)
    // weekday of weekdays' one day, or on the last day of each month.
    int interval = 1;
    static constexpr int kMaxInterval = 999;
    int weekdays = 0;
    int monthWeek = 0;
    bool monthLastDay = false;
    // The last alert served, when a day may hold two (a changed occurrence
    // beside a regular one): of the served day of the event row, the alerts
    // up to servedTime are served. Without it, or when the event row names
    // another day (an earlier version served it), the whole day is.
    QDate servedDay;
    QTime servedTime;
    // The occurrence (by its original day) a pending snooze was taken from,
    // while the event row's again-remind moment is still snoozedAt.
    QDate snoozedOriginal;
    QDateTime snoozedAt;

    bool isEmpty() const
    {
        return skipped.isEmpty() && moved.isEmpty() && !until.isValid() && count <= 0 && !allDay && !hasForm();
    }
    bool hasForm() const { return interval > 1 || weekdays != 0 || monthWeek != 0 || monthLastDay; }
    bool hasEnd() const { return until.isValid() || count > 0; }
    bool isSkipped(const QDate &day) const { return std::binary_search(skipped.begin(), skipped.end(), day); }
    void addSkipped(const QDate &day);
    bool operator==(const SeriesChanges &o) const;
};

#endif
