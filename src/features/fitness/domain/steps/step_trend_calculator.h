#pragma once

#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/step_counter_port.h"

#include <QList>

#include <optional>

namespace vevuvi {

struct StepTrendSummary {
    // Means of the recorded days among the last 7 and 30 calendar days before today.
    std::optional<qint64> sevenDayAverage;
    std::optional<qint64> thirtyDayAverage;
    std::optional<DateTime> bestDay;
    std::optional<qint64> bestDaySteps;
    // Today's hourly counts up to and including the current hour.
    qint64 todaySoFar = 0;
    // The mean by this hour of recent days of today's weekday whose hours cover their record.
    std::optional<qint64> sameTimeAverage;
    int comparisonDays = 0;
    friend bool operator==(const StepTrendSummary &, const StepTrendSummary &) = default;
};

// The mean of counts: positive counts summed over all of them, half away from zero; none when
// empty.
std::optional<qint64> stepMean(const QList<qint64> &counts);

class StepTrendCalculator {
public:
    StepTrendSummary calculate(const QList<StepDailyRecord> &records, const QList<StepCounterHourlySnapshot> &hourly,
                               const DateTime &now) const;
};

} // namespace vevuvi
