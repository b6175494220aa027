#pragma once

#include "core/analytics/analytics_remote_exporter.h"

#include <memory>
#include <optional>

namespace vevuvi {

class ApiClient;

// The exporter over the server API. Each event goes out in a small, privacy-safe shape:
// {"clientEventId", "eventName", "category", "platform": "windows", "properties"}; its
// time, session, user and priority stay on the device.
class VevuviAnalyticsRemoteExporter final : public AnalyticsRemoteExporter {
public:
    static constexpr int maxBatchSize = 50;
    static constexpr int maxProperties = 20;
    static constexpr const char16_t *path = u"/api/v1/analytics/events";
    static constexpr const char16_t *platform = u"windows";

    explicit VevuviAnalyticsRemoteExporter(std::shared_ptr<ApiClient> api);

    // ArgumentValueError ("events", the count) for an empty batch or one of more than 50;
    // the server client's failures as they come. The answer must be a JSON object whose
    // "accepted" and "duplicates" are numbers (missing or null: 0).
    QCoro::Task<AnalyticsIngestResult> ingest(QList<AnalyticsEvent> events) override;

    // The request body of one batch.
    static Value requestBody(const QList<AnalyticsEvent> &events);

    // Lower snake case (dots allowed) of 3 to 64 characters, else "feature.event".
    static QString _eventName(const QString &name);
    // One of the six server categories.
    static QString _category(const QString &category);
    // At most 20 entries with plain lower-case keys, no sensitive key part and only short
    // scalar values.
    static ValueMap _properties(const ValueMap &properties);
    // The value as sent, or none when the entry is dropped.
    static std::optional<Value> _safeValue(const Value &value);

private:
    std::shared_ptr<ApiClient> _api;
};

} // namespace vevuvi
