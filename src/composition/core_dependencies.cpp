/*
 * Builds the services the rest of the program stands on, from the clock up to the sync engine, and
 * registers them in the container. Layers supplied by the platform are preferred, with defaults
 * for several that are missing. The objects made first travel in one struct, which the group
 * functions read. Cipher, store and groups follow each other in a fixed order, because many steps
 * resolve or use at once what an earlier one made. Most disposers are registered beside the
 * service they belong to.
 */
#include "composition/core_dependencies.h"

#include "app/bootstrap/report_uncaught_error.h"
#include "app/config/app_config.h"
#include "app/router/app_notification_route_target.h"
#include "boxstore/vorrel_aes_cipher.h"
#include "boxstore/vorrel_impl.h"
#include "boxstore/vorrel_interface.h"
#include "composition/disabled_notification_service.h"
#include "composition/shell_platform.h"
#include "composition/store_preferences.h"
#include "core/analytics/analytics_upload_coordinator.h"
#include "core/analytics/local_analytics_service.h"
#include "core/analytics/local_crash_reporting_service.h"
#include "core/analytics/vevuvi_analytics_remote_exporter.h"
#include "core/backup/backup_scheduler.h"
#include "core/backup/backup_service.h"
#include "core/backup/restore_service.h"
#include "core/backup/version_history_service.h"
#include "core/backup/vorrel_backup_artifact_store.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_initializer.h"
#include "core/database/database_scope_controller.h"
#include "core/database/encryption/database_cipher_factory.h"
#include "core/database/migrations/database_migration_runner.h"
#include "core/database/store_folder.h"
#include "core/design_system/feedback/app_feedback.h"
#include "core/di/service_locator.h"
#include "core/errors/error_handler.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/localization/locale_cubit.h"
#include "core/network/client_device_metadata.h"
#include "core/network/connectivity_platform.h"
#include "core/network/connectivity_service.h"
#include "core/network/http_api_client.h"
#include "core/network/network_info.h"
#include "core/network/network_stack.h"
#include "core/network/session_refresh_coordinator.h"
#include "core/notification_session/firebase_push_notification_service.h"
#include "core/notification_session/notification_session_coordinator.h"
#include "core/notification_session/push_notifications_disabled_service.h"
#include "core/notification_session/vevuvi_notification_remote_data_source.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_navigation_handler.h"
#include "core/notifications/notification_payload_observer_registry.h"
#include "core/notifications/notification_scheduler.h"
#include "core/notifications/timezone_service.h"
#include "core/permissions/calendar_permission.h"
#include "core/permissions/desktop_permission_platform.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/permissions/storage_permission.h"
#include "core/security/biometric_lock_service.h"
#include "core/security/encryption_key_provider.h"
#include "core/security/encryption_service.h"
#include "core/security/platform_secure_storage_service.h"
#include "core/security/privacy_manager.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/spawn.h"
#include "core/shared/stack_trace.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/sync/background_sync_service.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_account_data_migrator.h"
#include "core/sync/sync_account_scope_store.h"
#include "core/sync/sync_apply_guard.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_engine.h"
#include "core/sync/sync_entity_registry.h"
#include "core/sync/sync_failure_handler.h"
#include "core/sync/sync_manager.h"
#include "core/sync/sync_operation_executor.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_revision_source.h"
#include "core/sync/sync_worker.h"
#include "core/sync/vevuvi_sync_remote_data_source.h"
#include "core/sync/vevuvi_sync_revision_source.h"
#include "core/sync/vorrel_sync_conflict_store.h"
#include "core/sync/vorrel_sync_metadata_store.h"
#include "core/sync/vorrel_sync_queue.h"
#include "core/theme/theme_cubit.h"
#include "core/theme/theme_preferences.h"
#include "core/validators/email_validator.h"
#include "core/validators/password_validator.h"

#include <QUrl>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

struct CoreDependenciesReady {};

