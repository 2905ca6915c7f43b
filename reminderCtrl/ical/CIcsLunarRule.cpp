/*
 * Stores an RRULE value as the text of an X- property and turns that text back into a parsed RRULE
 * property when an event is read.
 */
#include "CIcsLunarRule.h"

#include <QList>

const char CIcsLunarRule::kProperty[] = "X-REMINDERCTRL-RRULE";

namespace {

bool isOurs(icalproperty *p)
{
    return qstrcmp(icalproperty_get_x_name(p), CIcsLunarRule::kProperty) == 0;
}

} // namespace

icalproperty *CIcsLunarRule::property(const QByteArray &rule)
{
    icalproperty *x = icalproperty_new_x(rule.constData());
    icalproperty_set_x_name(x, kProperty);
    return x;
}

icalproperty *CIcsLunarRule::ruleOf(icalcomponent *ev)
{
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY)) {
        if (!isOurs(p) || !icalproperty_get_x(p))
            continue;
        const QByteArray line = QByteArray("RRULE:") + QByteArray(icalproperty_get_x(p)).trimmed();
        icalproperty *r = icalproperty_new_from_string(line.constData());
        if (r && icalproperty_isa(r) == ICAL_RRULE_PROPERTY
            && QByteArray(icalproperty_get_rrule(r).rscale).toUpper() == "CHINESE")
            return r;
        // Text that parses to something else, or to a rule without RSCALE=CHINESE, is freed here
        // and the search goes on.
        if (r)
            icalproperty_free(r);
    }
    return nullptr;
}

void CIcsLunarRule::drop(icalcomponent *ev)
{
    // The matches are gathered first because removing a property while get_next walks the same
    // component would upset its cursor.
    QList<icalproperty *> ours;
    for (icalproperty *p = icalcomponent_get_first_property(ev, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(ev, ICAL_X_PROPERTY))
        if (isOurs(p))
            ours.append(p);
    for (icalproperty *p : ours) {
        icalcomponent_remove_property(ev, p);
        icalproperty_free(p);
    }
}
