/*
 * Settles a stored conflict in one of two ways, and both drop the record's queued operation before
 * writing anything. retryLocal queues a new operation based on the server's version. acceptRemote
 * writes the server's copy into the record's box, with the guard set so that the write is not
 * taken for a user change, and then saves metadata that is no longer dirty.
 */
#include "core/sync/sync_conflict_service.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_metadata_store.h"
#include "core/sync/sync_operation.h"
#include "core/sync/sync_queue.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SyncConflictService::SyncConflictService(std::shared_ptr<SyncConflictStore> conflicts, std::shared_ptr<SyncQueue> queue,
                                         std::shared_ptr<SyncMetadataStore> metadata,
                                         std::shared_ptr<const SyncEntityRegistry> registry,
                                         std::shared_ptr<SyncApplyGuard> guard, std::shared_ptr<AppDatabase> database,
                                         std::shared_ptr<UuidService> uuids, std::shared_ptr<ClockService> clock)
    : _conflicts(std::move(conflicts)),
      _queue(std::move(queue)),
      _metadata(std::move(metadata)),
      _registry(std::move(registry)),
      _guard(std::move(guard)),
      _database(std::move(database)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
    // The members are checked, not the parameters, which have been moved from by now.
    requireNonNull(_conflicts, u"conflicts"_s);
    requireNonNull(_queue, u"queue"_s);
    requireNonNull(_metadata, u"metadata"_s);
    requireNonNull(_registry, u"registry"_s);
    requireNonNull(_guard, u"guard"_s);
    requireNonNull(_database, u"database"_s);
    requireNonNull(_uuids, u"uuids"_s);
    requireNonNull(_clock, u"clock"_s);
}

// Having nothing queued is a normal case and changes nothing.
void SyncConflictService::dropQueued(const StoredSyncConflict &conflict)
{
    if (const std::optional<SyncOperation> queued = _queue->findByEntity(conflict.entityType, conflict.entityId))
        _queue->remove(queued->id);
}

void SyncConflictService::retryLocal(const StoredSyncConflict &conflict)
{
    const SyncEntityDefinition *definition = _registry->byEntityType(conflict.entityType);
    const DateTime now = _clock->utcNow();
    // Built in full before the queue is touched, so an exception here leaves the earlier operation
    // queued. A conflict at serverVersion 7 gives baseVersion 7. An unknown entity type does not
    // stop a retry, unlike in acceptRemote; it gets schema version 1.
    const SyncOperation operation =
        SyncOperation{.id = _uuids->generateSortable(),
                      .entityType = conflict.entityType,
                      .entityId = conflict.entityId,
                      .type = conflict.localDeleted ? SyncOperationType::delete_ : SyncOperationType::update,
                      .payload = conflict.localPayload,
                      .createdAt = now,
                      .updatedAt = now,
                      .baseVersion = conflict.serverVersion,
                      .schemaVersion = definition ? definition->schemaVersion : 1,
                      .state = SyncOperationState::pending,
                      .attempts = 0,
                      .priority = 0}
            .checked();
    // Must come before enqueue: afterwards the lookup by record could find the new operation and
    // remove it.
    dropQueued(conflict);
    _queue->enqueue(operation);
    _conflicts->remove(conflict.entityType, conflict.entityId);
}

void SyncConflictService::acceptRemote(const StoredSyncConflict &conflict)
{
    const SyncEntityDefinition *definition = _registry->byEntityType(conflict.entityType);
    if (!definition)
        throw StateError(QString::fromUtf16(unknownTypeMessage));
    // The payload is dereferenced further down, so its absence has to stop the method here. A
    // remote deletion needs none.
    if (!conflict.remoteDeleted && !conflict.remotePayload)
        throw StateError(QString::fromUtf16(missingRemoteMessage));

    // Left in the queue, this operation would still be waiting to push the local version the user
    // has just given up.
    dropQueued(conflict);
    if (conflict.remoteDeleted) {
        // Deleting an absent key raises no event, so nothing is suppressed for it.
        if (_database->containsKey(definition->boxName, conflict.entityId)) {
            // Set before the delete, so that it is in place when the change event arrives.
            _guard->suppressNext(conflict.entityType, conflict.entityId, std::nullopt);
            try {
                _database->deleteKey(definition->boxName, conflict.entityId);
            } catch (...) {
                // Left behind, this entry would swallow a later deletion made by the user.
                _guard->forget(conflict.entityType, conflict.entityId, std::nullopt);
                throw;
            }
        }
    } else {
        // The guard and the database get the same value, because consume recognises the event by
        // equality.
        const Value written(*conflict.remotePayload);
        _guard->suppressNext(conflict.entityType, conflict.entityId, written);
        try {
            _database->put(definition->boxName, conflict.entityId, written);
        } catch (...) {
            _guard->forget(conflict.entityType, conflict.entityId, written);
            throw;
        }
    }

    const DateTime now = _clock->utcNow();
    const std::optional<SyncMetadata> stored = _metadata->get(conflict.entityType, conflict.entityId);
    // The local version is kept, or starts at 1 without stored metadata, and the remote version
    // comes from the conflict. Local version 3 and server version 7 end as 3 and 7, not dirty.
    // After a remote deletion the metadata stays, marked as deleted.
    SyncMetadata confirmed;
    confirmed.entityType = conflict.entityType;
    confirmed.entityId = conflict.entityId;
    confirmed.localVersion = stored ? stored->localVersion : 1;
    confirmed.remoteVersion = conflict.serverVersion;
    confirmed.updatedAt = now;
    confirmed.lastSyncedAt = now;
    confirmed.lastSyncedHash = std::nullopt;
    confirmed.isDirty = false;
    confirmed.isDeleted = conflict.remoteDeleted;
    _metadata->save(confirmed);
    _conflicts->remove(conflict.entityType, conflict.entityId);
}

} // namespace vevuvi
