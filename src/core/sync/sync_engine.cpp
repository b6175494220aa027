/*
 * Builds the sync objects and returns them as one SyncEngine. Stores and shared helpers come
 * first, then remote access, then the services that use them, and at the end the manager with the
 * background service on top. The parts cooperate through shared instances, above all the queue,
 * the metadata, the registry and the guard, so each of these is made once and passed on.
 */
#include "core/sync/sync_engine.h"

#include "core/database/account_data_isolation_manager.h"
#include "core/errors/core_error.h"
#include "core/sync/background_sync_service.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_account_data_migrator.h"
#include "core/sync/sync_account_scope_store.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_failure_handler.h"
#include "core/sync/sync_manager.h"
#include "core/sync/sync_operation_executor.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_worker.h"
#include "core/sync/vevuvi_sync_remote_data_source.h"
#include "core/sync/vevuvi_sync_revision_source.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

SyncEngine buildSyncEngine(SyncEngineDependencies d)
{
    // Checked before any part is built or any hook is registered.
    requireNonNull(d.database, u"database"_s);
    requireNonNull(d.apiClient, u"apiClient"_s);
    requireNonNull(d.timers, u"timers"_s);

    SyncEngine e;
    // The order from here on matters: each call copies the pointers as they are at that moment, so
    // a part built ahead of one it needs would receive null.
    e.queue = std::make_shared<VorrelSyncQueue>(d.database, d.clock, d.uuids);
    e.metadata = std::make_shared<VorrelSyncMetadataStore>(d.database);
    e.conflicts = std::make_shared<VorrelSyncConflictStore>(d.database);
    e.cursors = std::make_shared<VorrelSyncCursorStore>(d.database);
    e.registry = std::make_shared<SyncEntityRegistry>();
    // The observer, the pull and the conflict service must hold this same guard. With separate
    // ones, a suppression set by a writer would not be found when the observer sees the event, and
    // the write would be queued as a user change.
    e.guard = std::make_shared<SyncApplyGuard>();
    e.scopeStore = std::make_shared<SyncAccountScopeStore>(d.database);
    e.migrator = std::make_shared<SyncAccountDataMigrator>(d.database, d.uuids);
    e.remote = std::make_shared<VevuviSyncRemoteDataSource>(d.apiClient);
    e.revisions = std::make_shared<VevuviSyncRevisionSource>(d.apiClient, d.timers, std::chrono::seconds(1),
                                                             std::chrono::seconds(30), d.networkInfo);
    e.executor = std::make_shared<VevuviSyncOperationExecutor>(e.remote);
    e.resolver = std::make_shared<ConflictResolver>();
    e.failures = std::make_shared<SyncFailureHandler>(6, std::chrono::seconds(5), std::chrono::seconds(7200));
    e.observer = std::make_shared<LocalSyncObserver>(e.guard, d.database, e.metadata, e.queue, e.registry, d.uuids,
                                                     d.clock, d.logging);
    e.pull = std::make_shared<SyncPullService>(e.remote, e.cursors, e.registry, e.guard, d.database, e.queue,
                                               e.metadata, e.conflicts, d.uuids, d.clock);
    e.conflictService = std::make_shared<SyncConflictService>(e.conflicts, e.queue, e.metadata, e.registry, e.guard,
                                                              d.database, d.uuids, d.clock);
    e.worker = std::make_shared<SyncWorker>(e.queue, e.metadata, e.executor, e.failures, e.conflicts, d.uuids, d.clock);
    // The worker's constructor takes neither the database nor the registry, so they are handed
    // over here, before the manager gets the worker.
    e.worker->flushConfirmedRecordsIn(d.database, e.registry);
    // The named members must follow their declaration order in SyncManagerParts, or this does not
    // compile. One left out takes its default without an error.
    e.manager = std::make_shared<SyncManager>(SyncManagerParts{.scopeStore = e.scopeStore,
                                                               .migrator = e.migrator,
                                                               .observer = e.observer,
                                                               .networkInfo = d.networkInfo,
                                                               .clock = d.clock,
                                                               .pull = e.pull,
                                                               .queue = e.queue,
                                                               .remote = e.remote,
                                                               .revisions = e.revisions,
                                                               .worker = e.worker,
                                                               .timers = d.timers});
    e.background = std::make_shared<BackgroundSyncService>(e.manager, d.networkInfo, d.lifecycle, d.timers);

    if (d.isolation) {
        // The hook is handed to the isolation manager and can outlive the engine. A strong pointer
        // in it would keep the sync manager alive after the engine is gone.
        std::weak_ptr<SyncManager> weak = e.manager;
        d.isolation->registerBeforeSwitch(
            std::make_shared<const AccountDataIsolationManager::BeforeSwitch>([weak]() -> QCoro::Task<void> {
                // The hook is a plain function that passes on the manager's task, not a coroutine
                // itself.
                if (const std::shared_ptr<SyncManager> manager = weak.lock())
                    return manager->prepareForAccountSwitch();
                // The hook has to return a task in any case, so with the manager gone it returns
                // one that does nothing. The inner lambda captures nothing, so its coroutine
                // cannot refer to a closure that no longer exists.
                return []() -> QCoro::Task<void> { co_return; }();
            }));
    }
    return e;
}

} // namespace vevuvi