// A device without local authentication: every question answers "no".
class NoLocalAuthenticator final : public LocalAuthenticator {
public:
    QCoro::Task<bool> isDeviceSupported() override { co_return false; }
    QCoro::Task<bool> canCheckBiometrics() override { co_return false; }
    QCoro::Task<QList<BiometricType>> availableBiometrics() override { co_return QList<BiometricType>{}; }
    QCoro::Task<bool> authenticate(QString, bool) override
    {
        // Fails instead of answering false, so that a caller can tell a device without
        // authentication from a refused attempt.
        throw LocalAuthenticationError(LocalAuthenticationError::Code::notAvailable,
                                       u"Local authentication is unavailable on this device."_s);
        // Not reached, but it makes this function a coroutine. Without it the error would leave
        // the call itself instead of surfacing when the task is awaited.
        co_return false;
    }
};

// What the groups share: the platform and the objects made by the first steps.
struct Core {
    // Not owned. The struct lives in the frame of registerCoreDependencies and is gone once that
    // ends, so the factories capture copies of its members, or the container, and not the struct.
    ServiceLocator *container;
    AppConfig config;
    ShellPlatform platform;
    std::shared_ptr<ClockService> clock;
    std::shared_ptr<UuidService> uuids;
    std::shared_ptr<TimerSource> timers;
    std::shared_ptr<SecureStorageService> secureStorage;
    // Null until the scope controller exists; the group functions run after it is set.
    std::shared_ptr<AppDatabase> database;
};

// The returned function shares ownership of the clock and reads it anew on each call, so it may
// outlive the caller's pointer.
std::function<DateTime()> nowOf(const std::shared_ptr<ClockService> &clock)
{
    return [clock] { return clock->now(); };
}

// networkTokens is a slot shared with registerNetwork: the outer pointer is the same in both
// places, and the inner one is still empty here. The TokenManager factory looks into it when it
// runs, not when it is registered, and so finds the manager that the network stack has made in the
// meantime.
void registerSecurity(Core &core, std::shared_ptr<std::shared_ptr<TokenManager>> networkTokens)
{
    ServiceLocator &c = *core.container;
    auto keys = std::make_shared<SecureStorageEncryptionKeyProvider>(core.secureStorage);
    c.registerSingleton<EncryptionKeyProvider>(keys);
    c.registerSingleton<EncryptionService>(std::make_shared<AesGcmEncryptionService>(keys));
    // The server client's token store, made with the network stack (its first resolve).
    c.registerLazySingleton<TokenManager>(
        [networkTokens, clock = core.clock, storage = core.secureStorage] {
            // With the slot filled, the container hands out the very object the network stack
            // made, so there is one token manager and not two.
            if (*networkTokens)
                return *networkTokens;
            // Taken when TokenManager is resolved before registerNetwork has filled the slot.
            return std::make_shared<TokenManager>(clock, storage);
        },
        [](TokenManager &tokens) { spawnBestEffort(tokens.dispose()); });
    std::shared_ptr<LocalAuthenticator> authenticator = core.platform.authenticator;
    // The service below is given an authenticator in either case and needs no null check for a
    // device that lacks one.
    if (!authenticator)
        authenticator = std::make_shared<NoLocalAuthenticator>();
    c.registerLazySingleton<BiometricLockService>([storage = core.secureStorage, authenticator, clock = core.clock] {
        return std::make_shared<BiometricLockService>(storage, authenticator, clock);
    });
    // Lifecycle and clipboard are passed on as the platform gave them; unlike the authenticator
    // they get no default here.
    c.registerLazySingleton<PrivacyManager>(
        [storage = core.secureStorage, lifecycle = core.platform.lifecycle, clipboard = core.platform.clipboard] {
            return std::make_shared<PrivacyManager>(storage, lifecycle, clipboard);
        },
        [](PrivacyManager &manager) { manager.dispose(); });
}

