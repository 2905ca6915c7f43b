// Feeds arbitrary bytes to the iCalendar import's reading and mapping (what
// runs before anything is written). Whatever it accepts must be storable,
// and each event it maps must come back the same through an export.

#include "CClock.h"
#include "CIcsImporter.h"
#include "CIcsMapping.h"
#include "CIcsRuleSplit.h"
#include "CRepeatRule.h"

#include <QByteArray>
#include <QDateTime>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Aborting is what makes libFuzzer keep the input as a crash; the message tells which rule broke.
void check(bool ok, const char *what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_icsimport: %s\n", what);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The pinned clock keeps the planning of one input the same on whatever day it is replayed.
    CClock::setNow(QDateTime(QDate(2024, 1, 1), QTime(6, 0)));
    const QByteArray text(reinterpret_cast<const char *>(data), int(size));
    const CIcsImporter::Plan plan = CIcsImporter::plan(text);
    // Exactly one of the two must hold: ok with an empty message, or not ok with a message.
    check(plan.ok != !plan.message.isEmpty(), "a refusal without its reason, or a reason on success");
    for (const CIcsImporter::Item &item : plan.items) {
        const CIcsMapping::Mapped &m = item.mapped;
        // A carried item must skip the checks below, where an empty event list is accepted only
        // with the Refused verdict.
        if (item.carried) {
            check(m.events.isEmpty(), "a carried occurrence with events of its own");
            continue;
        }
        check((m.verdict == CIcsMapping::Mapped::Exact) == m.reasons.isEmpty(), "a verdict that disagrees with its reasons");
        // Checked both ways: Refused means no events, and every other verdict must bring at least
        // one.
        check((m.verdict == CIcsMapping::Mapped::Refused) == m.events.isEmpty(), "a refusal with events, or none without");
        check(m.events.size() <= CIcsRuleSplit::kMaxZoneParts + CIcsRuleSplit::kMaxParts + 1, "a rule split into too many events");
        for (const IcsEvent &e : m.events) {
            check(e.start.isValid(), "an event without a valid start");
            check(CRepeatRule::canStartOn(e.repeatSet, e.start.date()), "an event the store refuses");
            // An end equal to the start passes, so an event of zero length is accepted.
            check(e.end.isValid() && e.end >= e.start, "an end before the start");
            check(CIcsMapping::leadIsStorable(e.alertMins), "a lead the store cannot keep");

            // Out and in again: the same event.
            icalcomponent *cal = icalcomponent_new(ICAL_VCALENDAR_COMPONENT);
            // The calendar takes ownership of the added component, so the one free below releases
            // both. What back holds is still compared after that free and so must not point into
            // the tree.
            icalcomponent_add_component(cal, CIcsMapping::toVEvent(e, QDateTime::currentDateTimeUtc()));
            const CIcsMapping::Mapped back =
                CIcsMapping::fromVEvent(icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT));
            icalcomponent_free(cal);
            // This also guards first() below, which needs a list that is not empty.
            check(back.events.size() == 1, "an exported event that does not come back as one");
            const IcsEvent &b = back.events.first();
            check(b.repeatSet == e.repeatSet && b.start == e.start && b.alertMins == e.alertMins
                      && b.title == e.title && b.eventType == e.eventType,
                  "an exported event that comes back changed");
            // Skipped days are compared only for a repeating event; with repeatSet 0 they are
            // ignored.
            check(b.changes.allDay == e.changes.allDay && (e.repeatSet == 0 || b.changes.skipped == e.changes.skipped),
                  "an exported series that comes back with other skips or all-day mark");
        }
    }
    return 0;
}
