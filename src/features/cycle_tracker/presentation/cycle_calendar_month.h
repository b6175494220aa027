#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"

#include <utility>

namespace vevuvi {

// The first day of the anchor's month in the calendar and the first day of the month after it
// (exclusive), both at local midnight.
std::pair<DateTime, DateTime> cycleMonthBounds(const DateTime &anchor, CycleCalendarSystem calendarSystem);

// The first day, at local midnight, of the month `delta` whole months after the anchor's month.
DateTime shiftCycleMonth(const DateTime &anchor, int delta, CycleCalendarSystem calendarSystem);

// The number of days of the month that starts on `first`.
int cycleMonthLength(const DateTime &first, CycleCalendarSystem calendarSystem);

// Empty cells before the first day in a week that starts on Saturday.
int cycleMonthLeadingBlanks(const DateTime &first);

// The day number of the date in the calendar.
int cycleDayOfMonth(const DateTime &date, CycleCalendarSystem calendarSystem);

// Whether two dates fall on the same local calendar day.
bool isSameCycleDay(const DateTime &a, const DateTime &b);

} // namespace vevuvi
