/*
 * Counts the days with activity; sleep, mood, energy and tasks merely created do not make a day
 * active.
 */
#include "features/analytics/domain/productivity_report.h"

#include <algorithm>

namespace vevuvi {

int ProductivityReport::activeDays() const
{
    return int(std::count_if(metrics.cbegin(), metrics.cend(), [](const DailyMetric &metric) {
        return metric.tasksCompleted > 0 || metric.focusMinutes > 0 || metric.habitCompletions > 0;
    }));
}

} // namespace vevuvi
