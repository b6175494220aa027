/*
 * The step's body is empty, so the context goes unused.
 */
#include "core/database/migrations/fitness_foundation_migration.h"

namespace vevuvi {

void FitnessFoundationMigration::migrate(const DatabaseMigrationContext &) const {}

} // namespace vevuvi