// Comes before the notification step, which records a failed start through the crash service
// registered here. The crash service is initialised at once on the database, so the store must be
// ready.
void registerErrorAndDiagnostics(Core &core)
{
    ServiceLocator &c = *core.container;
    auto crashes = std::make_shared<LocalCrashReportingService>(core.database, core.clock, core.uuids);
    crashes->initialize();
    c.registerSingleton<CrashReportingService>(crashes, [](CrashReportingService &service) { service.dispose(); });
    auto handler = std::make_shared<ErrorHandler>(nowOf(core.clock), std::vector<ErrorListener>{});
    c.registerSingleton<ErrorHandler>(handler, [](ErrorHandler &errors) {
        // The process-wide hook is cleared first, so no new report is sent to a handler that is
        // being disposed.
        setErrorHandlerReport({});
        errors.dispose();
    });
    // The process-wide hook holds the handler weakly and does not prolong its life beyond the
    // container's. For the length of one report lock() keeps it alive; a report that arrives after
    // the handler is gone or disposed is dropped.
    std::weak_ptr<ErrorHandler> weakHandler = handler;
    setErrorHandlerReport([weakHandler](std::exception_ptr error, const StackTrace &stack) {
        if (const std::shared_ptr<ErrorHandler> errors = weakHandler.lock(); errors && !errors->isDisposed())
            errors->report(error, stack);
    });
}

void registerEvents(Core &core)
{
    ServiceLocator &c = *core.container;
    c.registerSingleton<EventBus>(std::make_shared<EventBus>(), [](EventBus &bus) { bus.close(); });
    // Capturing c by reference refers to the container itself, not to the local name, so the
    // factory stays valid after this function returns. The same holds for the other factories that
    // capture it this way.
    c.registerLazySingleton<EventDispatcher>([&c] { return std::make_shared<EventDispatcher>(c.get<EventBus>()); });
}

void registerDateTime(Core &core)
{
    // Passes on utcNow(), whereas nowOf() passes on now(), so the two are not interchangeable.
    core.container->registerLazySingleton<TimezoneService>(
        [clock = core.clock] { return std::make_shared<TimezoneService>([clock] { return clock->utcNow(); }); });
}

void registerPreferences(Core &core)
{
    ServiceLocator &c = *core.container;
    auto preferences = std::make_shared<VorrelPreferencesPort>(core.database);
    c.registerSingleton<PreferencesPort>(preferences);
    // Uses the port object registered above, so theme settings and other preferences go through
    // one instance.
    auto themePreferences = std::make_shared<ThemePreferences>(preferences);
    c.registerSingleton<ThemePreferences>(themePreferences);
    c.registerLazySingleton<ThemeCubit>([themePreferences] { return std::make_shared<ThemeCubit>(themePreferences); },
                                        [](ThemeCubit &cubit) { cubit.close(); });
    // Captured by the factory below, which gives the cubit the same storage object that the
    // container hands out.
    auto localeStorage = std::make_shared<VorrelLocaleStorage>(core.database);
    c.registerSingleton<LocaleStorage>(localeStorage);
    c.registerLazySingleton<LocaleCubit>([localeStorage] { return std::make_shared<LocaleCubit>(localeStorage); });
}

void registerPermissions(Core &core)
{
    ServiceLocator &c = *core.container;
    std::shared_ptr<PermissionPlatform> platform = core.platform.permissions;
    // Used when the platform brings no permission layer of its own.
    if (!platform)
        platform = std::make_shared<DesktopPermissionPlatform>();
    // Shared with NotificationPermission; the calendar and storage permissions are built without
    // it.
    auto permissions = std::make_shared<PermissionService>(platform);
    c.registerSingleton<PermissionService>(permissions);
    c.registerSingleton<NotificationPermission>(std::make_shared<NotificationPermission>(permissions));
    c.registerSingleton<CalendarPermission>(std::make_shared<CalendarPermission>());
    c.registerSingleton<StoragePermission>(std::make_shared<StoragePermission>());
}

