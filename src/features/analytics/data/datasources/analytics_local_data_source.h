#pragma once

#include "features/analytics/data/models/analytics_model.h"

#include <QList>

#include <memory>
#include <optional>

namespace vevuvi {

class AppDatabase;
template <typename Model>
class ModelBox;

// The stored daily metrics. Store failures reach the caller unchanged.
class AnalyticsLocalDataSource {
public:
    virtual ~AnalyticsLocalDataSource() = default;

    // Every stored map of the kind "daily_metric", in the box's order.
    virtual QList<AnalyticsModel> getAll() const = 0;
    // The map under the key of the date's own year, month and day, whatever its kind.
    virtual std::optional<AnalyticsModel> getByDate(const DateTime &date) const = 0;
    // Stores the map under the key of its own date.
    virtual void put(const AnalyticsModel &model) = 0;
};

// The metrics in the analytics box, one map per day under "metric:" and the day, kept read
// once. The box's usage-event and crash records ("event:", "crash:") are never read; a value
// under a "metric:" key that is not a map counts as none.
class VorrelAnalyticsLocalDataSource final : public AnalyticsLocalDataSource {
public:
    static constexpr const char16_t *keyPrefix = u"metric:";

    // `now` dates a stored map without a readable "date" when its key is formed.
    VorrelAnalyticsLocalDataSource(std::shared_ptr<AppDatabase> database, std::function<DateTime()> now);
    ~VorrelAnalyticsLocalDataSource() override;

    QList<AnalyticsModel> getAll() const override;
    std::optional<AnalyticsModel> getByDate(const DateTime &date) const override;
    void put(const AnalyticsModel &model) override;

private:
    std::unique_ptr<ModelBox<AnalyticsModel>> _metrics;
    std::function<DateTime()> _now;
};

// Daily metrics have no server part.
class AnalyticsRemoteDataSource {
public:
    virtual ~AnalyticsRemoteDataSource() = default;
};

class DisabledAnalyticsRemoteDataSource final : public AnalyticsRemoteDataSource {};

} // namespace vevuvi
