#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/value.h"
#include "core/sync/sync_log.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_operation.h"

#include <QString>

#include <QCoroTask>

#include <memory>
#include <variant>
#include <vector>

namespace vevuvi {

namespace boxstore {
class BoxSubscription;
struct BoxEvent;
} // namespace boxstore

class AppDatabase;
class ClockService;
class SyncApplyGuard;
class SyncEntityRegistry;
class SyncMetadataStore;
class SyncQueue;
class UuidService;
struct SyncEntityDefinition;

// Turns every write or delete of a synced record into a queued operation and marks its
// metadata dirty; a write of what is already queued or confirmed changes nothing. Each change
// event is handled in one go on the application thread.
class LocalSyncObserver {
public:
    LocalSyncObserver(std::shared_ptr<SyncApplyGuard> guard, std::shared_ptr<AppDatabase> database,
                      std::shared_ptr<SyncMetadataStore> metadata, std::shared_ptr<SyncQueue> queue,
                      std::shared_ptr<const SyncEntityRegistry> registry, std::shared_ptr<UuidService> uuids,
                      std::shared_ptr<ClockService> clock, SyncLogging logging = {});
    ~LocalSyncObserver();
    LocalSyncObserver(const LocalSyncObserver &) = delete;
    LocalSyncObserver &operator=(const LocalSyncObserver &) = delete;

    // Watches every registered box of the active scope; a second call does nothing. Fails
    // when a box is not open (the boxes already watched stay watched).
    void start();
    // Cancels the watches and clears the apply guard.
    void stop();
    // stop(), then closes `queued`.
    void dispose();
    bool isStarted() const noexcept { return _started; }

    // One signal after each queued change, and one after a reconcile that queued any.
    Broadcast<std::monostate> &queued() noexcept { return _queued; }

    // Queues records the engine has not seen: records without metadata or operation (as
    // creates), confirmed records whose content no longer hashes as confirmed (as updates)
    // and confirmed records gone from their box (as deletes). The number queued.
    int reconcileExistingRecords();
    // The same, letting the events run after every `recordsPerStep` records, so a year of
    // records does not hold the window still; a stop meanwhile ends it early.
    QCoro::Task<int> reconcileExistingRecordsInSteps(int recordsPerStep = 200);

private:
    void handle(const SyncEntityDefinition &definition, const boxstore::BoxEvent &event);
    // Whether the record's change is what its queued operation or confirmed metadata holds.
    bool isCaptured(const SyncEntityDefinition &definition, const QString &key, bool deleted, const ValueMap &payload,
                    const std::optional<SyncMetadata> &metadata) const;
    void signalQueued();
    void drop(const SyncEntityDefinition &definition, const QString &key, const QString &reason) const;
    void reconcileStored(const SyncEntityDefinition &definition, const Value &rawKey, int &count);
    void reconcileGone(const SyncMetadata &metadata, int &count);
    void queueReconciled(const SyncEntityDefinition &definition, const QString &key, SyncOperationType type,
                         const ValueMap &payload, const std::optional<SyncMetadata> &metadata, int &count);

    std::shared_ptr<SyncApplyGuard> _guard;
    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<SyncMetadataStore> _metadata;
    std::shared_ptr<SyncQueue> _queue;
    std::shared_ptr<const SyncEntityRegistry> _registry;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
    SyncLogging _logging;
    bool _started = false;
    std::vector<boxstore::BoxSubscription> _subscriptions;
    Broadcast<std::monostate> _queued;
};

} // namespace vevuvi
