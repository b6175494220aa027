/*
 * Declares the interface for sending one queued operation, the result it yields, and the
 * implementation that talks to a SyncRemoteDataSource.
 */
#pragma once

#include "core/shared/enum_names.h"
#include "core/shared/value.h"
#include "core/sync/sync_operation.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class SyncRemoteDataSource;
struct RemoteSyncMutation;

enum class SyncExecutionDisposition { success, retry, permanentFailure, conflict };

// The names are matched to the enumerators by position alone, so both lists must be changed
// together.
constexpr auto enumNameTable(SyncExecutionDisposition)
{
    return enumNames(u"success", u"retry", u"permanentFailure", u"conflict");
}

// On success message and serverPayload stay empty. On conflict message is set, and serverPayload
// is whatever the server's answer held.
struct SyncExecutionResult {
    SyncExecutionDisposition disposition = SyncExecutionDisposition::success;
    std::optional<qint64> serverVersion;
    std::optional<qint64> serverRevision;
    std::optional<QString> message;
    std::optional<ValueMap> serverPayload;
    bool remoteDeleted = false;
};

// Sends one operation and classifies the server's answer; a failed request throws.
class SyncOperationExecutor {
public:
    virtual ~SyncOperationExecutor() = default;
    virtual QCoro::Task<SyncExecutionResult> execute(SyncOperation operation) = 0;
};

class VevuviSyncOperationExecutor final : public SyncOperationExecutor {
public:
    static constexpr const char16_t *conflictMessage = u"نسخهٔ دیگری از این داده روی سرور وجود دارد.";

    explicit VevuviSyncOperationExecutor(std::shared_ptr<SyncRemoteDataSource> remote);
    // The operation is taken by value, so the coroutine frame owns a copy that outlives the
    // suspension.
    QCoro::Task<SyncExecutionResult> execute(SyncOperation operation) override;

    static RemoteSyncMutation mutationOf(const SyncOperation &operation);

private:
    std::shared_ptr<SyncRemoteDataSource> _remote;
};

} // namespace vevuvi
