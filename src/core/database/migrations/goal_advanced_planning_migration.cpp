/*
 * Stamps each goal map with version 5 and fills in the planning fields it lacks; migrate() hands
 * upgradeGoal to the shared record upgrade for the goals box.
 */
#include "core/database/migrations/goal_advanced_planning_migration.h"

#include "boxstore/box.h"
#include "core/database/migrations/database_migration_context.h"
#include "core/database/migrations/record_map_upgrade.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void GoalAdvancedPlanningMigration::upgradeGoal(ValueMap &goal)
{
    // Inserted outright, unlike the defaults below: a goal stamped 4 must end at 5, the version
    // toVersion() gives.
    goal.insert(u"schemaVersion"_s, 5);
    record_upgrade::setDefault(goal, u"changeHistory"_s, Value::list({}));
    record_upgrade::setDefault(goal, u"activeWeekdays"_s, Value::intList({1, 2, 3, 4, 5, 6, 7}));
    record_upgrade::setDefault(goal, u"preferredSessionMinutes"_s, 45);
    record_upgrade::setDefault(goal, u"autoRedistribute"_s, false);
}

void GoalAdvancedPlanningMigration::migrate(const DatabaseMigrationContext &context) const
{
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_goals"_s), upgradeGoal);
}

} // namespace vevuvi