// Sets up local notifications and then push. A failure to start either one does not stop the
// program's start: a disabled implementation is registered under the same type, so code that
// resolves NotificationService or PushNotificationService still gets an object.
QCoro::Task<void> registerNotifications(Core &core)
{
    ServiceLocator &c = *core.container;
    std::shared_ptr<NotificationService> notifications;
    // C++ forbids co_await inside a catch handler. The error is therefore carried out of the
    // handler, and the clean-up that has to be awaited follows below it. The push part does the
    // same with a flag.
    std::exception_ptr startError;
    std::shared_ptr<LocalNotificationService> local;
    try {
        // A missing facility takes the same path as a failed initialize(), except that local is
        // still null then and there is nothing to dispose.
        if (!core.platform.notificationFacility)
            throw StateError(u"No notification facility on this machine."_s);
        local = std::make_shared<LocalNotificationService>(core.platform.notificationFacility, core.clock);
        co_await local->initialize();
        // Assigned after initialize() has succeeded, so a service that failed half-way is not
        // registered.
        notifications = local;
    } catch (...) {
        startError = std::current_exception();
    }
    if (startError) {
        if (local) {
            // An error from this clean-up is swallowed, which leaves startError as the one that is
            // recorded and handed to the disabled service.
            try {
                co_await local->dispose();
            } catch (...) {
            }
        }
        if (c.isRegistered<CrashReportingService>())
            c.get<CrashReportingService>()->recordError(startError, StackTrace::current(),
                                                        u"LocalNotificationService.initialize"_s);
        // Receives the cause of the failed start.
        notifications = std::make_shared<DisabledNotificationService>(startError);
    }
    // dispose() is asynchronous and a disposer is an ordinary function that cannot await, so the
    // task is handed to spawnBestEffort. This goes for the real service and the disabled one
    // alike.
    c.registerSingleton<NotificationService>(notifications,
                                             [](NotificationService &service) { spawnBestEffort(service.dispose()); });
    // Captures whichever service was chosen above, so scheduling code need not know which one it
    // got.
    c.registerLazySingleton<NotificationScheduler>(
        [notifications, clock = core.clock] { return std::make_shared<NotificationScheduler>(notifications, clock); });

    std::shared_ptr<PushNotificationService> push = std::make_shared<FirebasePushNotificationService>();
    // A flag is enough, because the replacement for push takes no error.
    bool pushFailed = false;
    try {
        co_await push->initialize();
    } catch (...) {
        pushFailed = true;
    }
    if (pushFailed) {
        try {
            co_await push->dispose();
        } catch (...) {
        }
        // Replaces the failed object, whose disposal has been attempted by now, before anything is
        // registered.
        push = std::make_shared<PushNotificationsDisabledService>();
    }
    c.registerSingleton<PushNotificationService>(
        push, [](PushNotificationService &service) { spawnBestEffort(service.dispose()); });
}

// The service is built and initialised right away on the database, so the store has to be
// initialised before this step.
void registerAnalytics(Core &core)
{
    auto analytics = std::make_shared<LocalAnalyticsService>(core.database);
    analytics->initialize();
    core.container->registerSingleton<AnalyticsService>(analytics,
                                                        [](AnalyticsService &service) { service.dispose(); });
}

// Has to follow registerSecurity, because EncryptionService is resolved here at once for the
// backup service. The artifact store, the history and the backup service are captured by the
// scheduler's factory, so scheduled backups work on the same instances the container hands out.
void registerBackup(Core &core)
{
    ServiceLocator &c = *core.container;
    auto artifacts = std::make_shared<VorrelBackupArtifactStore>(core.database);
    c.registerSingleton<BackupArtifactStore>(artifacts);
    auto history = std::make_shared<VersionHistoryService>(core.database, core.clock, core.uuids);
    c.registerSingleton<VersionHistoryService>(history);
    auto backups = std::make_shared<BackupService>(core.database, c.get<EncryptionService>(), core.clock, core.uuids,
                                                   StandardBackupValueCodec{});
    c.registerSingleton<BackupService>(backups);
    c.registerLazySingleton<RestoreService>([] { return std::make_shared<RestoreService>(); });
    c.registerLazySingleton<BackupScheduler>(
        [backups, artifacts, history, database = core.database, clock = core.clock, timers = core.timers] {
            return std::make_shared<BackupScheduler>(backups, artifacts, history, database, clock, timers);
        },
        [](BackupScheduler &scheduler) { scheduler.dispose(); });
}

