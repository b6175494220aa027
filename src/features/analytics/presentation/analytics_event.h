#pragma once

#include "core/datetime/date_time.h"

#include <variant>

namespace vevuvi {

// Loads the range of `days` calendar days ending now, today included.
struct AnalyticsStarted {
    int days = 30;
};

// Loads the range from `from` to `to`.
struct AnalyticsRangeChanged {
    DateTime from;
    DateTime to;
};

// Loads the current range again (the six days before now through now when there is none).
struct AnalyticsRefreshRequested {};

// Puts the report's JSON export into the state.
struct AnalyticsExportRequested {};

using AnalyticsBlocEvent =
    std::variant<AnalyticsStarted, AnalyticsRangeChanged, AnalyticsRefreshRequested, AnalyticsExportRequested>;

} // namespace vevuvi
