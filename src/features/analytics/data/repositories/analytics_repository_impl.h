#pragma once

#include "features/analytics/domain/repositories/analytics_repository.h"

#include <memory>

namespace vevuvi {

class AnalyticsLocalDataSource;
class ClockService;
class ProductivityScoreCalculator;

// The daily metrics over the local store. The store answers at once, so an update reads,
// transforms and writes before the next one can start: updates run strictly in call order,
// whatever their day, and one that fails fails only its own task. A lost update is not retried.
class AnalyticsRepositoryImpl final : public AnalyticsRepository {
public:
    AnalyticsRepositoryImpl(std::shared_ptr<AnalyticsLocalDataSource> local,
                            std::shared_ptr<const ProductivityScoreCalculator> scores,
                            std::shared_ptr<ClockService> clock);

    QList<DailyMetric> getMetrics(const DateTime &from, const DateTime &to) const override;
    std::optional<DailyMetric> getMetric(const DateTime &date) const override;
    DailyMetric saveMetric(const DailyMetric &metric) override;
    QCoro::Task<DailyMetric> updateMetric(DateTime date, Transform transform) override;

    // The update itself: the day's metric (a new day when none), transformed and saved.
    DailyMetric applyUpdate(const DateTime &date, const Transform &transform);

private:
    std::shared_ptr<AnalyticsLocalDataSource> _local;
    std::shared_ptr<const ProductivityScoreCalculator> _scores;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
