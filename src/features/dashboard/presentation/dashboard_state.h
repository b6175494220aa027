#pragma once

#include "core/errors/failure.h"
#include "features/dashboard/domain/entities/daily_dashboard.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class DashboardViewStatus { initial, loading, refreshing, ready, failure };

// What the Today tab shows: the last loaded dashboard stays through later loads and failures.
struct DashboardState {
    DashboardViewStatus status = DashboardViewStatus::initial;
    std::optional<DailyDashboard> dashboard;
    // The day last asked for.
    std::optional<DateTime> selectedDate;
    std::optional<Failure> failure;
};

// Loads today for the user (the signed-in account's id, "local-user" for a guest).
struct DashboardStarted {
    QString userId;
};
// Loads the selected day again with its cache cleared.
struct DashboardRefreshRequested {
    QString userId;
};
// Loads the selected day again without showing it; nothing before the first dashboard.
struct DashboardDependenciesChanged {
    QString userId;
};

// Applies the records changed since the last load to the held day, without showing it;
// nothing before the first dashboard. Sent by the machine itself after its change wait.
struct DashboardRecordsChanged {
    QString userId;
};

using DashboardEvent =
    std::variant<DashboardStarted, DashboardRefreshRequested, DashboardDependenciesChanged, DashboardRecordsChanged>;

} // namespace vevuvi
