#pragma once

#include "core/datetime/date_time.h"

namespace vevuvi {

// Calendar-day steps in local time: a day across a clock change is still one day.

// Local midnight of the local day of `at`, moved by `days` calendar days.
DateTime educationDayAfter(const DateTime &at, int days);
inline DateTime educationDayStart(const DateTime &at)
{
    return educationDayAfter(at, 0);
}
// The local date of `at` as days since 1970-01-01.
qint64 educationLocalDayNumber(const DateTime &at);
// The local date of `to` less the local date of `from`, in days.
qint64 educationCalendarDaysBetween(const DateTime &from, const DateTime &to);

} // namespace vevuvi
