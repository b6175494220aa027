/*
 * Upgrades the goal box by handing the per-goal edit to the shared record helper as its callback.
 */
#include "core/database/migrations/goal_weekly_review_migration.h"

#include "boxstore/box.h"
#include "core/database/migrations/database_migration_context.h"
#include "core/database/migrations/record_map_upgrade.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

void GoalWeeklyReviewMigration::upgradeGoal(ValueMap &goal)
{
    goal.insert(u"schemaVersion"_s, 4);
    // A goal that already has the field keeps its value, so running the step again discards no
    // reviews.
    record_upgrade::setDefault(goal, u"weeklyReviews"_s, Value::list({}));
}

void GoalWeeklyReviewMigration::migrate(const DatabaseMigrationContext &context) const
{
    record_upgrade::upgradeRecordMaps(*context.box(u"vevuvi_goals"_s), upgradeGoal);
}

} // namespace vevuvi
