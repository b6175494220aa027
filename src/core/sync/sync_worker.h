#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class ClockService;
class SyncConflictStore;
class SyncFailureHandler;
class SyncMetadataStore;
class SyncOperationExecutor;
class SyncQueue;
class UuidService;
struct SyncExecutionResult;
struct SyncOperation;

struct SyncWorkerResult {
    int attempted = 0;
    int succeeded = 0;
    int failed = 0;
    bool requiresAuthentication = false;
    bool operator==(const SyncWorkerResult &) const = default;
};

// Pushes the ready operations one at a time and records each outcome.
class SyncWorker {
public:
    static constexpr int batchSize = 50;

    SyncWorker(std::shared_ptr<SyncQueue> queue, std::shared_ptr<SyncMetadataStore> metadata,
               std::shared_ptr<SyncOperationExecutor> executor, std::shared_ptr<SyncFailureHandler> failures,
               std::shared_ptr<SyncConflictStore> conflicts, std::shared_ptr<UuidService> uuids,
               std::shared_ptr<ClockService> clock);

    QCoro::Task<SyncWorkerResult> runAvailable(std::function<void(const QString &operationId)> onOperation = {});

private:
    // The stored operation is still the one that was pushed (no change merged meanwhile).
    bool isStillPushed(const SyncOperation &pushed) const;
    void recordSuccess(const SyncOperation &pushed, const SyncExecutionResult &result);
    // False when the server's copy equals the pushed change: recorded as a success instead.
    bool storeConflict(const SyncOperation &pushed, const SyncExecutionResult &result);
    void retryLater(const SyncOperation &pushed, const QString &message, std::chrono::microseconds delay);
    void fail(const SyncOperation &pushed, const QString &message);

    std::shared_ptr<SyncQueue> _queue;
    std::shared_ptr<SyncMetadataStore> _metadata;
    std::shared_ptr<SyncOperationExecutor> _executor;
    std::shared_ptr<SyncFailureHandler> _failures;
    std::shared_ptr<SyncConflictStore> _conflicts;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
