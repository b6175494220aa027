#pragma once

#include "core/database/migrations/database_migration.h"
#include "core/shared/value.h"

namespace vevuvi {

// 3 → 4: goals get an empty list of weekly reviews.
class GoalWeeklyReviewMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 3; }
    int toVersion() const override { return 4; }
    void migrate(const DatabaseMigrationContext &context) const override;

    static void upgradeGoal(ValueMap &goal);
};

} // namespace vevuvi
