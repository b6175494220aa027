/*
 * An empty step: it uses no context and opens no box.
 */
#include "core/database/migrations/cycle_foundation_migration.h"

namespace vevuvi {

void CycleFoundationMigration::migrate(const DatabaseMigrationContext &) const {}

} // namespace vevuvi
