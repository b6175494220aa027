/*
 * Gives each goal map an empty progressEntries list where it lacks one and marks it version 3,
 * with upgradeGoal run over the goals box by the shared record upgrade.
 */
#include "core/database/migrations/goal_progress_history_migration.h"

#include "boxstore/box.h"
#include "core/database/migrations/database_migration_context.h"
#include "core/database/migrations/record_map_upgrade.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void GoalProgressHistoryMigration::upgradeGoal(ValueMap &goal)
{
    goal.insert(u"schemaVersion"_s, 3);
    record_upgrade::setDefault(goal, u"progressEntries"_s, Value::list({}));
}

void GoalProgressHistoryMigration::migrate(const DatabaseMigrationContext &context) const
{
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_goals"_s), upgradeGoal);
}

} // namespace vevuvi
