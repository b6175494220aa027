#pragma once

#include "core/datetime/date_time.h"

namespace vevuvi {

// The next time a daily reminder at `minuteOfDay` (minutes after local midnight) comes after
// `now`: that time on today's calendar date when it lies after now, else the same local time
// on the next calendar day (built from the date, so a clock change in between does not shift
// it). A time equal to now goes to the next day.
DateTime nextDailyOccurrence(const DateTime &now, int minuteOfDay);

} // namespace vevuvi
