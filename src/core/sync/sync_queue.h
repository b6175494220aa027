#pragma once

#include "core/sync/sync_operation.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The durable list of local changes still to reach the server, at most one per record.
// Listings are in queue order: higher priority first, then earlier createdAt.
class SyncQueue {
public:
    virtual ~SyncQueue() = default;

    // Merges with the record's queued operations; gives the operation that now stands for it.
    virtual SyncOperation enqueue(const SyncOperation &operation) = 0;
    // enqueue of each, in order; what stands for each record after its turn.
    virtual QList<SyncOperation> enqueueAll(const QList<SyncOperation> &operations)
    {
        QList<SyncOperation> result;
        result.reserve(operations.size());
        for (const SyncOperation &operation : operations)
            result.append(enqueue(operation));
        return result;
    }
    virtual std::optional<SyncOperation> getById(const QString &id) const = 0;
    virtual std::optional<SyncOperation> findByEntity(const QString &entityType, const QString &entityId) const = 0;
    virtual QList<SyncOperation> all() const = 0;
    virtual QList<SyncOperation> ready(const DateTime &now, int limit) const = 0;
    // Pending, retry-scheduled and running operations.
    virtual int pendingCount() const = 0;
    virtual SyncOperation markRunning(const QString &id, const DateTime &now) = 0;
    virtual SyncOperation markRetry(const QString &id, const QString &message, const DateTime &nextAttemptAt) = 0;
    virtual SyncOperation markFailed(const QString &id, const QString &message) = 0;
    // Stores the operation as given, under its id.
    virtual void replace(const SyncOperation &operation) = 0;
    virtual void remove(const QString &id) = 0;
    // Running operations (left by a stopped application) become pending again.
    virtual int recoverInterruptedOperations(const DateTime &now) = 0;
};

} // namespace vevuvi
