/*
 * Gives a day's record its blank start, its completion rate and its identity. Comparing and
 * hashing reduce the date through localDayOf(), so a date that carries a time of day still matches
 * its day.
 */
#include "features/analytics/domain/entities/daily_metric.h"

#include <algorithm>
#include <functional>

namespace vevuvi {

DateTime localDayOf(const DateTime &date)
{
    // Takes the date's own fields without converting to local time first: 22:30 UTC on 1 May gives
    // local midnight of 1 May in any zone.
    return DateTime::local(date.year(), date.month(), date.day());
}

DailyMetric DailyMetric::emptyDay(const DateTime &day)
{
    DailyMetric metric;
    metric.date = localDayOf(day);
    return metric;
}

DateTime DailyMetric::normalizedDate() const
{
    return localDayOf(date);
}

double DailyMetric::taskCompletionRate() const
{
    const int base = std::max(tasksCreated, tasksCompleted);
    if (base <= 0)
        return 0.0;
    return std::clamp(double(tasksCompleted) / double(base), 0.0, 1.0);
}

bool DailyMetric::operator==(const DailyMetric &other) const
{
    if (!normalizedDate().isAtSameMomentAs(other.normalizedDate()))
        return false;
    if (updatedAt.has_value() != other.updatedAt.has_value())
        return false;
    // Here both values are set or both are empty, so the dereference happens only with two values.
    return !updatedAt || updatedAt->isAtSameMomentAs(*other.updatedAt);
}

std::size_t DailyMetric::hash() const noexcept
{
    const std::size_t day = std::hash<qint64>{}(normalizedDate().microsecondsSinceEpoch());
    // A metric never saved mixes in a fixed constant instead of a time.
    const std::size_t saved = updatedAt ? std::hash<qint64>{}(updatedAt->microsecondsSinceEpoch()) : 0x9e3779b9U;
    return day ^ (saved + 0x9e3779b97f4a7c15ULL + (day << 6) + (day >> 2));
}

} // namespace vevuvi
