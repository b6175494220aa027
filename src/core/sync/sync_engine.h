#pragma once

#include "core/sync/sync_log.h"

#include <memory>

namespace vevuvi {

class AccountDataIsolationManager;
class ApiClient;
class AppDatabase;
class BackgroundSyncService;
class ClockService;
class ConflictResolver;
class LocalSyncObserver;
class NetworkInfo;
class SyncAccountDataMigrator;
class SyncAccountScopeStore;
class SyncApplyGuard;
class SyncConflictService;
class SyncEntityRegistry;
class SyncFailureHandler;
class SyncManager;
class SyncPullService;
class SyncRevisionSource;
class SyncWorker;
class TimerSource;
class UuidService;
class VevuviSyncOperationExecutor;
class VevuviSyncRemoteDataSource;
class VorrelSyncConflictStore;
class VorrelSyncCursorStore;
class VorrelSyncMetadataStore;
class VorrelSyncQueue;
class WindowLifecycle;

// What the engine is built over.
struct SyncEngineDependencies {
    std::shared_ptr<AppDatabase> database;
    // Shared by the sync endpoints and the revision events.
    std::shared_ptr<ApiClient> apiClient;
    std::shared_ptr<NetworkInfo> networkInfo;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<TimerSource> timers;
    // None: the background triggers see no window (always in the foreground).
    std::shared_ptr<WindowLifecycle> lifecycle;
    // The manager's switch preparation is registered with it, when given.
    std::shared_ptr<AccountDataIsolationManager> isolation;
    SyncLogging logging;
};

// The sync engine, each part made once: the observer, the push, the pull and the conflict
// service share one queue, metadata, cursor and conflict store, registry and apply guard.
struct SyncEngine {
    std::shared_ptr<VorrelSyncQueue> queue;
    std::shared_ptr<VorrelSyncMetadataStore> metadata;
    std::shared_ptr<VorrelSyncConflictStore> conflicts;
    std::shared_ptr<VorrelSyncCursorStore> cursors;
    std::shared_ptr<const SyncEntityRegistry> registry;
    std::shared_ptr<SyncApplyGuard> guard;
    std::shared_ptr<SyncAccountScopeStore> scopeStore;
    std::shared_ptr<SyncAccountDataMigrator> migrator;
    std::shared_ptr<VevuviSyncRemoteDataSource> remote;
    std::shared_ptr<SyncRevisionSource> revisions;
    std::shared_ptr<VevuviSyncOperationExecutor> executor;
    std::shared_ptr<ConflictResolver> resolver;
    std::shared_ptr<SyncFailureHandler> failures;
    std::shared_ptr<LocalSyncObserver> observer;
    std::shared_ptr<SyncPullService> pull;
    std::shared_ptr<SyncConflictService> conflictService;
    std::shared_ptr<SyncWorker> worker;
    std::shared_ptr<SyncManager> manager;
    std::shared_ptr<BackgroundSyncService> background;
};

SyncEngine buildSyncEngine(SyncEngineDependencies dependencies);

} // namespace vevuvi
