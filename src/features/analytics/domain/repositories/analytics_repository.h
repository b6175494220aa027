#pragma once

#include "features/analytics/domain/daily_metric.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace vevuvi {

// The daily activity metrics of the active data scope.
class AnalyticsRepository {
public:
    using Transform = std::function<DailyMetric(const DailyMetric &)>;

    virtual ~AnalyticsRepository() = default;

    // The stored metrics whose day lies from `from`'s day through `to`'s day, oldest first.
    virtual QList<DailyMetric> getMetrics(const DateTime &from, const DateTime &to) const = 0;
    // The metric of the date's day.
    virtual std::optional<DailyMetric> getMetric(const DateTime &date) const = 0;
    // Scores the metric, stamps the save and stores it; returns what was written.
    virtual DailyMetric saveMetric(const DailyMetric &metric) = 0;
    // Applies `transform` to the day's metric (a new day when none is stored) and saves the
    // result. Each update reads and writes before the call returns, so updates never
    // interleave; a failure fails only the returned task.
    virtual QCoro::Task<DailyMetric> updateMetric(DateTime date, Transform transform) = 0;
};

} // namespace vevuvi
