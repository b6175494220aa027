#pragma once

#include "core/analytics/analytics_event.h"

#include <QCoro/QCoroTask>

#include <QList>

namespace vevuvi {

// How the server accounted for a batch.
struct AnalyticsIngestResult {
    qint64 accepted = 0;
    qint64 duplicates = 0;

    bool operator==(const AnalyticsIngestResult &) const = default;
};

// Sends stored usage events to the server.
class AnalyticsRemoteExporter {
public:
    virtual ~AnalyticsRemoteExporter();

    // One batch of 1 to 50 events.
    virtual QCoro::Task<AnalyticsIngestResult> ingest(QList<AnalyticsEvent> events) = 0;
};

} // namespace vevuvi