// Builds connectivity first, since the network stack needs the network information that rests on
// it, then the stack itself, and registers its parts. It fills the token slot on the way;
// registerSync resolves ApiClient and NetworkInfo from here.
void registerNetwork(Core &core, const std::shared_ptr<std::shared_ptr<TokenManager>> &networkTokens)
{
    ServiceLocator &c = *core.container;
    std::shared_ptr<ConnectivityPlugin> plugin = core.platform.connectivity;
    // The default plugin is given the shared timer source.
    if (!plugin)
        plugin = createPlatformConnectivityPlugin(core.timers);
    auto connectivity = std::make_shared<ConnectivityService>(plugin);
    c.registerSingleton<ConnectivityService>(connectivity);
    auto networkInfo = std::make_shared<DefaultNetworkInfo>(connectivity);
    c.registerSingleton<NetworkInfo>(networkInfo);

    // One call makes the device metadata, the token manager, the refresh coordinator and the API
    // client. Address, version and logging come from the configuration, the remaining services
    // from the earlier steps.
    NetworkStack stack = buildNetworkStack(NetworkStackSettings{.baseUrl = QUrl(core.config.apiBaseUrl()),
                                                                .fullVersion = core.config.fullVersion(),
                                                                .verboseLogging = core.config.enableVerboseLogs()},
                                           core.secureStorage, core.clock, core.timers, networkInfo, {}, core.uuids);
    c.registerSingleton<ClientDeviceMetadata>(stack.deviceMetadata);
    *networkTokens = stack.tokenManager;
    // The result is dropped on purpose. Resolving runs the factory from registerSecurity now that
    // the slot is filled, and so makes the stack's manager the container's instance. Without this
    // line the container would not hold it until some other code asked for it.
    c.get<TokenManager>();
    c.registerSingleton<SessionRefreshCoordinator>(stack.sessionRefreshCoordinator);
    c.registerSingleton<ApiClient>(stack.apiClient);
}

// Nothing is built here: each factory runs at the first resolve and fetches its services from the
// container then. ApiClient, the notification services and the navigation service must be
// registered by that time, although NavigationService comes from the shell step, which runs after
// the core step.
void registerRemoteNotifications(Core &core)
{
    ServiceLocator &c = *core.container;
    c.registerLazySingleton<NotificationRemoteDataSource>(
        [&c] { return std::make_shared<VevuviNotificationRemoteDataSource>(c.get<ApiClient>()); });
    c.registerLazySingleton<NotificationPayloadObserverRegistry>(
        [] { return std::make_shared<NotificationPayloadObserverRegistry>(); });
    c.registerLazySingleton<NotificationNavigationHandler>([&c] {
        return std::make_shared<NotificationNavigationHandler>(
            std::make_shared<AppNotificationRouteTarget>(c.get<NavigationService>()));
    });
    // Storage and timers are captured as they are now, while the other services are resolved when
    // the coordinator is first asked for.
    c.registerLazySingleton<NotificationSessionCoordinator>(
        [&c, storage = core.secureStorage, timers = core.timers] {
            return std::make_shared<NotificationSessionCoordinator>(
                c.get<PushNotificationService>(), c.get<NotificationRemoteDataSource>(), storage,
                c.get<NotificationService>(), c.get<NotificationNavigationHandler>(),
                c.get<NotificationPayloadObserverRegistry>(), timers);
        },
        [](NotificationSessionCoordinator &coordinator) { spawnBestEffort(coordinator.dispose()); });
}

