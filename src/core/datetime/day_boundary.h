#pragma once

#include "core/datetime/date_time.h"

#include <cstddef>
#include <functional>

class QString;

namespace vevuvi {

// One calendar day as the half-open interval [start, endExclusive).
class DayBoundary {
public:
    DayBoundary(DateTime start, DateTime endExclusive) : _start(start), _endExclusive(endExclusive) {}

    // The day of the date-time's own calendar fields: UTC midnights for a UTC value,
    // local midnights (23 or 25 hours apart across a DST change) otherwise.
    static DayBoundary forDate(const DateTime &dateTime);
    // forDate of the clock's answer.
    static DayBoundary today(const std::function<DateTime()> &now);

    const DateTime &start() const noexcept { return _start; }
    const DateTime &endExclusive() const noexcept { return _endExclusive; }

    // Same instants, whatever the kinds.
    bool operator==(const DayBoundary &other) const noexcept
    {
        return _start.isAtSameMomentAs(other._start) && _endExclusive.isAtSameMomentAs(other._endExclusive);
    }

    // "DayBoundary(start: <start>, endExclusive: <endExclusive>)".
    QString toString() const;
    std::size_t hash() const noexcept;

private:
    DateTime _start;
    DateTime _endExclusive;
};

inline std::size_t qHash(const DayBoundary &boundary, std::size_t seed = 0) noexcept
{
    return boundary.hash() ^ seed;
}

} // namespace vevuvi

template <>
struct std::hash<vevuvi::DayBoundary> {
    std::size_t operator()(const vevuvi::DayBoundary &b) const noexcept { return b.hash(); }
};
