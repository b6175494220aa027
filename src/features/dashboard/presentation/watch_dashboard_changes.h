#pragma once

#include "core/shared/watch_handle.h"
#include "features/dashboard/domain/entities/dashboard_changes.h"

#include <functional>
#include <memory>

namespace vevuvi {

class AppDatabase;

// One signal for every change of the goal, task, habit and habit completion boxes, naming the
// record that changed; nothing for what they hold when the watch starts.
class WatchDashboardChanges {
public:
    explicit WatchDashboardChanges(std::shared_ptr<AppDatabase> database);

    // Watches until the handle goes. A box that cannot be watched is left out.
    [[nodiscard]] WatchHandle call(std::function<void(const DashboardChanges &)> onChange) const;

private:
    std::shared_ptr<AppDatabase> _database;
};

} // namespace vevuvi
