/*
 * Declares one schema step; the edit of a single goal map is a public static function, so it can
 * run without a box or context.
 */
#pragma once

#include "core/database/migrations/database_migration.h"
#include "core/shared/value.h"

namespace vevuvi {

// 2 → 3: goals get an empty progress history.
class GoalProgressHistoryMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 2; }
    int toVersion() const override { return 3; }
    void migrate(const DatabaseMigrationContext &context) const override;

    static void upgradeGoal(ValueMap &goal);
};

} // namespace vevuvi
