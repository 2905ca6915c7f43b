/*
 * Field-by-field equality, which SeriesChanges needs to compare its moved maps.
 */
#include "SeriesOverride.h"

bool SeriesOverride::operator==(const SeriesOverride &o) const
{
    return start == o.start && end == o.end && title == o.title && content == o.content && alertMins == o.alertMins;
}
