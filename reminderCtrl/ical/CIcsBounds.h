#ifndef CICSBOUNDS_H
#define CICSBOUNDS_H

#include <QCoreApplication>
#include <QString>

#include <libical/ical.h>

// What libical would do with the rules of a parsed calendar, worked out
// from the rules alone before anything expands them: an event's rule walked
// instance by instance, and a VTIMEZONE whose every rule libical turns into
// a list of changes up to its last year at the first time converted with
// the zone. A rule libical walks period by period (each second of
// FREQ=SECONDLY) until it finds an instance may walk to that last year when
// nothing matches, so a rule that filters its periods is counted by every
// period up to there. A calendar past any bound is refused as a whole.
class CIcsBounds
{
    Q_DECLARE_TR_FUNCTIONS(CIcsBounds)

public:
    // The year libical's iterator and zone expansion stop at (64-bit time).
    static constexpr int kLastYear = 2582;
    // Periods one rule may walk: about half a second of libical on a PC.
    static constexpr qint64 kMaxRuleSteps = 200000;
    // Periods and instances of all the rules of a file together.
    static constexpr qint64 kMaxFileWork = 2000000;
    // Zone changes libical may list for all the zones of a file together
    // (some 50 bytes each); a real zone has one or two a year.
    static constexpr qint64 kMaxZoneChanges = 50000;
    // Changed or cancelled occurrences (RECURRENCE-ID) of one series.
    static constexpr int kMaxOverridesPerSeries = 1000;

    struct Walk {
        qint64 steps = 0;     // periods the iterator visits
        qint64 instances = 0; // instances it can give, at most
    };

    // Why expanding the calendar root would pass a bound; empty when it
    // would not. Reads the tree only.
    static QString check(icalcomponent *root);

    // The walk of rule from dtstart. An event's walk ends after
    // stopAfter instances (its reader's own cap) or the first past
    // windowYears; a zone's (stopAfter 0) runs to kLastYear.
    static Walk walkOf(const icalrecurrencetype &rule, const icaltimetype &dtstart, int stopAfter, int windowYears);
};

#endif
