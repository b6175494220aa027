/*
 * Sums both counts over the whole list before dividing, so a busy day weighs more than a quiet
 * one.
 */
#include "features/analytics/domain/completion_rate_calculator.h"

#include "features/analytics/domain/daily_metric.h"

#include <algorithm>

namespace vevuvi {

double CompletionRateCalculator::calculate(const QList<DailyMetric> &metrics) const
{
    qint64 completed = 0;
    qint64 created = 0;
    for (const DailyMetric &metric : metrics) {
        completed += metric.tasksCompleted;
        created += metric.tasksCreated;
    }
    // With 2 created and 3 completed the base is 3, which gives 1.0 rather than 1.5.
    const qint64 whole = std::max(created, completed);
    if (whole <= 0)
        return 0.0;
    return std::clamp(double(completed) / double(whole), 0.0, 1.0);
}

} // namespace vevuvi
