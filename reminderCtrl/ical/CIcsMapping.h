#ifndef CICSMAPPING_H
#define CICSMAPPING_H

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "CIcsTime.h"
#include "IcsEvent.h"

#include <libical/ical.h>

// The mapping between a stored event and a VEVENT (RFC 5545, lunar repeats
// by RFC 7529), in both directions; the one place that knows it, so that a
// file and a later sync with a server name things alike.
//
//   store                        iCalendar
//   title / content              SUMMARY / DESCRIPTION
//   start / end                  DTSTART / DTEND with the device's TZID and its VTIMEZONE
//   repeat 1..4                  RRULE:FREQ=DAILY|WEEKLY|MONTHLY|YEARLY
//   repeat 5 (lunar monthly)     RRULE:RSCALE=CHINESE;FREQ=MONTHLY;BYMONTHDAY=d;SKIP=BACKWARD
//   repeat 6 (lunar yearly)      RRULE:RSCALE=CHINESE;FREQ=YEARLY;BYMONTH=m|mL;BYMONTHDAY=d;SKIP=BACKWARD
//   alert lead n > 0 / 0 / none  VALARM TRIGGER:-PTnM / TRIGGER:PT0S / no VALARM
//   event type                   X-REMINDERCTRL-TYPE (only when not 0)
//   stable id                    UID, kept beside the store (CIcsUidTable)
//   all day                      DTSTART/DTEND;VALUE=DATE (DTEND the day after the last)
//   end by date / by count       RRULE ...;UNTIL= (UTC, or a date) / ...;COUNT=n, the earlier of both
//   skipped occurrence           EXDATE at the occurrence's original start
//   changed occurrence           a VEVENT of the same UID with RECURRENCE-ID, its own
//                                DTSTART, DTEND, SUMMARY, DESCRIPTION and VALARM
//   span of several days         DTEND on a later day
//
// For other calendars, which read RSCALE as a Gregorian rule or refuse it,
// a lunar series is written as its Gregorian dates instead: RDATE for
// kYearsOfDates years, and its exact rule in X-REMINDERCTRL-RRULE, which
// the import reads back as the lunar series.
class CIcsMapping
{
    Q_DECLARE_TR_FUNCTIONS(CIcsMapping)

public:
    static constexpr int kNoAlert = -1;
    static constexpr int kYearsOfDates = 30;

    // Exact: lunar repeats as RRULE:RSCALE=CHINESE (our devices, RFC 7529
    // readers). OtherCalendars: lunar repeats as their dates.
    enum class Form { Exact, OtherCalendars };

    // A VCALENDAR as this device writes one (version, product, Gregorian
    // scale, the device's VTIMEZONE) with no event yet; the caller owns it.
    static icalcomponent *newCalendar();

    // The VEVENT of an event; the caller owns it. Lunar dates are written
    // up to kYearsOfDates years after now.
    static icalcomponent *toVEvent(const IcsEvent &evt, const QDateTime &stamp, Form form = Form::Exact);
    // The VEVENT of one changed occurrence of evt's series.
    static icalcomponent *toOverride(const IcsEvent &evt, const QDate &original, const SeriesOverride &change,
                                     const QDateTime &stamp, Form form = Form::Exact);
    // Whether the store gives back a lead of these minutes as it was written.
    static bool leadIsStorable(int minutes);

    struct Mapped {
        enum Verdict { Exact, Approximated, Refused };
        Verdict verdict = Refused;
        QStringList reasons;   // why approximated or refused
        QList<IcsEvent> events; // what the store adds (several when a rule is split)
    };
    // Maps one VEVENT; its calendar (the parent) resolves the time zones,
    // except those of badZones. An event is judged on its own: whatever
    // is wrong with it refuses it alone.
    static Mapped fromVEvent(icalcomponent *vevent, const CIcsTime::BadZones *badZones = nullptr);
    // A VEVENT with RECURRENCE-ID as the change of the occurrence of its
    // original day (the device's date of its RECURRENCE-ID); false, with
    // the reason, when it cannot be one; *notes: what it approximates.
    // STATUS:CANCELLED makes it a skipped occurrence (*cancelled).
    static bool overrideOf(icalcomponent *vevent, QDate *original, SeriesOverride *change, bool *cancelled,
                           QString *why, QStringList *notes, const CIcsTime::BadZones *badZones = nullptr);

    // A changed occurrence whose series is not in the file, as the one-time
    // event it is, under the UID of its series and original day.
    static Mapped fromDetached(icalcomponent *vevent, const QDate &original,
                               const CIcsTime::BadZones *badZones = nullptr);

    // What libical could not read in the properties of vevent (and its
    // alarms) that the store takes: "DTEND 的值读不出" per property. A
    // note about anything else (an empty LOCATION, an X- property) is no
    // concern of the store's. *startLost: DTSTART itself.
    static QStringList parseNotes(icalcomponent *vevent, bool *startLost);

private:
    static Mapped mapVEvent(icalcomponent *vevent, bool asOverride, const CIcsTime::BadZones *badZones);
};

#endif
