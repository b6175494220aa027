#include "core/sync/sync_local_content.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_payload_sanitizer.h"

namespace vevuvi {

SyncLocalContent SyncLocalContent::read(const AppDatabase &database, const SyncEntityDefinition &definition,
                                        const QString &recordId)
{
    SyncLocalContent content;
    const std::optional<Value> value = database.get(definition.boxName, recordId);
    if (!value)
        return content;
    content.present = true;
    if (!value->isMap())
        return content;
    try {
        content.payload = SyncPayloadSanitizer::sanitizeMap(value->toMap());
    } catch (const FormatError &) {
    }
    return content;
}

bool SyncLocalContent::isCarriedBy(const SyncOperation &operation) const
{
    if (!present)
        return operation.isDelete();
    if (!payload || operation.isDelete())
        return !payload && !operation.isDelete();
    return syncRecordHash(operation.payload) == syncRecordHash(*payload);
}

std::optional<bool> SyncLocalContent::isSynced(const SyncMetadata &metadata) const
{
    if (!metadata.remoteVersion || !isKnown())
        return std::nullopt;
    if (metadata.isDeleted)
        return !present;
    if (!present)
        return false;
    if (!metadata.lastSyncedHash)
        return std::nullopt;
    return syncRecordHash(*payload) == *metadata.lastSyncedHash;
}

} // namespace vevuvi
