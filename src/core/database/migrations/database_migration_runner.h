#pragma once

#include "core/database/migrations/database_migration_context.h"
#include "core/database/migrations/database_migration_registry.h"
#include "core/datetime/date_time.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace vevuvi {

namespace boxstore {
class Box;
class VorrelInterface;
} // namespace boxstore

// What one run of the chain needs: the versions, the open metadata box and the scope's
// physical-name function.
struct DatabaseMigrationRunRequest {
    int fromVersion = 0;
    int toVersion = 0;
    std::shared_ptr<boxstore::Box> metadataBox;
    PhysicalBoxNameFunction physicalBoxName;
};

// Runs the registered steps from one schema version to another over one scope.
class DatabaseMigrationRunner {
public:
    // `clock` gives the current time; the engine holds the scope's boxes.
    DatabaseMigrationRunner(DatabaseMigrationRegistry registry, std::function<DateTime()> clock,
                            boxstore::VorrelInterface &vorrel);

    // Runs every step of the path in order and records each one in the metadata box
    // ("database.last_migration_from/_to/_at", one batch and a flush per step). A
    // downgrade fails with `migration` "Downgrade migrations are not supported: <from> →
    // <to>."; any failure of a step or of the path is mapped with type `migration` and
    // "run migrations". Steps already run keep their changes.
    QCoro::Task<void> run(DatabaseMigrationRunRequest request) const;

    const DatabaseMigrationRegistry &registry() const noexcept { return _registry; }

private:
    void runSteps(const DatabaseMigrationRunRequest &request) const;

    DatabaseMigrationRegistry _registry;
    std::function<DateTime()> _clock;
    boxstore::VorrelInterface *_vorrel;
};

} // namespace vevuvi
