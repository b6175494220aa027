/*
 * Builds a day from its own midnight to the next, keeping the input's kind, and renders and hashes
 * the pair.
 */
#include "core/datetime/day_boundary.h"

#include <QString>

using namespace Qt::StringLiterals;

namespace vevuvi {

DayBoundary DayBoundary::forDate(const DateTime &dateTime)
{
    const int year = dateTime.year();
    const int month = dateTime.month();
    const int day = dateTime.day();
    // The next midnight is day + 1, not 24 hours later; 31 December gives day 32, which the
    // factories turn into 1 January.
    if (dateTime.isUtc())
        return DayBoundary(DateTime::utc(year, month, day), DateTime::utc(year, month, day + 1));
    return DayBoundary(DateTime::local(year, month, day), DateTime::local(year, month, day + 1));
}

DayBoundary DayBoundary::today(const std::function<DateTime()> &now)
{
    return forDate(now());
}

QString DayBoundary::toString() const
{
    return u"DayBoundary(start: "_s + _start.toString() + u", endExclusive: "_s + _endExclusive.toString() + u')';
}

// Leaves the kinds out because == ignores them.
std::size_t DayBoundary::hash() const noexcept
{
    const std::size_t a = std::hash<qint64>{}(_start.microsecondsSinceEpoch());
    const std::size_t b = std::hash<qint64>{}(_endExclusive.microsecondsSinceEpoch());
    return a * 31 + b;
}

} // namespace vevuvi
