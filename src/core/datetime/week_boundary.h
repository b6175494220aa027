#pragma once

#include "core/datetime/date_calendar_system.h"

#include <array>

namespace vevuvi {

class DateTime;

// The weekdays (1 Monday … 7 Sunday) in the order of a Persian week: Saturday first.
inline constexpr std::array<int, 7> persianWeekOrder{6, 7, 1, 2, 3, 4, 5};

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
