/*
 * Carries a scope's records from one schema version to another, one step at a time. The whole path
 * is resolved first; then each step migrates, and its versions and time are recorded and flushed
 * before the next begins.
 */
#include "core/database/migrations/database_migration_runner.h"

#include "boxstore/box.h"
#include "core/database/database_exception_mapper.h"
#include "core/database/database_keys.h"
#include "core/database/migrations/database_migration.h"
#include "core/errors/app_database_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

DatabaseMigrationRunner::DatabaseMigrationRunner(DatabaseMigrationRegistry registry, std::function<DateTime()> clock,
                                                 boxstore::VorrelInterface &vorrel)
    : _registry(std::move(registry)), _clock(std::move(clock)), _vorrel(&vorrel)
{
}

QCoro::Task<void> DatabaseMigrationRunner::run(DatabaseMigrationRunRequest request) const
{
    // Runs to the end without suspending; the coroutine owns its request by value, so the
    // reference stays valid.
    runSteps(request);
    co_return;
}

void DatabaseMigrationRunner::runSteps(const DatabaseMigrationRunRequest &request) const
{
    static const QString operation = u"run migrations"_s;
    // Stands outside guard(), so this exception leaves as built, without being mapped.
    if (request.toVersion < request.fromVersion) {
        throw AppDatabaseException(
            DatabaseFailureType::migration,
            u"Downgrade migrations are not supported: %1 → %2."_s.arg(request.fromVersion).arg(request.toVersion),
            operation);
    }
    if (request.toVersion == request.fromVersion)
        return;

    DatabaseExceptionMapper::guard(
        [&] {
            // A gap in the chain throws here, before a step has changed a record.
            const auto steps = _registry.path(request.fromVersion, request.toVersion);
            for (const auto &step : steps) {
                step->migrate(DatabaseMigrationContext(*_vorrel, request.physicalBoxName));
                // Written after migrate() returns, so a failing step leaves no entry: going from 4
                // to 6, a throw in 5 → 6 leaves 4 and 5 as the last versions recorded.
                request.metadataBox->putAll({
                    {DatabaseKeys::lastMigrationFrom, step->fromVersion()},
                    {DatabaseKeys::lastMigrationTo, step->toVersion()},
                    {DatabaseKeys::lastMigrationAt, _clock().toUtc().toIso8601String()},
                });
                request.metadataBox->flush();
            }
        },
        DatabaseFailureType::migration, operation);
}

} // namespace vevuvi
