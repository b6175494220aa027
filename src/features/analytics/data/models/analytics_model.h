#pragma once

#include "core/shared/value.h"
#include "features/analytics/domain/daily_metric.h"

#include <QString>

namespace vevuvi {

// A daily metric as stored in the analytics box: a map of "kind" "daily_metric", the day and
// its figures, absent values as explicit nulls.
struct AnalyticsModel {
    static constexpr const char16_t *kind = u"daily_metric";

    ValueMap map;

    static AnalyticsModel fromEntity(const DailyMetric &metric);
    // Tolerant: a missing or unreadable "date" gives `now`, an unreadable "updatedAt" none; a
    // count or check-in value is a whole number (cut toward zero) or a text of one, anything
    // else reads as 0, and an absent or null check-in value stays absent; a number that is not
    // finite or does not fit reads as 0 as well.
    DailyMetric toEntity(const DateTime &now) const;

    // The "kind" entry is "daily_metric".
    bool isDailyMetric() const;
    // The day of the stored "date" (local), `now` when it has none.
    DateTime storedDate(const DateTime &now) const;
};

namespace AnalyticsMapper {
inline AnalyticsModel toModel(const DailyMetric &metric)
{
    return AnalyticsModel::fromEntity(metric);
}
inline DailyMetric toEntity(const AnalyticsModel &model, const DateTime &now)
{
    return model.toEntity(now);
}
} // namespace AnalyticsMapper

// "metric:" and the date's own year (four digits), month and day: metric:2024-03-09.
QString analyticsMetricKey(const DateTime &date);

} // namespace vevuvi
