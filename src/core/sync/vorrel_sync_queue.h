#pragma once

#include "core/sync/sync_queue.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace vevuvi {

namespace boxstore {
class Box;
}

class AppDatabase;
class ClockService;
class UuidService;

// The queue in the encrypted box "vevuvi_sync_queue_v2_secure" of the active scope. Every
// call reads what it needs and writes before it returns. Lookups by record go through an
// in-memory index of the box's ids by record, rebuilt when the active scope's box changes or
// its entry count differs from the index's (a write that did not come through this queue).
// Beside the operations the box keeps, under `inFlightKey`, the ids of the operations that may
// be running: an id joins it in the write that marks its operation running and leaves it after
// the operation has left that state, so recovery reads those operations only. A box written
// before the set existed is scanned whole once.
class VorrelSyncQueue final : public SyncQueue {
public:
    static constexpr const char16_t *boxName = u"vevuvi_sync_queue_v2_secure";
    static constexpr const char16_t *recoveredMessage = u"Recovered after an interrupted application session.";
    static constexpr const char16_t *inFlightKey = u"in_flight_operations_v1";

    VorrelSyncQueue(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock,
                    std::shared_ptr<UuidService> uuids);

    SyncOperation enqueue(const SyncOperation &operation) override;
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

private:
    struct Index {
        std::weak_ptr<boxstore::Box> box;
        qsizetype count = 0;
        QHash<QString, QStringList> idsByRecord;
        QHash<QString, QString> recordOfId;
    };
    Index &index() const;
    void indexAdd(const QString &id, const QString &record) const;
    void indexRemove(const QString &id) const;
    QList<SyncOperation> matching(const QString &entityType, const QString &entityId) const;
    SyncOperation load(const QString &id) const;
    void store(const SyncOperation &operation);
    // The stored in-flight ids; none when the box holds no set.
    std::optional<QStringList> storedInFlight() const;
    // Writes the set, then the operation when given, in one batch; `setAdded` when the box
    // held no set before.
    void storeInFlight(const QStringList &ids, bool setAdded, const SyncOperation *operation);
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
