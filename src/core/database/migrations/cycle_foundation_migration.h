#pragma once

#include "core/database/migrations/database_migration.h"

namespace vevuvi {

// 5 → 6: changes no record; running it advances the recorded version.
class CycleFoundationMigration final : public DatabaseMigration {
public:
    int fromVersion() const override { return 5; }
    int toVersion() const override { return 6; }
    void migrate(const DatabaseMigrationContext &context) const override;
};

} // namespace vevuvi
