#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/clearable.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace vevuvi {

// The fields a metric's change may set. A count or the score that is not named stays; the
// check-in values and `updatedAt` are kept, set or cleared (`= std::nullopt`).
struct DailyMetricPatch {
    std::optional<int> tasksCreated;
    std::optional<int> tasksCompleted;
    std::optional<int> focusMinutes;
    std::optional<int> focusSessions;
    std::optional<int> habitCompletions;
    Clearable<int> sleepMinutes;
    Clearable<int> sleepQuality;
    Clearable<int> moodScore;
    Clearable<int> energyScore;
    std::optional<double> productivityScore;
    Clearable<DateTime> updatedAt;
};

// What the user did on one calendar day. Two metrics are the same when they name the same day
// and carry the same `updatedAt`; the counts and scores take no part.
struct DailyMetric {
    // The day, at local midnight.
    DateTime date;
    int tasksCreated = 0;
    int tasksCompleted = 0;
    // Whole minutes of completed focus sessions.
    int focusMinutes = 0;
    int focusSessions = 0;
    int habitCompletions = 0;
    std::optional<int> sleepMinutes;
    std::optional<int> sleepQuality;
    std::optional<int> moodScore;
    std::optional<int> energyScore;
    // 0..100.
    double productivityScore = 0.0;
    // The last save, UTC.
    std::optional<DateTime> updatedAt;

    // A new day's record: zero counts, no check-in values, score 0 and never saved.
    static DailyMetric emptyOn(const DateTime &day);

    // Local midnight of `date`'s year, month and day.
    DateTime normalizedDate() const;
    // Completed over the larger of created and completed, within 0..1; 0 when both are 0.
    double taskCompletionRate() const;

    // A copy with the patch's fields; `date` never changes.
    DailyMetric copyWith(const DailyMetricPatch &patch) const;

    std::size_t hash() const;

    friend bool operator==(const DailyMetric &a, const DailyMetric &b);
};

inline std::size_t qHash(const DailyMetric &metric, std::size_t seed = 0)
{
    return metric.hash() ^ seed;
}

} // namespace vevuvi

template <>
struct std::hash<vevuvi::DailyMetric> {
    std::size_t operator()(const vevuvi::DailyMetric &metric) const { return metric.hash(); }
};
