#pragma once

#include "core/datetime/date_time.h"

#include <cstddef>
#include <optional>

namespace vevuvi {

// What the user did on one calendar day, kept up to date by the analytics consumers.
struct DailyMetric {
    // The day's local midnight.
    DateTime date;
    int tasksCreated = 0;
    int tasksCompleted = 0;
    // Whole minutes of completed focus sessions.
    int focusMinutes = 0;
    int focusSessions = 0;
    int habitCompletions = 0;
    // From the morning check-in.
    std::optional<int> sleepMinutes;
    std::optional<int> sleepQuality;
    std::optional<int> moodScore;
    std::optional<int> energyScore;
    // 0..100.
    double productivityScore = 0.0;
    // The last save, UTC.
    std::optional<DateTime> updatedAt;

    // A day without records: zero counts, nothing from a check-in, score 0, never saved. Its
    // date is the local midnight of `day`'s own year, month and day.
    static DailyMetric emptyDay(const DateTime &day);

    // The local midnight of the date's year, month and day.
    DateTime normalizedDate() const;
    // Completed over the larger of created and completed, within 0..1; 0 when both are 0.
    double taskCompletionRate() const;

    // Same day and same last save; the counts and scores play no part.
    bool operator==(const DailyMetric &other) const;
    std::size_t hash() const noexcept;
};

// The local midnight of the date's own year, month and day.
DateTime localDayOf(const DateTime &date);

inline std::size_t qHash(const DailyMetric &metric, std::size_t seed = 0) noexcept
{
    return metric.hash() ^ seed;
}

} // namespace vevuvi
