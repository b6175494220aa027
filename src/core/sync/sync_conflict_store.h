#pragma once

#include "core/shared/broadcast.h"
#include "core/sync/stored_sync_conflict.h"

#include <QList>

#include <functional>

namespace vevuvi {

class SyncConflictStore {
public:
    using Listener = std::function<void(const QList<StoredSyncConflict> &)>;

    virtual ~SyncConflictStore() = default;
    // Replaces the record's earlier conflict.
    virtual void save(const StoredSyncConflict &conflict) = 0;
    virtual void remove(const QString &entityType, const QString &entityId) = 0;
    // Newest first.
    virtual QList<StoredSyncConflict> all() const = 0;
    // Gives `all` on the next turn of the event loop, then again after each change of the box.
    [[nodiscard]] virtual Subscription watch(Listener listener) = 0;
};

} // namespace vevuvi
