#pragma once

#include "features/analytics/domain/correlation_result.h"
#include "features/analytics/domain/daily_metric.h"
#include "features/analytics/domain/insight_generator.h"

#include <QList>

namespace vevuvi {

// The productivity of a range of days: the days' metrics with their focus taken from the
// focus sessions, the range's figures, three correlations with performance and the findings.
struct ProductivityReport {
    // The first and the last day, at local midnight.
    DateTime from;
    DateTime to;
    // One per day with a stored metric or a completed focus session, oldest first.
    QList<DailyMetric> metrics;
    // 0 without metrics.
    double averageProductivityScore = 0.0;
    // 0..1.
    double taskCompletionRate = 0.0;
    int totalFocusMinutes = 0;
    int totalHabitCompletions = 0;
    // Sleep, mood and focus against performance, in that order.
    QList<CorrelationResult> correlations;
    QList<InsightMessage> insights;

    // The days on which a task was completed, focus was recorded or a habit was completed.
    int activeDays() const;
};

} // namespace vevuvi
