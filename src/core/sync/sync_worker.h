#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>
#include <memory>

namespace vevuvi {

class AppDatabase;
class ClockService;
class SyncEntityRegistry;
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
    // Of the failed ones, those that will be sent again (an unreadable answer, a back-off).
    int retrying = 0;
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

    // A confirmed record's box is flushed before its metadata says so, so that nothing is
    // marked synced whose content a power cut could take back.
    void flushConfirmedRecordsIn(std::shared_ptr<AppDatabase> database,
                                 std::shared_ptr<const SyncEntityRegistry> registry);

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
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<const SyncEntityRegistry> _registry;
};

} // namespace vevuvi
