#pragma once

#include "core/database/migrations/database_migration.h"
#include "core/datetime/date_time.h"

#include <functional>

namespace vevuvi {

// 0 → 1: stamps the metadata box with its creation time and schema version 1.
class InitialSchemaMigration final : public DatabaseMigration {
public:
    explicit InitialSchemaMigration(std::function<DateTime()> clock);

    int fromVersion() const override { return 0; }
    int toVersion() const override { return 1; }
    void migrate(const DatabaseMigrationContext &context) const override;

private:
    std::function<DateTime()> _clock;
};

} // namespace vevuvi
