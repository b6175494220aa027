#pragma once

#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/domain/entities/weight_entry.h"

#include <QList>

#include <map>
#include <optional>

namespace vevuvi {

// A range of days of water.
struct HydrationStatistics {
    // Days of the range with at least one intake.
    int loggedDays = 0;
    // Per day of the range, logged or not.
    double averageDailyMl = 0;
    // Share of the range's days that reached the goal; 0 without a goal above zero.
    double goalMetRatio = 0;
    // The same average over the equally long range just before.
    double previousAverageDailyMl = 0;

    // Relative to the previous range; none when the previous range had no water.
    std::optional<double> changeRatio() const
    {
        if (!(previousAverageDailyMl > 0))
            return std::nullopt;
        return (averageDailyMl - previousAverageDailyMl) / previousAverageDailyMl;
    }
};

// The weigh-ins of a range of days; the weights are all set or all none.
struct WeightStatistics {
    int entryCount = 0;
    std::optional<double> firstKg;
    std::optional<double> latestKg;
    std::optional<double> averageKg;
    std::optional<double> lowestKg;
    std::optional<double> highestKg;

    std::optional<double> changeKg() const
    {
        if (!firstKg || !latestKg)
            return std::nullopt;
        return *latestKg - *firstKg;
    }
};

// Sums of a range of calendar days ending with the end date's day, in local time. Records may
// come in any order and lie outside the range. Pure functions.
class WaterWeightStatisticsCalculator {
public:
    // ArgumentError "days" when days is below 1.
    static HydrationStatistics hydration(int days, const QList<WaterIntake> &intakes, const DateTime &endDate,
                                         double dailyGoalMl);
    // Day index (0 the oldest) to the day's total, one entry per day; empty for days below 1.
    static std::map<int, double> hydrationDailyTotals(int days, const QList<WaterIntake> &intakes,
                                                      const DateTime &endDate);
    // ArgumentError "days" when days is below 1.
    static WeightStatistics weight(int days, const QList<WeightEntry> &entries, const DateTime &endDate);
};

} // namespace vevuvi
