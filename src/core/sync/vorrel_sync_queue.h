#pragma once

#include "boxstore/change_notifier.h"
#include "core/sync/sync_queue.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <set>
#include <utility>

namespace vevuvi {

namespace boxstore {
class Box;
struct BoxEvent;
} // namespace boxstore

class AppDatabase;
class ClockService;
class UuidService;

// The queue in the encrypted box "vevuvi_sync_queue_v2_secure" of the active scope. Every
// call writes before it returns. The operations are decoded once into a kept index of their
// heads (everything but the payload): by key, by record, in queue order (those ready now
// apart from those waiting for a time) and counted by state; it is read whole, one record
// at a time, at the first call that needs more than one record. The payloads stay in the
// store: an operation handed out is read from it, so the index costs a few hundred bytes
// per operation whatever the records carry. Each write of the queue brings the index up to
// date for the keys it writes; a write from elsewhere reaches it through the box's change
// events (skipped while the box's change stamp says nothing was written since the index's
// own last write), a lookup of one key reads that key from the store, and a box of another
// scope or length than the index stands for is read again whole.
// Beside the operations the box keeps, under `inFlightKey`, the ids of the operations that may
// be running: an id joins it in the write that marks its operation running and leaves it after
// the operation has left that state, so recovery reads those operations only. A box written
// before the set existed is scanned once.
class VorrelSyncQueue final : public SyncQueue {
public:
    static constexpr const char16_t *boxName = u"vevuvi_sync_queue_v2_secure";
    static constexpr const char16_t *recoveredMessage = u"Recovered after an interrupted application session.";
    static constexpr const char16_t *inFlightKey = u"in_flight_operations_v1";

    VorrelSyncQueue(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                    std::shared_ptr<UuidService> uuids);

    SyncOperation enqueue(const SyncOperation &operation) override;
    // The operations of records with nothing queued, each record once, go in one store write;
    // the others are merged one at a time after it.
    QList<SyncOperation> enqueueAll(const QList<SyncOperation> &operations) override;
    std::optional<SyncOperation> getById(const QString &id) const override;
    std::optional<SyncOperation> findByEntity(const QString &entityType, const QString &entityId) const override;
    QList<SyncOperation> all() const override;
    QList<SyncOperation> ready(const DateTime &now, int limit) const override;
    int pendingCount() const override;
    SyncOperation markRunning(const QString &id, const DateTime &now) override;
    SyncOperation markRetry(const QString &id, const QString &message, const DateTime &nextAttemptAt) override;
    SyncOperation markFailed(const QString &id, const QString &message) override;
    void replace(const SyncOperation &operation) override;
    void remove(const QString &id) override;
    int recoverInterruptedOperations(const DateTime &now) override;

    // Queue order.
    static void sortInQueueOrder(QList<SyncOperation> &operations);
    // `next` merged into `accumulated`.
    static SyncOperation merge(const SyncOperation &accumulated, const SyncOperation &next);

    // What the kept index holds; for the tests, which compare it with a whole read.
    struct Counts {
        qsizetype operations = 0;
        qsizetype ready = 0;
        qsizetype waiting = 0;
        qsizetype running = 0;
        qsizetype failed = 0;
        qsizetype records = 0;
    };
    Counts keptCounts() const;

private:
    // Queue order of one operation; `key` orders operations stored under another key than
    // their id.
    struct Place {
        qint64 priority = 0;
        qint64 createdAt = 0;
        QString id;
        QString key;
        bool operator<(const Place &other) const;
    };
    struct Entry {
        // The stored operation with an empty payload.
        SyncOperation head;
    };
    struct Index {
        std::weak_ptr<boxstore::Box> box;
        boxstore::BoxSubscription events;
        QHash<QString, Entry> operations;
        // Text keys of values that are no operation: the in-flight set, damaged records.
        QHash<QString, Value> others;
        qsizetype intKeys = 0;
        QHash<QString, QStringList> keysByRecord;
        // Pending or retry-scheduled without a time: ready at any time.
        std::set<Place> ready;
        // Pending or retry-scheduled with a next attempt time, by that time.
        std::set<std::pair<qint64, Place>> waiting;
        qsizetype running = 0;
        qsizetype failed = 0;
        // The box's change stamp when the index last held every write made to it; 0 when
        // a write from elsewhere may be on its way through the change events.
        quint64 stamp = 0;
        qsizetype length() const { return operations.size() + others.size() + intKeys; }
    };
    struct Put {
        QString key;
        Value stored;
        // The operation `stored` holds, when it is one.
        const SyncOperation *operation = nullptr;
    };

    // The index stands for the box; when not it is dropped.
    bool isCurrent(const std::shared_ptr<boxstore::Box> &box) const;
    // The index of the active scope's box, read whole when it does not stand for it.
    Index &index() const;
    void rebuild(const std::shared_ptr<boxstore::Box> &box) const;
    void onEvent(const boxstore::BoxEvent &event) const;
    // Brings one key of the index to `stored`; `operation` is what it holds when known.
    void place(const QString &key, const std::optional<Value> &stored, const SyncOperation *operation = nullptr) const;
    void unplace(const QString &key) const;
    // Reads the key from the store and places what it holds now; the operation stored there,
    // payload and all.
    std::optional<SyncOperation> catchUp(const QString &key) const;
    // The operations stored under the keys, in the keys' order; keys that hold none are left out.
    QList<SyncOperation> readAll(const QStringList &keys) const;
    // The puts and removals in one store call, then into the index.
    void write(const QList<Put> &puts, const QStringList &removals = {});
    QList<SyncOperation> matching(const QString &entityType, const QString &entityId) const;
    SyncOperation load(const QString &id) const;
    void store(const SyncOperation &operation);
    // The stored in-flight ids; none when the box holds no set.
    std::optional<QStringList> storedInFlight() const;
    // Writes the set, then the operation when given, in one batch.
    void storeInFlight(const QStringList &ids, const SyncOperation *operation);
    // Stores a running operation with its id in the set.
    void storeRunning(const SyncOperation &operation);
    // Takes the ids out of the stored set, when it holds any of them.
    void leaveInFlight(const QStringList &ids);
    int recoverByScan(const DateTime &now);
    void markRecovered(SyncOperation &operation, const DateTime &now);
    DateTime nowUtc() const;

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<UuidService> _uuids;
    QString _box;
    mutable Index _index;
};

} // namespace vevuvi
