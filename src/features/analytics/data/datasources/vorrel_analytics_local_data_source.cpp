/*
 * Keeps the daily metrics in the analytics box through a model box that is limited to keys with
 * the metric prefix. Reads come from that box, and a write forms its key from the date inside the
 * map, so the caller never chooses the key.
 */
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/model_box.h"
#include "features/analytics/data/datasources/analytics_local_data_source.h"

namespace vevuvi {

namespace {

const QString box = QString::fromUtf16(DatabaseBoxes::analytics);

} // namespace

VorrelAnalyticsLocalDataSource::VorrelAnalyticsLocalDataSource(std::shared_ptr<AppDatabase> database,
                                                               std::function<DateTime()> now)
    : _metrics(std::make_unique<ModelBox<AnalyticsModel>>(std::move(database), box,
                                                          [](const Value &stored) -> std::optional<AnalyticsModel> {
                                                              if (!stored.isMap())
                                                                  return std::nullopt;
                                                              return AnalyticsModel{stored.toMap()};
                                                          })),
      _now(std::move(now))
{
    const QString prefix = QString::fromUtf16(keyPrefix);
    // The prefix is captured by value because the filter is kept by the box after this constructor
    // has returned.
    _metrics->keepOnly([prefix](const QString &key) { return key.startsWith(prefix); });
}

// Defined here, where ModelBox is a complete type; the header only declares it, and the unique
// pointer cannot delete an incomplete type.
VorrelAnalyticsLocalDataSource::~VorrelAnalyticsLocalDataSource() = default;

QList<AnalyticsModel> VorrelAnalyticsLocalDataSource::getAll() const
{
    QList<AnalyticsModel> models;
    const QList<AnalyticsModel> &kept = _metrics->all();
    models.reserve(kept.size());
    for (const AnalyticsModel &model : kept) {
        // The key prefix alone does not prove the kind, so maps of another kind are left out here.
        if (model.isDailyMetric())
            models.append(model);
    }
    return models;
}

std::optional<AnalyticsModel> VorrelAnalyticsLocalDataSource::getByDate(const DateTime &date) const
{
    return _metrics->get(analyticsMetricKey(date));
}

void VorrelAnalyticsLocalDataSource::put(const AnalyticsModel &model)
{
    // A map dated 2024-03-08T22:00Z on a device at UTC+2 is local midnight of 9 March and lands
    // under metric:2024-03-09.
    _metrics->put(analyticsMetricKey(model.storedDate(_now())), Value(model.map));
}

} // namespace vevuvi
