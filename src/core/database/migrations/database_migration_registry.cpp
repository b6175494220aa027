/*
 * Holds the migration steps and picks from them the chain between two versions. A path is built by
 * following one step's target version to the next step's start, so a caller gets either a complete
 * chain or a StateError, never a partial one.
 */
#include "core/database/migrations/database_migration_registry.h"

#include "core/database/migrations/cycle_foundation_migration.h"
#include "core/database/migrations/fitness_foundation_migration.h"
#include "core/database/migrations/goal_advanced_planning_migration.h"
#include "core/database/migrations/goal_foundation_migration.h"
#include "core/database/migrations/goal_progress_history_migration.h"
#include "core/database/migrations/goal_weekly_review_migration.h"
#include "core/database/migrations/initial_schema_migration.h"
#include "core/errors/core_error.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

DatabaseMigrationRegistry::DatabaseMigrationRegistry(Steps steps) : _steps(std::move(steps)) {}

DatabaseMigrationRegistry DatabaseMigrationRegistry::standard(std::function<DateTime()> clock)
{
    // Only the first step takes the clock. path() finds steps by version, so this order matters
    // only between steps that share a start version.
    return DatabaseMigrationRegistry({
        std::make_shared<InitialSchemaMigration>(std::move(clock)),
        std::make_shared<GoalFoundationMigration>(),
        std::make_shared<GoalProgressHistoryMigration>(),
        std::make_shared<GoalWeeklyReviewMigration>(),
        std::make_shared<GoalAdvancedPlanningMigration>(),
        std::make_shared<CycleFoundationMigration>(),
        std::make_shared<FitnessFoundationMigration>(),
    });
}

DatabaseMigrationRegistry::Steps DatabaseMigrationRegistry::path(int fromVersion, int toVersion) const
{
    Steps result;
    int current = fromVersion;
    // From 4 to 7 the loop picks 4 → 5, 5 → 6 and 6 → 7. Equal versions skip it and give an empty
    // path.
    while (current < toVersion) {
        const auto step = std::find_if(_steps.begin(), _steps.end(),
                                       [current](const auto &s) { return s->fromVersion() == current; });
        if (step == _steps.end())
            throw StateError(u"No migration registered from version %1."_s.arg(current));
        // A step that does not move forward would loop for ever.
        if ((*step)->toVersion() <= current)
            throw StateError(u"Migration from version %1 does not advance the version."_s.arg(current));
        result.push_back(*step);
        current = (*step)->toVersion();
    }
    // Catches a jump past the target, such as 2 → 4 when 3 is wanted, and also a start above the
    // target, which skips the loop: 5 to 3 reports 5 instead of 3.
    if (current != toVersion)
        throw StateError(u"Migration path ended at %1 instead of %2."_s.arg(current).arg(toVersion));
    return result;
}

} // namespace vevuvi
