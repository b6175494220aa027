#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/value.h"
#include "core/sync/sync_log.h"
#include "core/sync/sync_metadata.h"
#include "core/sync/sync_operation.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <optional>

class QTimer;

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
class SyncReconcileMarks;
class UuidService;
struct SyncEntityDefinition;

// Turns every write or delete of a synced record into a queued operation and marks its
// metadata dirty; a write of what is already queued or confirmed changes nothing. Each change
// event is handled in one go on the application thread. A change whose queue or metadata write
// fails (a full disk) is kept in a list and captured again from the record as it then is: after
// the next change that is captured, and at retryUncaptured(); records still left when watching
// stops are found by the next start's reconcile.
//
// The reconcile in steps skips the boxes whose file holds the bytes it last knew everything
// in them captured (SyncReconcileMarks); a box's mark is dropped at its first change event,
// and a box is marked again once its changes are captured: at the end of its walk and two
// seconds after its last change. A walk stopped part way leaves a mark that also counts the
// records it had captured; a start over the same bytes goes on after them.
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

    // Captures again, from their records as they are now, the changes whose capture failed;
    // the number captured. A failure leaves the record listed.
    int retryUncaptured();
    // The records whose change waits to be captured again.
    int uncapturedCount() const noexcept { return int(_uncaptured.size()); }

    // Queues records the engine has not seen: records without metadata or operation (as
    // creates), confirmed records whose content no longer hashes as confirmed (as updates)
    // and confirmed records gone from their box (as deletes). The number queued.
    int reconcileExistingRecords();
    // The same, letting the events run after every `recordsPerStep` records, so a year of
    // records does not hold the window still; a stop meanwhile ends it early.
    QCoro::Task<int> reconcileExistingRecordsInSteps(int recordsPerStep = 200);
    // The records the last reconcile looked at: stored keys and metadata records.
    int lastReconcileLookups() const noexcept { return _lookups; }
    // Marks now the boxes whose changes are all captured, after the change events raised
    // so far have been handled (see the class comment).
    void markCapturedBoxes();

    static constexpr int markDelayMs = 2000;

private:
    struct Uncaptured {
        const SyncEntityDefinition *definition;
        QString key;
        Value rawKey;
    };

    void handle(const SyncEntityDefinition &definition, const boxstore::BoxEvent &event);
    // Queues the change and marks the metadata; false when the change must not sync (logged).
    // Throws when the queue or the metadata cannot be written.
    bool capture(const SyncEntityDefinition &definition, const QString &key, bool deleted, const Value &value);
    void keepUncaptured(const SyncEntityDefinition &definition, const QString &key, const Value &rawKey,
                        const QString &reason);
    void forgetUncaptured(const SyncEntityDefinition &definition, const QString &key);
    // Whether the record's change is what its queued operation or confirmed metadata holds.
    bool isCaptured(const SyncEntityDefinition &definition, const QString &key, bool deleted, const ValueMap &payload,
                    const std::optional<SyncMetadata> &metadata) const;
    void signalQueued();
    // A change of the box: its mark goes, and it is marked again later.
    void unmark(const QString &boxName);
    bool hasUncaptured(const QString &boxName) const;
    void markBoxes(const QSet<QString> &boxNames);
    QByteArray markTag(const QString &boxName) const;
    void saveMarks();
    void drop(const SyncEntityDefinition &definition, const QString &key, const QString &reason) const;
    void reconcileStored(const SyncEntityDefinition &definition, const Value &rawKey, int &count);
    void reconcileGone(const SyncMetadata &metadata, int &count);
    void queueReconciled(const SyncEntityDefinition &definition, const QString &key, SyncOperationType type,
                         const ValueMap &payload, const std::optional<SyncMetadata> &metadata, int &count);
    // A record the engine has never seen, queued as a create with the next flushBatch().
    void queueFirstSeen(const SyncEntityDefinition &definition, const QString &key, const ValueMap &payload,
                        int &count);
    // Writes the creates gathered since the last call: the queue in one write, then the metadata.
    void flushBatch();
    // Notes that the first `done` records of the box's walk are captured (see stop()).
    void noteProgress(const QString &boxName, int done);
    void saveProgress();
    // The box's change stamp when every record of it is captured; none when it has uncaptured
    // records, has never been written or cannot be read.
    std::optional<quint64> settledStamp(const QString &boxName) const;
    // Runs the step once the events posted so far are handled, unless the session ended first.
    void afterPostedEvents(std::function<void()> step);
    // Puts the queue and the metadata on disk (throws when they cannot be written).
    void flushCaptures();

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
    std::vector<Uncaptured> _uncaptured;
    bool _retrying = false;
    Broadcast<std::monostate> _queued;
    std::unique_ptr<SyncReconcileMarks> _marksFile;
    // The kept marks, by box; boxes changed since their mark.
    QHash<QString, QByteArray> _marks;
    QSet<QString> _changed;
    std::unique_ptr<QTimer> _markTimer;
    // Each start and stop begins a new session; work posted in one ends with it.
    quint64 _session = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    int _lookups = 0;
    QList<SyncOperation> _batchOperations;
    QList<SyncMetadata> _batchMetadata;
    // How far the walk of a box had captured, and the box's change stamp then.
    struct Progress {
        QString box;
        int done = 0;
        quint64 stamp = 0;
    };
    std::optional<Progress> _progress;
};

} // namespace vevuvi
