#ifndef SERIESORACLE_H
#define SERIESORACLE_H

// A series read as RFC 5545 reads an RRULE with COUNT or UNTIL, EXDATE and
// RECURRENCE-ID overrides, stated from the calendar alone (the Gregorian
// and lunar repeat oracles), without the recurrence engine: the rule gives
// the instances in order; COUNT keeps the first N of them and UNTIL those
// up to its day; an EXDATE takes its instance out; an override replaces
// its instance's start and end. python-dateutil's rrule/rruleset agree on
// the Gregorian kinds (same day of month or year, days a month lacks
// skipped).

#include "GregorianRepeatOracle.h"
#include "LunarRepeatOracle.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

namespace SeriesOracle {

struct Override {
    QDateTime start;
    QDateTime end;
    int alertMins = 0;
    QString title;
};

struct Series {
    QString title;
    int kind = 0;
    QDateTime start;
    QDateTime end;   // of the first instance
    int alertMins = 5;
    QDate until;     // UNTIL; null: none
    int count = 0;   // COUNT; 0: none
    QSet<QDate> exdates;
    QMap<QDate, Override> overrides; // by RECURRENCE-ID day
};

struct Instance {
    QDate original;
    QDateTime start;
    QDateTime end;
    QDateTime alert;
    QString title;
};

// The days the rule gives from the start up to last, in order.
inline QList<QDate> ruleDays(const Series &s, const QDate &last)
{
    const QDate first = s.start.date();
    if (s.kind == 5 || s.kind == 6)
        return LunarRepeatOracle::occurrences(s.kind, first, first, last);
    QList<QDate> days;
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        if (GregorianRepeatOracle::occursOn(s.kind, first, d))
            days << d;
    }
    return days;
}

// Every instance whose rule day is up to last.
inline QList<Instance> instances(const Series &s, const QDate &last)
{
    QList<Instance> out;
    QList<QDate> days = ruleDays(s, last);
    if (s.kind != 0 && s.count > 0 && days.size() > s.count)
        days = days.mid(0, s.count);
    const qint64 length = s.start.secsTo(s.end);
    for (const QDate &d : days) {
        if (s.kind != 0 && s.until.isValid() && d > s.until)
            break;
        if (s.exdates.contains(d))
            continue;
        Instance i;
        i.original = d;
        i.start = QDateTime(d, s.start.time());
        i.end = i.start.addSecs(length);
        i.alert = i.start.addSecs(-qint64(s.alertMins) * 60);
        i.title = s.title;
        if (s.overrides.contains(d)) {
            const Override &o = s.overrides[d];
            i.start = o.start;
            i.end = o.end;
            i.alert = o.start.addSecs(-qint64(o.alertMins) * 60);
            i.title = o.title;
        }
        out << i;
    }
    return out;
}

// DTEND is exclusive: an instance ending at 00:00 does not reach that day.
inline bool covers(const Instance &i, const QDate &day)
{
    const QDate last = i.end.date() > i.start.date() && i.end.time() == QTime(0, 0) ? i.end.date().addDays(-1)
                                                                                   : i.end.date();
    return i.start.date() <= day && day <= qMax(i.start.date(), last);
}

} // namespace SeriesOracle

#endif
