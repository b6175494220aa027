#pragma once

#include "core/database/migrations/database_migration.h"
#include "core/shared/value.h"

namespace vevuvi {

// 4 → 5: goals get a change history and their planning defaults.
class GoalAdvancedPlanningMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 4; }
    int toVersion() const override { return 5; }
    void migrate(const DatabaseMigrationContext &context) const override;

    static void upgradeGoal(ValueMap &goal);
};

} // namespace vevuvi
