/*
 * Implements the daily record's blank start, its patching and its identity. Equality and hash()
 * both go by the normalized day and updatedAt, so a change to one must be matched in the other or
 * hashed containers break.
 */
#include "features/analytics/domain/daily_metric.h"

#include "core/datetime/date_only.h"

#include <QHashFunctions>

#include <algorithm>

namespace vevuvi {

DailyMetric DailyMetric::emptyOn(const DateTime &day)
{
    DailyMetric metric;
    metric.date = dateOnly(day);
    return metric;
}

DateTime DailyMetric::normalizedDate() const
{
    return dateOnly(date);
}

double DailyMetric::taskCompletionRate() const
{
    // Tasks created on earlier days can be completed today: 1 created and 4 completed give 4/4 =
    // 1, not 4.
    const int whole = std::max(tasksCreated, tasksCompleted);
    if (whole <= 0)
        return 0.0;
    return std::clamp(double(tasksCompleted) / double(whole), 0.0, 1.0);
}

DailyMetric DailyMetric::copyWith(const DailyMetricPatch &patch) const
{
    // The full copy carries over date, which the patch cannot name. A field added to the patch
    // needs its own line below, or its value is silently ignored.
    DailyMetric copy = *this;
    copy.tasksCreated = patch.tasksCreated.value_or(tasksCreated);
    copy.tasksCompleted = patch.tasksCompleted.value_or(tasksCompleted);
    copy.focusMinutes = patch.focusMinutes.value_or(focusMinutes);
    copy.focusSessions = patch.focusSessions.value_or(focusSessions);
    copy.habitCompletions = patch.habitCompletions.value_or(habitCompletions);
    copy.sleepMinutes = patch.sleepMinutes.applyTo(sleepMinutes);
    copy.sleepQuality = patch.sleepQuality.applyTo(sleepQuality);
    copy.moodScore = patch.moodScore.applyTo(moodScore);
    copy.energyScore = patch.energyScore.applyTo(energyScore);
    copy.productivityScore = patch.productivityScore.value_or(productivityScore);
    copy.updatedAt = patch.updatedAt.applyTo(updatedAt);
    return copy;
}

std::size_t DailyMetric::hash() const
{
    // The last argument tells a metric never saved from one whose updatedAt happens to hash to 0.
    return qHashMulti(0, normalizedDate().hash(), updatedAt ? updatedAt->hash() : std::size_t(0), bool(updatedAt));
}

bool operator==(const DailyMetric &a, const DailyMetric &b)
{
    return a.normalizedDate() == b.normalizedDate() && a.updatedAt == b.updatedAt;
}

} // namespace vevuvi
