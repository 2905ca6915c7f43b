#ifndef CICSRULEMAPPING_H
#define CICSRULEMAPPING_H

#include "CIcsMapping.h"
#include "CIcsRuleSplit.h"
#include "CIcsTime.h"

#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <libical/ical.h>

// The repeat of an event and the RRULE of a VEVENT, both ways, for
// CIcsMapping: the store's kinds and forms as RRULE (lunar kinds by RFC
// 7529), and a rule read as what the store can hold of it — a kind and form
// of its own, its parts (CIcsRuleSplit), or its first occurrence alone.
class CIcsRuleMapping
{
    // Its texts are reasons the mapping gives, in the mapping's catalog.
    Q_DECLARE_TR_FUNCTIONS(CIcsMapping)

public:
    // The RRULE value of a repeat kind from a start; empty for one-time
    // events and unknown kinds or a lunar start the engine cannot convert.
    static QString rruleOf(int repeatSet, const QDate &start);
    // Adds evt's repeat to its VEVENT: the RRULE with its form and end (or,
    // for other calendars, a lunar series as its dates and the lunar rule)
    // and EXDATE for the skipped occurrences.
    static void addTo(icalcomponent *vevent, const IcsEvent &evt, CIcsMapping::Form form);

    struct Read {
        QList<CIcsRuleSplit::Part> parts; // the events the store adds: kind and start each
        bool heldWithEnd = false;         // the rule's end and skips go with its parts
        bool lunarForm = false;           // the rule is the lunar rule beside its dates
        QString refused;                  // why the event is refused; empty when it is not
    };
    // The repeat of vevent, whose DTSTART (dtstart, read as start) *evt
    // starts at: its end and form go into evt->changes, what is
    // approximated into *reasons.
    static Read read(icalcomponent *vevent, IcsEvent *evt, const CIcsTime::Moment &start, const icaltimetype &dtstart,
                     const CIcsTime::BadZones *badZones, QStringList *reasons);
};

#endif
