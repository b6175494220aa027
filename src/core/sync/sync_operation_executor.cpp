/*
 * Sends one queued operation as a push of a single mutation and sorts the server's answer. execute
 * builds the mutation with mutationOf, awaits the push, and checks the answer's count and identity
 * before reading its status. An applied result becomes success and a conflict is returned as data;
 * every other status ends in a NetworkException. The retry and permanentFailure dispositions are
 * not produced here.
 */
#include "core/sync/sync_operation_executor.h"

#include "core/errors/network_exception.h"
#include "core/sync/remote_sync_models.h"
#include "core/sync/sync_remote_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

VevuviSyncOperationExecutor::VevuviSyncOperationExecutor(std::shared_ptr<SyncRemoteDataSource> remote)
    : _remote(std::move(remote))
{
}

RemoteSyncMutation VevuviSyncOperationExecutor::mutationOf(const SyncOperation &operation)
{
    RemoteSyncMutation mutation{.mutationId = operation.id,
                                .entityType = operation.entityType,
                                .recordId = operation.entityId,
                                .operation = operation.isDelete() ? u"delete"_s : u"upsert"_s,
                                .baseVersion = operation.baseVersion};
    // A delete leaves schemaVersion and payload at the defaults of RemoteSyncMutation, so a
    // payload still held by a queued delete is not sent.
    if (!operation.isDelete()) {
        mutation.schemaVersion = operation.schemaVersion;
        mutation.payload = operation.payload;
    }
    return mutation;
}

namespace {

// An answer that does not fit the request is as unreadable as a damaged one.
[[noreturn]] void unreadable(const QString &message)
{
    throw NetworkException(message, u"malformed_response"_s, NetworkFailureKind::malformedResponse, 200, true);
}

} // namespace

QCoro::Task<SyncExecutionResult> VevuviSyncOperationExecutor::execute(SyncOperation operation)
{
    const RemoteSyncMutation mutation = mutationOf(operation);
    QCoro::Task<RemoteSyncPushResponse> call = _remote->push({mutation});
    const RemoteSyncPushResponse response = co_await std::move(call);
    // Must come before first(), which needs a non-empty list. Zero results and two results are
    // both refused.
    if (response.results.size() != 1)
        unreadable(u"Sync server returned an unexpected mutation result count."_s);
    const RemoteSyncMutationResult &result = response.results.first();
    // All three parts must match, or the outcome of another record would be credited to this
    // operation.
    if (result.mutationId != mutation.mutationId || result.entityType != mutation.entityType
        || result.recordId != mutation.recordId)
        unreadable(u"Sync server mutation identity did not match the request."_s);
    if (result.isApplied())
        co_return SyncExecutionResult{.disposition = SyncExecutionDisposition::success,
                                      .serverVersion = result.serverVersion,
                                      .serverRevision = result.serverRevision,
                                      .remoteDeleted = result.deleted};
    if (result.isConflict())
        co_return SyncExecutionResult{.disposition = SyncExecutionDisposition::conflict,
                                      .serverVersion = result.serverVersion,
                                      .serverRevision = result.serverRevision,
                                      .message = QString::fromUtf16(conflictMessage),
                                      .serverPayload = result.serverPayload,
                                      .remoteDeleted = result.deleted};
    // The helper is [[noreturn]], so the coroutine cannot run off its end without a co_return.
    unreadable(u"Sync server returned an unsupported mutation status."_s);
}

} // namespace vevuvi
