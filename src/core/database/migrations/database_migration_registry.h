#pragma once

#include "core/datetime/date_time.h"

#include <functional>
#include <memory>
#include <vector>

namespace vevuvi {

class DatabaseMigration;

// The migration steps, in registration order.
class DatabaseMigrationRegistry {
public:
    using Steps = std::vector<std::shared_ptr<const DatabaseMigration>>;

    explicit DatabaseMigrationRegistry(Steps steps);

    // The seven steps of this system, 0 → 1 up to 6 → 7. `clock` gives the current time.
    static DatabaseMigrationRegistry standard(std::function<DateTime()> clock);

    const Steps &steps() const noexcept { return _steps; }

    // The steps from `fromVersion` to `toVersion`, in order: at each version the first
    // registered step starting there. StateError "No migration registered from version
    // <v>." for a gap, "Migration path ended at <v> instead of <end>." for an overshoot.
    Steps path(int fromVersion, int toVersion) const;

private:
    Steps _steps;
};

} // namespace vevuvi
