#pragma once

#include "core/database/migrations/database_migration.h"

namespace vevuvi {

// 6 → 7: changes no record; running it advances the recorded version.
class FitnessFoundationMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 6; }
    int toVersion() const override { return 7; }
    void migrate(const DatabaseMigrationContext &context) const override;
};

} // namespace vevuvi
