/*
 * Takes a batch of ready operations from the queue, sends them through the executor one after
 * another and writes each outcome back to the queue, the metadata and the conflict store. While a
 * push is awaited, the same queue entry can take in a newer change, so the methods that record an
 * outcome first compare the stored entry with the copy that was pushed. A thrown error goes to the
 * failure handler, whose decision chooses between a retry, a permanent failure and ending the run.
 */
#include "core/sync/sync_worker.h"

#include "core/database/app_database.h"
#include "core/errors/network_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/sync/stored_sync_conflict.h"
#include "core/sync/sync_conflict_store.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_failure_handler.h"
#include "core/sync/sync_metadata_store.h"
#include "core/sync/sync_operation_executor.h"
#include "core/sync/sync_payload_sanitizer.h"
#include "core/sync/sync_queue.h"

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {

SyncWorker::SyncWorker(std::shared_ptr<SyncQueue> queue, std::shared_ptr<SyncMetadataStore> metadata,
                       std::shared_ptr<SyncOperationExecutor> executor, std::shared_ptr<SyncFailureHandler> failures,
                       std::shared_ptr<SyncConflictStore> conflicts, std::shared_ptr<UuidService> uuids,
                       std::shared_ptr<ClockService> clock)
    : _queue(std::move(queue)),
      _metadata(std::move(metadata)),
      _executor(std::move(executor)),
      _failures(std::move(failures)),
      _conflicts(std::move(conflicts)),
      _uuids(std::move(uuids)),
      _clock(std::move(clock))
{
}

// The batch is read once, so an operation that becomes ready during the run waits for the next
// call. The attempted count is the size of that batch, even when the run ends early: three ready
// operations with an authentication failure on the first give attempted 3 and failed 1.
QCoro::Task<SyncWorkerResult> SyncWorker::runAvailable(std::function<void(const QString &)> onOperation)
{
    SyncWorkerResult summary;
    const QList<SyncOperation> ready = _queue->ready(_clock->now().toUtc(), batchSize);
    summary.attempted = int(ready.size());
    for (const SyncOperation &candidate : ready) {
        if (onOperation)
            onOperation(candidate.id);
        _queue->markRunning(candidate.id, _clock->now().toUtc());
        // Read again after markRunning, so the copy holds the updatedAt stored at the moment of
        // the push, which isStillPushed compares later. An entry removed since the batch was read
        // is skipped and counted neither as succeeded nor as failed.
        const std::optional<SyncOperation> current = _queue->getById(candidate.id);
        if (!current)
            continue;
        const SyncOperation pushed = *current;

        // The try block also covers the recording calls, so a store that throws while an outcome
        // is written is judged by the failure handler just like a failed push.
        std::exception_ptr error;
        try {
            QCoro::Task<SyncExecutionResult> call = _executor->execute(pushed);
            const SyncExecutionResult result = co_await std::move(call);
            switch (result.disposition) {
            case SyncExecutionDisposition::success:
                recordSuccess(pushed, result);
                ++summary.succeeded;
                break;
            case SyncExecutionDisposition::retry:
                retryLater(pushed, result.message.value_or(u"Executor requested a retry."_s), 60s);
                ++summary.failed;
                ++summary.retrying;
                break;
            case SyncExecutionDisposition::permanentFailure:
                fail(pushed, result.message.value_or(u"Permanent synchronization failure."_s));
                ++summary.failed;
                break;
            case SyncExecutionDisposition::conflict:
                // True also comes back when the entry changed during the push and no conflict was
                // stored; that counts as failed too.
                if (storeConflict(pushed, result))
                    ++summary.failed;
                else
                    ++summary.succeeded;
                break;
            }
        } catch (...) {
            error = std::current_exception();
        }
        if (!error)
            continue;

        ++summary.failed;
        const SyncFailureDecision decision = _failures->decide(error, pushed);
        switch (decision.action) {
        case SyncFailureAction::pauseForAuthentication:
            // The run stops here, so the rest of the batch is not marked running and stays as it
            // was in the queue.
            retryLater(pushed, decision.message, 300s);
            summary.requiresAuthentication = true;
            co_return summary;
        case SyncFailureAction::failPermanently:
            fail(pushed, decision.message);
            break;
        case SyncFailureAction::retry:
            retryLater(pushed, decision.message, decision.delay);
            ++summary.retrying;
            break;
        }
        // An exception_ptr can only be inspected by rethrowing it. A cancelled request ends the
        // run, after its decision has been recorded above; with any other error the loop goes on
        // to the next operation.
        try {
            std::rethrow_exception(error);
        } catch (const NetworkException &network) {
            if (network.kind() == NetworkFailureKind::cancelled)
                co_return summary;
        } catch (...) {
        }
    }
    co_return summary;
}

void SyncWorker::flushConfirmedRecordsIn(std::shared_ptr<AppDatabase> database,
                                         std::shared_ptr<const SyncEntityRegistry> registry)
{
    _database = std::move(database);
    _registry = std::move(registry);
}

bool SyncWorker::isStillPushed(const SyncOperation &pushed) const
{
    // An entry that is gone counts as changed, so callers leave the queue alone in both cases.
    const std::optional<SyncOperation> stored = _queue->getById(pushed.id);
    return stored && stored->updatedAt.isAtSameMomentAs(pushed.updatedAt);
}

void SyncWorker::recordSuccess(const SyncOperation &pushed, const SyncExecutionResult &result)
{
    const DateTime now = _clock->utcNow();
    // An entity without metadata starts from a fresh record that carries the time of the pushed
    // change.
    const SyncMetadata previous =
        _metadata->get(pushed.entityType, pushed.entityId)
            .value_or(SyncMetadata{
                .entityType = pushed.entityType, .entityId = pushed.entityId, .updatedAt = pushed.updatedAt});
    SyncMetadata confirmed = previous.confirmed(result.serverVersion, now, result.remoteDeleted || pushed.isDelete());
    // The hash describes the payload the server accepted, not a change merged in since; a deletion
    // leaves no content to compare with.
    if (pushed.isDelete())
        confirmed.lastSyncedHash = std::nullopt;
    else
        confirmed.lastSyncedHash = syncRecordHash(pushed.payload);
    _conflicts->remove(pushed.entityType, pushed.entityId);
    // Both pointers stay null until flushConfirmedRecordsIn is called, and then no flush happens.
    // An entity type the registry does not know is passed over.
    if (_database && _registry) {
        if (const SyncEntityDefinition *definition = _registry->byEntityType(pushed.entityType))
            _database->flush(definition->boxName);
    }

    if (isStillPushed(pushed)) {
        _metadata->save(confirmed);
        _queue->remove(pushed.id);
        return;
    }
    // A change merged in while the push was on its way stays queued, now resting on the
    // version the server just confirmed.
    if (std::optional<SyncOperation> merged = _queue->findByEntity(pushed.entityType, pushed.entityId)) {
        if (result.serverVersion)
            merged->baseVersion = *result.serverVersion;
        // The server already holds the record, so sending a second create would be wrong. For
        // example, a create confirmed as version 3 and edited meanwhile goes back as an update
        // with base version 3.
        if (merged->type == SyncOperationType::create && confirmed.remoteVersion)
            merged->type = SyncOperationType::update;
        _queue->replace(*merged);
        // Keeps the metadata from calling the entity synced while the merged change still waits.
        confirmed.isDirty = true;
        confirmed.isDeleted = merged->isDelete();
    }
    _metadata->save(confirmed);
}

bool SyncWorker::storeConflict(const SyncOperation &pushed, const SyncExecutionResult &result)
{
    // The conflict concerns content that has since been replaced, so nothing is stored and the
    // newer change stays queued.
    if (!isStillPushed(pushed))
        return true;
    const QString message = result.message.value_or(u"Synchronization conflict requires review."_s);
    // A server copy equal to the local change is no conflict: the change is already there.
    if (!pushed.isDelete() && !result.remoteDeleted && result.serverPayload) {
        bool same = false;
        // A server payload that cannot be cleaned up or hashed counts as different and is kept as
        // a conflict.
        try {
            same = syncRecordHash(SyncPayloadSanitizer::sanitizeMap(*result.serverPayload))
                   == syncRecordHash(pushed.payload);
        } catch (const std::exception &) {
        }
        if (same) {
            recordSuccess(pushed, SyncExecutionResult{.serverVersion = result.serverVersion,
                                                      .serverRevision = result.serverRevision});
            return false;
        }
    }
    _conflicts->save(StoredSyncConflict{.id = _uuids->generateSortable(),
                                        .entityType = pushed.entityType,
                                        .entityId = pushed.entityId,
                                        .localPayload = pushed.payload,
                                        .remotePayload = result.serverPayload,
                                        .serverVersion = result.serverVersion.value_or(0),
                                        .serverRevision = result.serverRevision.value_or(0),
                                        .remoteDeleted = result.remoteDeleted,
                                        .localDeleted = pushed.isDelete(),
                                        .createdAt = _clock->utcNow(),
                                        .message = result.message});
    _queue->markFailed(pushed.id, message);
    return true;
}

void SyncWorker::retryLater(const SyncOperation &pushed, const QString &message, std::chrono::microseconds delay)
{
    if (!isStillPushed(pushed))
        return;
    // The delay becomes an absolute instant: 60 seconds at 12:00:00 gives 12:01:00.
    _queue->markRetry(pushed.id, message, _clock->now().toUtc().add(delay));
}

void SyncWorker::fail(const SyncOperation &pushed, const QString &message)
{
    // A failure of the old content must not block a change merged in during the push.
    if (!isStillPushed(pushed))
        return;
    _queue->markFailed(pushed.id, message);
}

} // namespace vevuvi
