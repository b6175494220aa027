/*
 * Stores sync conflicts in a box and tells watchers when the box changes. save() and remove() only
 * write; the box's change event then makes each live watcher read the whole list again through
 * all(). Watchers are owned by the store, while the callbacks hold them weakly and do nothing once
 * they are gone.
 */
#include "core/sync/vorrel_sync_conflict_store.h"

#include "boxstore/change_notifier.h"
#include "core/database/app_database.h"
#include "core/sync/sync_operation.h"

#include <QTimer>

#include <algorithm>

namespace vevuvi {

VorrelSyncConflictStore::VorrelSyncConflictStore(std::shared_ptr<AppDatabase> database)
    : _database(std::move(database)), _box(QString::fromUtf16(boxName))
{
}

VorrelSyncConflictStore::~VorrelSyncConflictStore() = default;

void VorrelSyncConflictStore::save(const StoredSyncConflict &conflict)
{
    _database->put(_box, conflict.storageKey(), conflict.toMap());
}

void VorrelSyncConflictStore::remove(const QString &entityType, const QString &entityId)
{
    _database->deleteKey(_box, syncRecordKey(entityType, entityId));
}

QList<StoredSyncConflict> VorrelSyncConflictStore::all() const
{
    QList<StoredSyncConflict> conflicts;
    for (const ValueMap &map : _database->values<ValueMap>(_box))
        conflicts.append(StoredSyncConflict::fromMap(map));
    // Newest first; conflicts created at the same moment keep the order in which the box gave
    // them.
    std::stable_sort(conflicts.begin(), conflicts.end(), [](const StoredSyncConflict &a, const StoredSyncConflict &b) {
        return a.createdAt.isAfter(b.createdAt);
    });
    return conflicts;
}

// One watcher: the box's change stream turned into listings, delivered through a broadcast
// so that the caller's Subscription ends it.
struct VorrelSyncConflictStore::Watcher {
    Broadcast<QList<StoredSyncConflict>> listings{BroadcastDelivery::sync};
    boxstore::BoxSubscription box;
};

Subscription VorrelSyncConflictStore::watch(Listener listener)
{
    // Watchers whose Subscription has ended are dropped here, at the next call, not at the moment
    // they end.
    std::erase_if(_watchers, [](const std::shared_ptr<Watcher> &w) { return !w->listings.hasListener(); });
    auto watcher = std::make_shared<Watcher>();
    std::weak_ptr<Watcher> weak = watcher;
    const auto publish = [weak, this] {
        const std::shared_ptr<Watcher> alive = weak.lock();
        if (alive && alive->listings.hasListener())
            alive->listings.add(all());
    };
    // Listens before the first publish, which skips a watcher without a listener.
    Subscription subscription = watcher->listings.listen(std::move(listener));
    watcher->box = _database->watch(_box).listen([publish](const boxstore::BoxEvent &) { publish(); });
    // The first listing comes from the event loop, so the caller already holds the Subscription
    // when its listener runs.
    QTimer::singleShot(0, [publish] { publish(); });
    _watchers.push_back(std::move(watcher));
    return subscription;
}

} // namespace vevuvi
