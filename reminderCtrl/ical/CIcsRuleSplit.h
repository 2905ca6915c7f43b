#ifndef CICSRULESPLIT_H
#define CICSRULESPLIT_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QStringList>

#include <libical/ical.h>

// A Gregorian rule of a file as repeats the store has: its instances, as
// libical expands them, split by the key of a repeat kind into store
// events whose repeats give exactly those instances (several weekdays into
// several weekly events, an hourly rule into daily ones), or not at all.
class CIcsRuleSplit
{
    Q_DECLARE_TR_FUNCTIONS(CIcsRuleSplit)

public:
    // One store event a rule is split into: its kind and first occurrence.
    struct Part {
        int kind = 0;
        QDateTime start;
    };
    struct Result {
        bool exact = true;
        QStringList reasons;
        QList<Part> parts;
    };

    // Instances of a rule compared with the store's repeats; four years show
    // a leap day and every weekday of every date. The cap keeps an hourly
    // rule cheap. A rule split into more events than kMaxParts is not worth
    // a person's list.
    static constexpr int kCheckYears = 4;
    static constexpr int kMaxInstances = 3000;
    static constexpr int kMaxParts = 24;

    // The instances of rule from dtstart within the check window, as the
    // device's local times; zone null: floating or dates.
    static QList<QDateTime> instancesOf(icalrecurrencetype rule, icaltimetype dtstart, icaltimezone *zone);
    // The parts whose repeats give the instances; false when none do.
    static bool split(const QList<QDateTime> &instances, Result &out);
    // The store's occurrences of the parts within first..last, in order.
    static QList<QDateTime> storeOccurrences(const QList<Part> &parts, const QDateTime &first, const QDateTime &last);
};

#endif
