#pragma once

#include <QList>

namespace vevuvi {

struct DailyMetric;

// The task completion rate of a range of days.
class CompletionRateCalculator {
public:
    // Completed over the larger of created and completed, summed over the metrics, within 0..1;
    // 0 when neither sum is above 0.
    double calculate(const QList<DailyMetric> &metrics) const;
};

} // namespace vevuvi
