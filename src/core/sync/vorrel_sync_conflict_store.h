/*
 * Declares a conflict store that keeps its records in one database box and gives watchers the full
 * list after each change.
 */
#pragma once

#include "core/sync/sync_conflict_store.h"

#include <memory>
#include <vector>

namespace vevuvi {

class AppDatabase;

// Conflicts in the encrypted box "vevuvi_sync_conflicts". Must outlive its watchers.
class VorrelSyncConflictStore final : public SyncConflictStore {
public:
    static constexpr const char16_t *boxName = u"vevuvi_sync_conflicts";

    explicit VorrelSyncConflictStore(std::shared_ptr<AppDatabase> database);
    ~VorrelSyncConflictStore() override;

    void save(const StoredSyncConflict &conflict) override;
    void remove(const QString &entityType, const QString &entityId) override;
    QList<StoredSyncConflict> all() const override;
    Subscription watch(Listener listener) override;

private:
    // Defined in the source file, which keeps the box's event types out of this header.
    struct Watcher;
    std::shared_ptr<AppDatabase> _database;
    QString _box;
    // Keeps the box subscriptions alive; entries that lost their listener stay until the next
    // watch().
    std::vector<std::shared_ptr<Watcher>> _watchers;
};

} // namespace vevuvi
