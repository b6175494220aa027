/*
 * Turns one day's metric into a score by bringing each part to a common scale, taking the weighted
 * mean and stretching it to 0..100. Dividing by the sum of the weights means they need not add up
 * to 1.
 */
#include "features/analytics/domain/productivity_score_calculator.h"

#include "features/analytics/domain/daily_metric.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

double unitPart(double value)
{
    return std::clamp(value, 0.0, 1.0);
}

} // namespace

double ProductivityScoreCalculator::calculate(const DailyMetric &metric) const
{
    const double taskPart = metric.taskCompletionRate();
    // 60 minutes give 0.5; 180 would give 1.5 and are capped at 1.
    const double focusPart = unitPart(metric.focusMinutes / 120.0);
    const double habitPart = unitPart(metric.habitCompletions / 3.0);
    const double energyPart = unitPart(metric.energyScore.value_or(5) / 10.0);

    const double total = _weights.taskWeight + _weights.focusWeight + _weights.habitWeight + _weights.energyWeight;
    // Written as a negation so that a NaN total returns 0 as well.
    if (!(total > 0.0))
        return 0.0;
    const double weighted = taskPart * _weights.taskWeight + focusPart * _weights.focusWeight
                            + habitPart * _weights.habitWeight + energyPart * _weights.energyWeight;
    // Snapped to nine decimals so that float noise does not show: 0.58 of the weights is 58.0,
    // not 57.99999999999999.
    const double score = std::round(weighted / total * 100.0 * 1e9) / 1e9;
    return std::clamp(score, 0.0, 100.0);
}

} // namespace vevuvi
