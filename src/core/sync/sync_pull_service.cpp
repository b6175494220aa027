/*
 * Brings the server's changes into the local boxes for the account set with setAccount. pullAll
 * compares the stored cursor with the server's state, then fetches pages and hands each change to
 * apply. apply settles the change against any queued operation for the same record, then writes
 * the record and its sync metadata. For each page the touched boxes are flushed first and the
 * cursor is saved after that, so an interrupted pull repeats a page instead of skipping it.
 */
#include "core/sync/sync_pull_service.h"

#include "core/database/app_database.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/remote_sync_models.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_metadata_store.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "core/sync/sync_queue.h"
#include "core/sync/sync_remote_data_source.h"
#include "core/sync/vorrel_sync_metadata_store.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A payload that cannot be sanitised has no hash. Such a remote record is still stored, but
// without a lastSyncedHash, and it cannot compare equal to a local one.
std::optional<QString> hashOf(const ValueMap &payload)
{
    try {
        return syncRecordHash(SyncPayloadSanitizer::sanitizeMap(payload));
    } catch (const FormatError &) {
        return std::nullopt;
    }
}

} // namespace

SyncPullService::SyncPullService(std::shared_ptr<SyncRemoteDataSource> remote, std::shared_ptr<SyncCursorStore> cursors,
                                 std::shared_ptr<const SyncEntityRegistry> registry,
                                 std::shared_ptr<SyncApplyGuard> guard, std::shared_ptr<AppDatabase> database,
                                 std::shared_ptr<SyncQueue> queue, std::shared_ptr<SyncMetadataStore> metadata,
                                 std::shared_ptr<SyncConflictStore> conflicts, std::shared_ptr<UuidService> uuids,
                                 std::shared_ptr<ClockService> clock)
    : _remote(std::move(remote)),
      _cursors(std::move(cursors)),
      _registry(std::move(registry)),
      _guard(std::move(guard)),
      _database(std::move(database)),
      _queue(std::move(queue)),
      _metadata(std::move(metadata)),
      _conflicts(std::move(conflicts)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

void SyncPullService::setAccount(const std::optional<QString> &userId)
{
    // An id of only spaces is trimmed to nothing and clears the account.
    const QString trimmed = userId.value_or(QString()).trimmed();
    _userId = trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

QCoro::Task<SyncPullSummary> SyncPullService::pullAll()
{
    SyncPullSummary summary;
    // Without an account the summary is all zeros and the server is not contacted.
    if (!_userId)
        co_return summary;
    // A copy, because setAccount may run while the coroutine is suspended. The cursors must still
    // be saved for the user the pull began with.
    const QString userId = *_userId;
    QCoro::Task<RemoteSyncState> stateCall = _remote->getState();
    const RemoteSyncState state = co_await std::move(stateCall);
    SyncCursorState cursor = _cursors->read(userId);
    if (state.currentRevision < cursor.cursor) {
        // The server's feed was reset: read everything again.
        cursor = SyncCursorState{.userId = userId};
        // Saved before the first page, so a pull that fails right after this does not return to
        // the old cursor.
        _cursors->save(cursor);
    }
    if (state.maxPullLimit < 1)
        throw FormatError(u"Sync server reported an invalid pull limit."_s);
    // With a pageSize of 100, a server maximum of 40 gives 40 and one of 500 gives 100.
    const qint64 limit = std::min<qint64>(pageSize, state.maxPullLimit);

    qint64 current = cursor.cursor;
    while (true) {
        QCoro::Task<RemoteSyncPullResponse> pageCall = _remote->pull(current, limit);
        const RemoteSyncPullResponse page = co_await std::move(pageCall);
        // From cursor 50, a page ending at 50 is fine if it is the last. With hasMore set it would
        // be requested forever, and a page ending at 40 would move backwards.
        if (page.nextCursor < current || (page.hasMore && page.nextCursor <= current))
            throw FormatError(u"Sync server cursor did not advance safely."_s);
        QSet<QString> touched;
        for (const RemoteSyncChange &change : page.changes) {
            ++summary.received;
            // If apply throws, the cursor for this page is not saved, so the next pull receives
            // the same changes again, including those already applied.
            switch (apply(change, touched)) {
            case Outcome::applied:
                ++summary.applied;
                break;
            case Outcome::conflict:
                ++summary.conflicts;
                break;
            case Outcome::ignored:
                break;
            }
        }
        // The page's records reach the disk before the cursor moves past them.
        for (const QString &box : touched)
            _database->flush(box);
        _cursors->save(
            SyncCursorState{.userId = userId, .cursor = page.nextCursor, .snapshotRevision = page.snapshotRevision});
        summary.snapshotRevision = page.snapshotRevision;
        if (!page.hasMore)
            break;
        // The cursor did grow if this is reached, yet the page was empty. The pull stops here
        // instead of following a server that keeps promising data.
        if (page.changes.isEmpty())
            throw FormatError(u"Sync server reported more data without advancing changes."_s);
        current = page.nextCursor;
    }
    co_return summary;
}

SyncPullService::Outcome SyncPullService::apply(const RemoteSyncChange &change, QSet<QString> &touched)
{
    const SyncEntityDefinition *definition = _registry->byEntityType(change.entityType);
    // A change of an unknown type or with an unaccepted key counts as received only. The cursor
    // still moves past it, so it is not fetched again.
    if (!definition || !definition->isAcceptedKey(change.recordId))
        return Outcome::ignored;
    const std::optional<SyncOperation> operation = _queue->findByEntity(change.entityType, change.recordId);
    const std::optional<SyncMetadata> metadata = _metadata->get(change.entityType, change.recordId);
    const DateTime now = _clock->utcNow();

    if (operation) {
        // The version in the metadata takes precedence over the one the operation was queued with.
        // With metadata at 7, an operation based on 5 and a change at 6, the base is 7 and the
        // change is ignored.
        const qint64 base = metadata && metadata->remoteVersion ? *metadata->remoteVersion : operation->baseVersion;
        if (base >= change.version) {
            // The local change rests on this version or a newer one: it stays, and the
            // server's copy must not overwrite it before it is sent.
            return Outcome::ignored;
        }
        // The queued payload is hashed as it stands, while the remote one is sanitised first. The
        // two can match only if the queued payload is already in sanitised form. Deletes on either
        // side are excluded, as they have no content to compare.
        const bool sameContent = !operation->isDelete() && !change.deleted && change.payload
                                 && hashOf(*change.payload) == syncRecordHash(operation->payload);
        if (sameContent) {
            // Both sides hold the same record: no conflict, the server's version is recorded.
            _queue->remove(operation->id);
            _conflicts->remove(change.entityType, change.recordId);
            // Starting from the existing metadata keeps its localVersion. The record's own box is
            // not written, since the content is already the same.
            SyncMetadata next =
                metadata.value_or(SyncMetadata{.entityType = change.entityType, .entityId = change.recordId});
            next.remoteVersion = change.version;
            next.updatedAt = change.updatedAt;
            next.lastSyncedAt = now;
            next.isDirty = false;
            next.isDeleted = false;
            next.lastSyncedHash = syncRecordHash(operation->payload);
            _metadata->save(next);
            return Outcome::applied;
        }
        // Under the manual policy neither side wins yet: the local record and its operation are
        // kept, both versions are stored for a decision, and the metadata keeps its old remote
        // version.
        if (definition->conflictPolicy == SyncConflictPolicy::manual) {
            _conflicts->save(StoredSyncConflict{.id = _uuids->generateSortable(),
                                                .entityType = change.entityType,
                                                .entityId = change.recordId,
                                                .localPayload = operation->payload,
                                                .remotePayload = change.payload,
                                                .serverVersion = change.version,
                                                .serverRevision = change.revision,
                                                .remoteDeleted = change.deleted,
                                                .localDeleted = operation->isDelete(),
                                                .createdAt = now,
                                                .message = QString::fromUtf16(conflictMessage)});
            // An operation that has already failed, for instance through an earlier conflict on
            // this record, is not marked again.
            if (operation->state != SyncOperationState::failed)
                _queue->markFailed(operation->id, u"Synchronization conflict requires review."_s);
            return Outcome::conflict;
        }
        // Under any other policy the server wins. The queued operation is dropped and the code
        // goes on to write the remote state, as if nothing had been queued.
        _queue->remove(operation->id);
        _conflicts->remove(change.entityType, change.recordId);
    }

    if (change.deleted) {
        // Deleting an absent key raises no event, so nothing is suppressed for it.
        if (_database->containsKey(definition->boxName, change.recordId)) {
            // Must precede the delete, since the guard has to know of the change before the
            // database reports it.
            _guard->suppressNext(change.entityType, change.recordId, std::nullopt);
            try {
                _database->deleteKey(definition->boxName, change.recordId);
            } catch (...) {
                // No delete took place, so the suppression is withdrawn. Left in place, it could
                // swallow a later genuine local change to this record.
                _guard->forget(change.entityType, change.recordId, std::nullopt);
                throw;
            }
            touched.insert(definition->boxName);
        }
    } else {
        // The same value goes to suppressNext, put and forget, so the guard is told exactly what
        // is written.
        const Value written(*change.payload);
        _guard->suppressNext(change.entityType, change.recordId, written);
        try {
            _database->put(definition->boxName, change.recordId, written);
        } catch (...) {
            _guard->forget(change.entityType, change.recordId, written);
            throw;
        }
        touched.insert(definition->boxName);
    }

    // Built afresh, with only localVersion carried over; a record without metadata starts at 1. It
    // is saved after the box write, so a write that throws leaves the old remote version recorded
    // and the change can be applied again.
    SyncMetadata next{.entityType = change.entityType,
                      .entityId = change.recordId,
                      .localVersion = metadata ? metadata->localVersion : 1,
                      .remoteVersion = change.version,
                      .updatedAt = change.updatedAt,
                      .lastSyncedAt = now,
                      .lastSyncedHash = change.deleted ? std::nullopt : hashOf(*change.payload),
                      .isDirty = false,
                      .isDeleted = change.deleted};
    _metadata->save(next);
    // The metadata box is flushed along with the record's box before the cursor is saved.
    touched.insert(QString::fromUtf16(VorrelSyncMetadataStore::boxName));
    _conflicts->remove(change.entityType, change.recordId);
    return Outcome::applied;
}

} // namespace vevuvi
