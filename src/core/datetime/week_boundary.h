#pragma once

#include "core/datetime/date_calendar_system.h"

namespace vevuvi {

class DateTime;

// The week begins on Saturday in the Persian calendar and on Monday in the Gregorian one.
class WeekBoundary {
public:
    WeekBoundary() = delete;

    // Midnight of the first day of the week containing the date, in the input's kind.
    // Steps back whole calendar days, so a local result is a local midnight even when
    // the week crosses a DST change (or the first existing instant after a skipped one).
    static DateTime startOf(const DateTime &date, DateCalendarSystem calendar = DateCalendarSystem::persian);
};

} // namespace vevuvi
