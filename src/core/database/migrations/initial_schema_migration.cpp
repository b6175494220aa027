/*
 * Stamps the metadata box, using a clock passed in at construction that is called only when no
 * creation time is stored yet.
 */
#include "core/database/migrations/initial_schema_migration.h"

#include "boxstore/box.h"
#include "core/database/database_keys.h"
#include "core/database/migrations/database_migration_context.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

InitialSchemaMigration::InitialSchemaMigration(std::function<DateTime()> clock) : _clock(std::move(clock)) {}

void InitialSchemaMigration::migrate(const DatabaseMigrationContext &context) const
{
    const auto metadata = context.box(u"vevuvi_database_metadata"_s);
    // A repeated run keeps the first creation time, while the version below is written every time.
    if (!metadata->containsKey(DatabaseKeys::createdAt))
        metadata->put(DatabaseKeys::createdAt, _clock().toUtc().toIso8601String());
    metadata->put(DatabaseKeys::schemaVersion, 1);
    metadata->flush();
}

} // namespace vevuvi
