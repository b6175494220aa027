/*
 * Drops the time of day; where the zone skips midnight, the day starts later.
 */
#include "core/datetime/date_only.h"

#include "core/datetime/date_time.h"

namespace vevuvi {

DateTime dateOnly(const DateTime &dateTime)
{
    return DateTime::local(dateTime.year(), dateTime.month(), dateTime.day());
}

} // namespace vevuvi