// Joins the local analytics service, registered earlier, with an exporter over the API client.
// Both are fetched when the upload coordinator is first resolved.
void registerRemoteAnalytics(Core &core)
{
    ServiceLocator &c = *core.container;
    c.registerLazySingleton<AnalyticsRemoteExporter>(
        [&c] { return std::make_shared<VevuviAnalyticsRemoteExporter>(c.get<ApiClient>()); });
    c.registerLazySingleton<AnalyticsUploadCoordinator>(
        [&c, timers = core.timers] {
            return std::make_shared<AnalyticsUploadCoordinator>(c.get<AnalyticsService>(),
                                                                c.get<AnalyticsRemoteExporter>(), timers);
        },
        [](AnalyticsUploadCoordinator &coordinator) { coordinator.dispose(); });
}

// Lets buildSyncEngine make the connected parts in one go and then registers them one by one, so
// that code resolving a single part gets the object the engine itself uses. API client, network
// information and isolation manager are resolved at once, so this step must follow registerNetwork
// and the registration of AccountDataIsolationManager.
void registerSync(Core &core)
{
    ServiceLocator &c = *core.container;
    SyncEngine engine = buildSyncEngine({.database = core.database,
                                         .apiClient = c.get<ApiClient>(),
                                         .networkInfo = c.get<NetworkInfo>(),
                                         .clock = core.clock,
                                         .uuids = core.uuids,
                                         .timers = core.timers,
                                         .lifecycle = core.platform.lifecycle,
                                         .isolation = c.get<AccountDataIsolationManager>(),
                                         .logging = {.verbose = core.config.enableVerboseLogs()}});
    c.registerSingleton<SyncQueue>(engine.queue);
    c.registerSingleton<SyncMetadataStore>(engine.metadata);
    c.registerSingleton<SyncConflictStore>(engine.conflicts);
    c.registerSingleton<SyncCursorStore>(engine.cursors);
    // The engine reads the table only; the container holds types, not const views.
    c.registerSingleton<SyncEntityRegistry>(std::const_pointer_cast<SyncEntityRegistry>(engine.registry));
    c.registerSingleton<SyncApplyGuard>(engine.guard);
    c.registerSingleton<SyncAccountScopeStore>(engine.scopeStore);
    c.registerSingleton<SyncAccountDataMigrator>(engine.migrator);
    c.registerSingleton<SyncRemoteDataSource>(engine.remote);
    c.registerSingleton<SyncRevisionSource>(engine.revisions);
    c.registerSingleton<SyncOperationExecutor>(engine.executor);
    c.registerSingleton<ConflictResolver>(engine.resolver);
    c.registerSingleton<SyncFailureHandler>(engine.failures);
    c.registerSingleton<LocalSyncObserver>(engine.observer);
    c.registerSingleton<SyncPullService>(engine.pull);
    // The service exists already; the factory just hands out the engine's object.
    c.registerLazySingleton<SyncConflictService>([service = engine.conflictService] { return service; });
    c.registerSingleton<SyncWorker>(engine.worker);
    // The engine registered the manager's switch preparation with the isolation manager.
    c.registerSingleton<SyncManager>(engine.manager, [](SyncManager &manager) { manager.dispose(); });
    // Built by the engine as well. Its stop() is asynchronous, hence the spawned task in the
    // disposer.
    c.registerLazySingleton<BackgroundSyncService>(
        [service = engine.background] { return service; },
        [](BackgroundSyncService &service) { spawnBestEffort(service.stop()); });
}

void registerValidators(Core &core)
{
    core.container->registerSingleton<EmailValidator>(std::make_shared<EmailValidator>(true));
    // The length limits of the policy: 14 characters are too few, 129 are too many.
    core.container->registerSingleton<PasswordValidator>(
        std::make_shared<PasswordValidator>(PasswordPolicy{.minimumLength = 15, .maximumLength = 128}));
}

} // namespace

