#pragma once

#include "core/datetime/date_time.h"

namespace vevuvi {

// A closed span of time: both ends belong to it.
class DateRange {
public:
    // Throws ArgumentError when end is before start.
    DateRange(DateTime start, DateTime end);

    const DateTime &start() const noexcept { return _start; }
    const DateTime &end() const noexcept { return _end; }

    // Neither before start nor after end.
    bool contains(const DateTime &dateTime) const noexcept
    {
        return !dateTime.isBefore(_start) && !dateTime.isAfter(_end);
    }

    // DateTime equality: same instants and same kinds.
    bool operator==(const DateRange &other) const noexcept = default;

private:
    DateTime _start;
    DateTime _end;
};

} // namespace vevuvi
