#pragma once

#include "core/database/migrations/database_migration.h"
#include "core/shared/value.h"

namespace vevuvi {

// 1 → 2: goals get their type, criteria and values; milestones their status, weight and
// progress; tasks the milestone named by a "milestone:<id>" tag; habits their goal links.
class GoalFoundationMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 1; }
    int toVersion() const override { return 2; }
    void migrate(const DatabaseMigrationContext &context) const override;

    // The record changes, one record at a time (keys already in text form).
    static void upgradeGoal(ValueMap &goal);
    static void upgradeMilestone(ValueMap &milestone);
    static void upgradeTask(ValueMap &task);
    static void upgradeHabit(ValueMap &habit);
};

} // namespace vevuvi