// Configuration and platform are taken by value, so the coroutine frame owns them across the
// suspensions below. An error in the cipher or store step ends the registration half-way and
// reaches the caller through the task; configureDependencies then resets the container.
QCoro::Task<void> registerCoreDependencies(ServiceLocator &container, AppConfig config, ShellPlatform platform)
{
    if (container.isRegistered<CoreDependenciesReady>())
        co_return;
    ServiceLocator &c = container;
    // Lives in this coroutine's frame. registerNotifications may suspend while holding a reference
    // to it, which stays valid because this coroutine awaits that step.
    Core core{.container = &container, .config = config, .platform = platform};
    // The platform may leave out clock, identifiers, timers or secure storage. Later steps read
    // these four from core, not from platform, where they can be null.
    core.clock = platform.clock ? platform.clock : std::shared_ptr<ClockService>(SystemClockService::shared());
    core.uuids = platform.uuids ? platform.uuids : std::shared_ptr<UuidService>(DefaultUuidService::shared());
    core.timers = platform.timers ? platform.timers : std::make_shared<QtTimerSource>();
    core.secureStorage =
        platform.secureStorage ? platform.secureStorage : std::make_shared<PlatformSecureStorageService>();

    c.registerSingleton<ClockService>(core.clock);
    // The shell's one timer source: every page, tour and machine schedules through it.
    c.registerSingleton<TimerSource>(core.timers);
    c.registerSingleton<UuidService>(core.uuids);
    // The feedback pill's messages go by the container's clock and timers.
    auto feedback = std::make_shared<AppFeedbackController>(core.clock, core.timers);
    c.registerSingleton<AppFeedbackController>(feedback, [](AppFeedbackController &controller) {
        // Clears the process-wide controller if it is still this one. A controller that was set
        // later by other code is left in place.
        if (AppFeedback::controller().get() == &controller)
            AppFeedback::setController(nullptr);
    });
    // Feedback code reaches the controller through this process-wide access point, so it has to be
    // the same object as the registered one.
    AppFeedback::setController(feedback);
    c.registerSingleton<SecureStorageService>(core.secureStorage);
    // The secure storage is registered a second time under the interface for database keys, so
    // both types resolve to one object.
    c.registerSingleton<DatabaseEncryptionKeyProvider>(core.secureStorage);
    // Made before the database, which takes it in its constructor. The isolation manager gets the
    // same controller later.
    auto scopes = std::make_shared<DatabaseScopeController>();
    c.registerSingleton<DatabaseScopeController>(scopes, [](DatabaseScopeController &s) { s.dispose(); });
    if (platform.vorrel) {
        // The facade keeps the engine alive.
        std::shared_ptr<boxstore::VorrelInterface> engine = platform.vorrel;
        // AppDatabase receives a plain reference to the engine. The deleter owns a shared pointer
        // to it, which is released after the database has been deleted, so the engine outlives its
        // user.
        core.database = std::shared_ptr<AppDatabase>(new AppDatabase(scopes, *engine),
                                                     [engine](AppDatabase *database) { delete database; });
    } else {
        core.database = std::make_shared<AppDatabase>(scopes);
    }
    // Registered ahead of the services that work on the store. As the container disposes in
    // reverse order, those are disposed first and the database closes after them.
    c.registerSingleton<AppDatabase>(core.database, [](AppDatabase &database) { database.close(); });
    // The engine is pointed at the store folder as the initialiser will point it, so that a
    // missing key can be told from a first start.
    const QString storeFolderName = u"vevuvi_database"_s;
    // Handed to the cipher factory as a question it can ask before the store is opened. The
    // database and the platform's hook are captured by value, so the function does not depend on
    // this frame.
    DatabaseCipherFactory::EncryptedBoxesOnDisk encryptedBoxesOnDisk =
        [database = core.database, initializeEngine = platform.initializeEngine, storeFolderName] {
            // The home path is a member of VorrelImpl and not of the interface. With another
            // engine there is no folder to look in, and the answer is no.
            auto *engine = dynamic_cast<boxstore::VorrelImpl *>(&database->vorrel());
            if (!engine)
                return false;
            // Has to run before the path is read below, since an engine that was not initialised
            // reports an empty one. A hook supplied by the platform takes precedence over the
            // documents folder.
            if (initializeEngine)
                initializeEngine(storeFolderName);
            else
                engine->initInDocuments(storeFolderName);
            return storeFolderHoldsEncryptedBoxes(engine->homePath());
        };
    auto cipherFactory = std::make_shared<DatabaseCipherFactory>(
        core.secureStorage, DatabaseCipherFactory::RandomSource{}, std::move(encryptedBoxesOnDisk));
    c.registerSingleton<DatabaseCipherFactory>(cipherFactory);
    // Awaited before the store is configured, because the initialiser is given this cipher for the
    // encrypted boxes.
    std::shared_ptr<boxstore::VorrelCipher> cipher = co_await cipherFactory->create();
    c.registerSingleton<boxstore::VorrelCipher>(cipher);

    const std::function<DateTime()> now = nowOf(core.clock);
    // Works on the engine the database uses, so migrations and normal access see the same open
    // boxes.
    auto runner = std::make_shared<DatabaseMigrationRunner>(DatabaseMigrationRegistry::standard(now), now,
                                                            core.database->vorrel());
    DatabaseInitializationConfig storeConfig;
    storeConfig.targetSchemaVersion = 7;
    // The same name as in the check above; with two different names the check would look at a
    // folder that the store does not use.
    storeConfig.storageFolderName = storeFolderName;
    storeConfig.cipher = cipher;
    storeConfig.encryptedBoxes = DatabaseBoxes::encrypted();
    // Shares ownership of the runner, so it stays alive for as long as a copy of the configuration
    // does.
    storeConfig.runMigrations = [runner](DatabaseMigrationRunRequest request) {
        return runner->run(std::move(request));
    };
    // The hook already used in the check above, passed on so that the initialiser points the
    // engine to the same place.
    storeConfig.initializeEngine = platform.initializeEngine;
    auto initializer = std::make_shared<DatabaseInitializer>(core.database, now, storeConfig);
    c.registerSingleton<DatabaseInitializer>(initializer);
    // The group functions below need the initialised store: crash reporting and analytics, for
    // example, start working on the database as soon as they are registered.
    co_await initializer->initialize();
    // Needed by registerSync, which resolves it while building the engine.
    c.registerSingleton<AccountDataIsolationManager>(
        std::make_shared<AccountDataIsolationManager>(initializer, scopes, core.timers));

    // The empty slot that registerSecurity hands to its factory and registerNetwork fills.
    auto networkTokens = std::make_shared<std::shared_ptr<TokenManager>>();
    // The order of the groups carries dependencies: backup resolves the encryption service from
    // security, a failed notification start is recorded by the crash service from diagnostics, and
    // sync resolves the API client from network. Moving a group ahead of one it relies on would
    // make it ask for a type that is not yet registered.
    registerSecurity(core, networkTokens);
    registerErrorAndDiagnostics(core);
    registerEvents(core);
    registerDateTime(core);
    registerPreferences(core);
    registerPermissions(core);
    co_await registerNotifications(core);
    registerAnalytics(core);
    registerBackup(core);
    registerNetwork(core, networkTokens);
    registerRemoteNotifications(core);
    registerRemoteAnalytics(core);
    registerSync(core);
    registerValidators(core);
    // Registered last, so the early return at the top applies to a complete registration and not
    // to one that failed half-way.
    c.registerSingleton<CoreDependenciesReady>(std::make_shared<CoreDependenciesReady>());
}

} // namespace vevuvi
