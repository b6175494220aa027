/*
 * Builds the application's whole service container over fake platform pieces and a real store in a
 * temporary folder, then checks what came out of it. Each test goes through the fixture's
 * configure(), which waits for configureDependencies to finish, and then resolves services from
 * the one container the fixture owns. Some tests look only at the wiring: registration order,
 * shared or fresh instances, the feature table, the account hooks. Others send events to a
 * resolved machine and read the outcome back from the repositories. The flags and fakes that steer
 * a failure have to be set before configure() runs.
 */
#include "app/root/shell_scope.h"
#include "app/state/app_bloc.h"
#include "composition/configure_dependencies.h"
#include "features/analytics/presentation/analytics_bloc.h"
#include "features/dashboard/dashboard_feature.h"
#include "features/partner/data/local_partner_invite_store.h"
#include "features/partner/data/partner_remote_data_source.h"
#include "features/partner/data/partner_repository_impl.h"
#include "features/partner/data/vevuvi_partner_avatar_source.h"
#include "features/partner/data/vevuvi_partner_invalidation_source.h"
#include "features/partner/partner_feature.h"
#include "features/partner/shared/data/partner_shared_life_remote_data_source.h"
#include "features/partner/shared/data/partner_shared_life_repository_impl.h"
#include "features/partner/sharing/data/partner_sharing_remote_data_source.h"
#include "features/partner/sharing/data/partner_sharing_repository_impl.h"

#include "app/config/app_config.h"
#include "app/router/app_router.h"
#include "app/state/app_bloc.h"
#include "boxstore/vorrel_impl.h"
#include "composition/disabled_notification_service.h"
#include "composition/feature_dependencies.h"
#include "composition/feature_modules.h"
#include "composition/shell_platform.h"
#include "core/analytics/crash_reporting_service.h"
#include "core/database/account_data_isolation_manager.h"
#include "core/database/app_database.h"
#include "core/database/database_boxes.h"
#include "core/database/database_scope_controller.h"
#include "core/di/service_locator.h"
#include "core/notifications/app_notification_request.h"
#include "core/notifications/notification_payload.h"
#include "core/notifications/notification_service.h"
#include "core/security/token_manager.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/navigation_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "core/sync/background_sync_service.h"
#include "core/sync/local_sync_observer.h"
#include "core/sync/sync_conflict_service.h"
#include "core/sync/sync_manager.h"
#include "core/sync/sync_pull_service.h"
#include "core/sync/sync_worker.h"
#include "core/sync/vevuvi_sync_revision_source.h"
#include "core/sync/vorrel_sync_queue.h"
#include "features/account/presentation/account_avatar_cubit_port.h"
#include "features/calendar/presentation/bloc/calendar_bloc.h"
#include "features/cycle_tracker/adapters/cycle_tracker_adapters_feature.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"
#include "features/cycle_tracker/cycle_tracker_feature.h"
#include "features/cycle_tracker/data/datasources/vorrel_cycle_local_data_source.h"
#include "features/cycle_tracker/data/local_period_experience_preference_store.h"
#include "features/cycle_tracker/data/period_partner/vevuvi_period_partner_remote_data_source.h"
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"
#include "features/cycle_tracker/domain/cycle_analytics_calculator.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_health_notice_evaluator.h"
#include "features/cycle_tracker/domain/cycle_life_analytics.h"
#include "features/cycle_tracker/domain/cycle_logging_service.h"
#include "features/cycle_tracker/domain/cycle_notification_coordinator.h"
#include "features/cycle_tracker/domain/cycle_tracking_use_cases.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/cycle_tracker/domain/period_experience.h"
#include "features/cycle_tracker/domain/ports/cycle_medication_sync_port.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/feature_manager/presentation/feature_manager_bloc.h"
#include "features/focus_timer/presentation/bloc/focus_bloc.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/nightly_review/presentation/nightly_review_bloc.h"
#include "features/notes/presentation/bloc/note_bloc.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/onboarding/domain/onboarding_repository.h"
#include "features/onboarding/presentation/onboarding_bloc.h"
#include "features/partner/cycle_link/period_partner_services.h"
#include "features/settings/data/repositories/settings_repository_impl.h"
#include "features/settings/data/services/local_data_reset_service.h"
#include "features/settings/presentation/settings_bloc.h"
#include "features/settings/settings_feature.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/templates/presentation/template_bloc.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"
#include "support/event_pump.h"
#include "support/fake_clock.h"
#include "support/fake_notification_facility.h"
#include "support/fake_secure_storage.h"
#include "support/fake_shell_platform.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// The address is the one part a caller can vary, because two tests configure the same container
// twice and differ only there: a trailing space still counts as the same configuration, another
// host does not.
AppConfig testConfig(const QString &address = u"http://127.0.0.1"_s)
{
    return AppConfig::fromBuildValues(u"test"_s, address, u"api.vevuvi.example"_s);
}

// GoogleTest constructs a new fixture object for each test, so each one starts with an empty
// container and a store folder of its own. That is why tests can expect exact counts, such as one
// stored goal after creating one.
class ConfigureDependenciesTest : public ::testing::Test {
protected:
    // The struct is new on each call, but the clock, timers, secure storage, notification facility
    // and engine in it are the fixture's own objects. A test can therefore steer or inspect what
    // the container works with. The connectivity, authenticator, clipboard and lifecycle fakes are
    // made anew per call, so a second configure() offers different ones.
    ShellPlatform platform()
    {
        ShellPlatform p;
        p.clock = clock;
        p.timers = timers;
        p.secureStorage = storage;
        p.notificationFacility = facility;
        p.connectivity = std::make_shared<testing::FakeConnectivityPlugin>();
        p.authenticator = std::make_shared<testing::FakeLocalAuthenticator>();
        p.clipboard = std::make_shared<testing::FakeClipboard>();
        p.lifecycle = std::make_shared<testing::FakeShellWindowLifecycle>();
        p.vorrel = engine;
        // Captures the fixture and reads failStore when the store is opened, not when platform()
        // is called. The callback must not run after the fixture is gone.
        p.initializeEngine = [this](const QString &folder) {
            if (failStore)
                throw std::runtime_error("the store folder cannot be written");
            // QTemporaryDir::filePath joins a relative name onto the temporary folder and gives an
            // empty string for an absolute one, so the folder handed in has to be relative for the
            // store to land in this test's own directory.
            engine->init(dir.filePath(folder));
        };
        return p;
    }

    // Blocks until the asynchronous setup is done, and an error raised during setup comes out of
    // this call, which the failing-store and other-address tests depend on. It may be called again
    // on the same container.
    void configure(const AppConfig &config = testConfig())
    {
        testing::waitFor(configureDependencies(config, container, platform()));
    }

    // Runs while the members are still alive, so services are released before the clock, timers,
    // engine and folder they may still use when shutting down.
    ~ConfigureDependenciesTest() override { container.reset(); }

    // Declared first and therefore destroyed last: the folder is removed after the engine and the
    // container have been let go.
    QTemporaryDir dir;
    // This and the next fakes are held by shared pointer, so the test and the container see the
    // same object. For example, setting facility->initializeResult changes what the setup meets,
    // and timers->activeTimerCount() counts the timers that services started.
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeSecureStorage> storage = std::make_shared<testing::FakeSecureStorage>();
    std::shared_ptr<testing::FakeNotificationFacility> facility = std::make_shared<testing::FakeNotificationFacility>();
    // Not a fake: the tests read and write through the real engine, with its files below dir. One
    // object serves repeated configure() calls, including the one that follows a failed opening.
    std::shared_ptr<boxstore::VorrelImpl> engine = std::make_shared<boxstore::VorrelImpl>();
    // Set to true before configure() to make opening the store throw.
    bool failStore = false;
    // The last member, so it is also the first to be destroyed; keep it below the members its
    // services depend on.
    ServiceLocator container;
};

// The names appear in this order (other registrations may lie between them).
void expectInOrder(const QStringList &registered, const QStringList &expected)
{
    // Where the next search begins, one past the previous match. With A, X, B registered and A, B
    // expected, A is found at 0, the search goes on from 1 and B is found at 2. With B, A
    // registered, A is found at 1 and the search for B from 2 gives -1, which fails.
    qsizetype at = 0;
    for (const QString &name : expected) {
        const qsizetype found = registered.indexOf(name, at);
        // A failed ASSERT returns from this helper only; the calling test is marked as failed but
        // carries on with its next statement.
        ASSERT_GE(found, 0) << "missing or out of order: " << name.toStdString()
                            << "\nregistered: " << registered.join(u", "_s).toStdString();
        at = found + 1;
    }
}

// Sharing is read off pointers: two gets that give equal pointers mean one kept instance,
// different ones mean a factory. The casts show which implementation stands behind an interface,
// since they give null for another class. The last part registers the feature again and expects
// names, hooks and instances to stay as they were.
TEST_F(ConfigureDependenciesTest, CycleTracker_TheRealStoreAndOneOfEach_ASecondRegistrationChangesNothing)
{
    configure();
    const auto repository = container.get<CycleRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<CycleRepositoryImpl>(repository), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VorrelCycleLocalDataSource>(container.get<CycleLocalDataSource>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LocalPeriodExperiencePreferenceStore>(
                  container.get<PeriodExperiencePreferenceStore>()),
              nullptr);
    const auto reminders = container.get<CycleNotificationCoordinator>();
    // The first pointer is kept in a local, so a factory could not pass this check by building a
    // second object at an address that had just been freed.
    EXPECT_EQ(container.get<CycleNotificationCoordinator>(), reminders);
    const auto logging = container.get<CycleLoggingService>();
    EXPECT_EQ(container.get<CycleLoggingService>(), logging);
    EXPECT_NE(container.get<PeriodExperienceRoleResolver>(), nullptr);
    EXPECT_NE(container.get<CycleMedicationSyncPort>(), nullptr) << "the medications feature registers it first";
    EXPECT_NE(container.get<EnsureCycleProfile>(), nullptr);
    EXPECT_NE(container.get<SaveCycleDayTracking>(), nullptr);
    EXPECT_NE(container.get<UndoCycleMutation>(), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VevuviCycleLifeDataAdapter>(container.get<CycleLifeDataPort>()), nullptr);
    const auto analytics = container.get<CalculateCycleAnalytics>();
    EXPECT_EQ(container.get<CalculateCycleAnalytics>(), analytics);
    // Both calculators have to be built with the same window; changing it for one of them alone
    // fails here.
    EXPECT_EQ(container.get<CycleAnalyticsCalculator>()->windowSize(), 12);
    EXPECT_EQ(container.get<CycleStatisticsCalculator>()->windowSize(), 12);
    EXPECT_NE(container.get<CalculateCycleStatistics>(), nullptr);
    EXPECT_NE(container.get<CycleHealthNoticeEvaluator>(), nullptr);
    // Both temporaries live until the end of the full expression, so two separately built objects
    // could not share an address and look equal.
    EXPECT_EQ(container.get<CalculateCycleLifeAnalytics>(), container.get<CalculateCycleLifeAnalytics>());
    EXPECT_EQ(container.get<ClearCycleData>(), container.get<ClearCycleData>());
    // Cycle sharing over the server client; nothing pending or stored for a new user.
    EXPECT_NE(
        std::dynamic_pointer_cast<VevuviPeriodPartnerRemoteDataSource>(container.get<PeriodPartnerRemoteDataSource>()),
        nullptr);
    const auto sharing = container.get<PeriodPartnerRepository>();
    EXPECT_EQ(container.get<PeriodPartnerRepository>(), sharing);
    EXPECT_FALSE(testing::waitFor(container.get<PeriodPartnerInviteStore>()->read(u"u1"_s)).has_value());
    EXPECT_EQ(testing::waitFor(container.get<PeriodPartnerSupportPreferenceStore>()->read(u"u1"_s)),
              PeriodPartnerSupportPreferences{});
    const auto tracking = container.get<CycleTrackingBloc>();
    const auto another = container.get<CycleTrackingBloc>();
    EXPECT_NE(tracking, another) << "a fresh machine for every visit";
    EXPECT_EQ(tracking->mode(), BlocMode::concurrent);
    // The test asked for both machines itself, so it closes both before letting go of them.
    tracking->close();
    another->close();
    EXPECT_EQ(container.get<PeriodPredictionEngine>(), container.get<PeriodPredictionEngine>());
    EXPECT_EQ(container.get<CycleBodyMoodForecastEngine>(), container.get<CycleBodyMoodForecastEngine>());
    // A single cycle without an end date gives no distance between two starts to measure, and the
    // expected basis is populationPrior. The call goes through the registered use case, so it also
    // shows that its engine was wired in.
    const DateTime start = DateTime::local(2026, 3, 1);
    const MenstrualCycle open(
        {.id = u"c"_s, .userId = u"u1"_s, .startDate = start, .createdAt = start, .updatedAt = start});
    EXPECT_EQ(container.get<CalculateCyclePrediction>()
                  ->call({open}, start, {}, std::nullopt, CycleSettings(u"u1"_s))
                  .basis(),
              CyclePredictionBasis::populationPrior)
        << "the registered prediction predicts";

    // The snapshot keeps order and duplicates, so a repeated or moved registration shows up as a
    // difference. Hooks are counted separately because they are entries in a list inside
    // AccountHooks and would not appear among the registered type names.
    const QStringList registered = container.registeredTypeNames();
    const std::size_t hooks = AccountHooks::of(container)->hooks().size();
    // Both entry points are repeated, since a guard missing in either one would add something a
    // second time.
    registerCycleTrackerFeature(container);
    registerCycleTrackerWithAdapters(container);
    EXPECT_EQ(container.registeredTypeNames(), registered);
    EXPECT_EQ(AccountHooks::of(container)->hooks().size(), hooks);
    // Equal name lists would not reveal a service that was replaced under its old name; comparing
    // with the instances taken earlier does.
    EXPECT_EQ(container.get<CycleRepository>(), repository);
    EXPECT_EQ(container.get<CycleNotificationCoordinator>(), reminders);
    EXPECT_EQ(container.get<CycleLoggingService>(), logging);
}

// Five of the nine services are kept in locals and compared again after the second registration.
// The three remote data sources and the invite store are checked for their class, and for the
// repeat only through the list of names.
TEST_F(ConfigureDependenciesTest, Partner_TheNineServicesOnceAndReal_ASecondRegistrationChangesNothing)
{
    configure();
    EXPECT_NE(std::dynamic_pointer_cast<VevuviPartnerRemoteDataSource>(container.get<PartnerRemoteDataSource>()),
              nullptr);
    const auto partners = container.get<PartnerRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<PartnerRepositoryImpl>(partners), nullptr);
    const auto invalidations = container.get<PartnerInvalidationSource>();
    EXPECT_NE(std::dynamic_pointer_cast<VevuviPartnerInvalidationSource>(invalidations), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LocalPartnerInviteStore>(container.get<PartnerInviteStore>()), nullptr);
    const auto avatars = container.get<PartnerAvatarSource>();
    EXPECT_NE(std::dynamic_pointer_cast<VevuviPartnerAvatarSource>(avatars), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VevuviPartnerSharedLifeRemoteDataSource>(
                  container.get<PartnerSharedLifeRemoteDataSource>()),
              nullptr);
    const auto shared = container.get<PartnerSharedLifeRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<PartnerSharedLifeRepositoryImpl>(shared), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VevuviPartnerSharingRemoteDataSource>(
                  container.get<PartnerSharingRemoteDataSource>()),
              nullptr);
    const auto sharing = container.get<PartnerSharingRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<PartnerSharingRepositoryImpl>(sharing), nullptr);

    // Taken after the services were resolved, so that the only thing between the two snapshots is
    // the second call to registerPartnerFeature.
    const QStringList registered = container.registeredTypeNames();
    registerPartnerFeature(container);
    EXPECT_EQ(container.registeredTypeNames(), registered);
    EXPECT_EQ(container.get<PartnerRepository>(), partners);
    EXPECT_EQ(container.get<PartnerInvalidationSource>(), invalidations);
    EXPECT_EQ(container.get<PartnerAvatarSource>(), avatars);
    EXPECT_EQ(container.get<PartnerSharedLifeRepository>(), shared);
    EXPECT_EQ(container.get<PartnerSharingRepository>(), sharing);
}

TEST_F(ConfigureDependenciesTest, Configure_RegistersCoreFeaturesAndShellInOrder)
{
    configure();
    // Relative order is what counts here. A new service may be registered between two of these
    // without touching the list, while moving one past its neighbour fails. The three Ready
    // entries close their stages: what is listed before CoreDependenciesReady must be registered
    // before AuthRepository, and the features' marker comes before NavigationService.
    QStringList expected{u"AppConfig"_s,
                         u"ClockService"_s,
                         u"UuidService"_s,
                         u"SecureStorageService"_s,
                         u"DatabaseEncryptionKeyProvider"_s,
                         u"DatabaseScopeController"_s,
                         u"AppDatabase"_s,
                         u"DatabaseCipherFactory"_s,
                         u"boxstore::VorrelCipher"_s,
                         u"DatabaseInitializer"_s,
                         u"AccountDataIsolationManager"_s,
                         u"EncryptionKeyProvider"_s,
                         u"EncryptionService"_s,
                         u"TokenManager"_s,
                         u"BiometricLockService"_s,
                         u"PrivacyManager"_s,
                         u"CrashReportingService"_s,
                         u"ErrorHandler"_s,
                         u"EventBus"_s,
                         u"EventDispatcher"_s,
                         u"TimezoneService"_s,
                         u"ThemePreferences"_s,
                         u"ThemeCubit"_s,
                         u"LocaleStorage"_s,
                         u"LocaleCubit"_s,
                         u"PermissionService"_s,
                         u"NotificationPermission"_s,
                         u"CalendarPermission"_s,
                         u"StoragePermission"_s,
                         u"NotificationService"_s,
                         u"NotificationScheduler"_s,
                         u"PushNotificationService"_s,
                         u"AnalyticsService"_s,
                         u"BackupArtifactStore"_s,
                         u"VersionHistoryService"_s,
                         u"BackupService"_s,
                         u"RestoreService"_s,
                         u"BackupScheduler"_s,
                         u"ConnectivityService"_s,
                         u"NetworkInfo"_s,
                         u"ClientDeviceMetadata"_s,
                         u"SessionRefreshCoordinator"_s,
                         u"ApiClient"_s,
                         u"NotificationRemoteDataSource"_s,
                         u"NotificationPayloadObserverRegistry"_s,
                         u"NotificationNavigationHandler"_s,
                         u"NotificationSessionCoordinator"_s,
                         u"AnalyticsRemoteExporter"_s,
                         u"AnalyticsUploadCoordinator"_s,
                         u"SyncQueue"_s,
                         u"SyncMetadataStore"_s,
                         u"SyncConflictStore"_s,
                         u"SyncCursorStore"_s,
                         u"SyncEntityRegistry"_s,
                         u"SyncApplyGuard"_s,
                         u"SyncAccountScopeStore"_s,
                         u"SyncAccountDataMigrator"_s,
                         u"SyncRemoteDataSource"_s,
                         u"SyncRevisionSource"_s,
                         u"SyncOperationExecutor"_s,
                         u"ConflictResolver"_s,
                         u"SyncFailureHandler"_s,
                         u"LocalSyncObserver"_s,
                         u"SyncPullService"_s,
                         u"SyncConflictService"_s,
                         u"SyncWorker"_s,
                         u"SyncManager"_s,
                         u"BackgroundSyncService"_s,
                         u"EmailValidator"_s,
                         u"PasswordValidator"_s,
                         u"(anonymous namespace)::CoreDependenciesReady"_s,
                         u"AuthRepository"_s,
                         u"OnboardingRepository"_s,
                         u"(anonymous namespace)::FeatureDependenciesReady"_s,
                         u"NavigationService"_s,
                         u"RouteGuards"_s,
                         u"AppRouter"_s,
                         u"AppBloc"_s,
                         u"(anonymous namespace)::AppDependenciesReady"_s};
    // The names are fully qualified, so the prefix is added to nested ones too:
    // "boxstore::VorrelCipher" becomes "vevuvi::boxstore::VorrelCipher", and the markers become
    // "vevuvi::(anonymous namespace)::" plus their name.
    for (QString &name : expected)
        name.prepend(u"vevuvi::"_s);
    expectInOrder(container.registeredTypeNames(), expected);

    const std::span<const FeatureModule> features = featureModules();
    // Has to be an ASSERT, because the lines below index up to 37 and a span does not check its
    // bounds. Adding or removing a module means changing this number and the positions after the
    // change.
    ASSERT_EQ(features.size(), 38u);
    // The ids are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(features[0].id, "fitness");
    EXPECT_STREQ(features[1].id, "alarms");
    EXPECT_STREQ(features[2].id, "tasks");
    EXPECT_STREQ(features[18].id, "life_os");
    // A module can be in the table without registering services. Code that walks the table has to
    // test this pointer before calling it.
    EXPECT_EQ(features[18].registerServices, nullptr);
    EXPECT_STREQ(features[19].id, "auth");
    EXPECT_STREQ(features[20].id, "account");
    EXPECT_STREQ(features[35].id, "onboarding");
    EXPECT_STREQ(features[36].id, "settings");
    EXPECT_STREQ(features[37].id, "help_center");
    EXPECT_EQ(features[37].registerServices, nullptr);

    // Asked before this test has resolved a TokenManager, so a true answer means the setup itself
    // created the instance. A get() placed above this line would make the check pass for a lazy
    // registration as well.
    EXPECT_TRUE(container.hasInstance<TokenManager>());

    const std::shared_ptr<AppBloc> bloc = container.get<AppBloc>();
    EXPECT_EQ(container.get<AppBloc>(), bloc);
    // The router must hold the very NavigationService that others resolve; with two of them,
    // navigation requested through one would not reach the other.
    EXPECT_EQ(container.get<AppRouter>()->navigationService(), container.get<NavigationService>());
}

// The account scope's machines, in the order the features listed them, with the steps each
// takes: its start, its reload after a sync pass and on a return to the foreground, and the
// feature switch it follows.
TEST_F(ConfigureDependenciesTest, Configure_TheFeaturesListTheAccountMachines_WithTheirSteps)
{
    configure();
    // One expected entry. The type is a std::type_index because a type_info cannot be copied into
    // a struct. The flags say whether a step is present, not what it does, and switchedBy is empty
    // for a machine that follows no feature switch.
    struct Row {
        std::type_index type;
        bool start;
        bool synced;
        bool resumed;
        const char16_t *switchedBy;
    };
    // Position matters, as row i is compared with entry i. A feature that lists another machine
    // needs a row at the matching place. DashboardBloc, for example, has no start step but reloads
    // after a sync pass, while WaterBlocPort has all three steps and follows "water".
    const Row rows[] = {
        {typeid(TaskBloc), true, true, true, u""},
        {typeid(HabitBloc), true, true, true, u""},
        {typeid(EnergyBloc), false, true, false, u""},
        {typeid(FocusBloc), true, false, false, u""},
        {typeid(NutritionBloc), false, true, false, u""},
        {typeid(WaterBlocPort), true, true, true, u"water"},
        {typeid(WeightBlocPort), true, true, false, u"weight"},
        {typeid(AnalyticsBloc), false, false, false, u""},
        {typeid(NightlyReviewBloc), false, true, false, u""},
        {typeid(NoteBloc), false, true, false, u""},
        {typeid(TemplateBloc), false, true, false, u""},
        {typeid(GoalBloc), false, true, false, u""},
        {typeid(GoalReferenceCubit), true, true, true, u""},
        {typeid(FeatureManagerBloc), true, true, false, u""},
        {typeid(AccountAvatarCubitPort), false, false, false, u""},
        {typeid(CalendarBloc), false, false, false, u""},
        {typeid(DashboardBloc), false, true, false, u""},
        {typeid(OnboardingBloc), false, false, false, u""},
        {typeid(SettingsBloc), true, true, false, u""},
    };
    const std::vector<ScopedMachines::Entry> &entries = ScopedMachines::of(container)->entries();
    // Stops the test when the counts differ, since the loop uses one index for both lists.
    ASSERT_EQ(entries.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].type, rows[i].type) << i;
        // The conversion to bool asks whether a callback was set, without running it.
        EXPECT_EQ(bool(entries[i].start), rows[i].start) << i;
        EXPECT_EQ(bool(entries[i].synced), rows[i].synced) << i;
        EXPECT_EQ(bool(entries[i].resumed), rows[i].resumed) << i;
        EXPECT_EQ(entries[i].switchedBy, QString::fromUtf16(rows[i].switchedBy)) << i;
        // Each resolves from the configured container.
        const std::shared_ptr<void> machine = entries[i].make(container);
        // Checked before the raw pointer is handed to close below.
        ASSERT_NE(machine, nullptr);
        // The machine is held as shared_ptr<void>, which still destroys it as its real type.
        // Closing needs that type as well, so the pointer must go to the close of the same entry
        // whose make produced it.
        entries[i].close(machine.get());
    }
}

// The features' account hooks, in the feature table's order, with the steps each takes; every
// step runs over the configured container (nothing stored plans nothing).
TEST_F(ConfigureDependenciesTest, Configure_TheFeaturesAddTheirAccountHooks_InTheTablesOrder)
{
    configure();
    // Same scheme as for the machines: each flag says whether the feature filled in that step. The
    // tasks and habit_tracker rows have reconcileReminders alone, and alarms is the one row with
    // activateSynced in place of activate.
    struct Row {
        const char16_t *featureId;
        bool activate, activateSynced, deactivate, shellStarted, resumed, reconcileReminders;
    };
    const Row rows[] = {
        {u"fitness", true, false, true, true, true, false},
        {u"alarms", false, true, true, true, false, false},
        {u"tasks", false, false, false, false, false, true},
        {u"habit_tracker", false, false, false, false, false, true},
        {u"medications", true, false, true, true, true, false},
        {u"cycle_tracker", true, false, true, true, true, false},
        {u"education", true, false, true, true, true, false},
        {u"budget", true, false, true, true, true, false},
    };
    // The reference outlives the pointer that AccountHooks::of returned, so it depends on the
    // container still holding that object. The container must not be reset while the loop runs.
    const std::vector<AccountHook> &hooks = AccountHooks::of(container)->hooks();
    ASSERT_EQ(hooks.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const AccountHook &hook = hooks[i];
        // Adds the feature's id to failures inside this pass, including those raised while one of
        // its steps runs.
        SCOPED_TRACE(hook.featureId.toStdString());
        EXPECT_EQ(hook.featureId, QString::fromUtf16(rows[i].featureId));
        EXPECT_EQ(bool(hook.activate), rows[i].activate);
        EXPECT_EQ(bool(hook.activateSynced), rows[i].activateSynced);
        EXPECT_EQ(bool(hook.deactivate), rows[i].deactivate);
        EXPECT_EQ(bool(hook.shellStarted), rows[i].shellStarted);
        EXPECT_EQ(bool(hook.resumed), rows[i].resumed);
        EXPECT_EQ(bool(hook.reconcileReminders), rows[i].reconcileReminders);
        // Calling an unset step would be an error, hence the test before each call. The steps run
        // in the order of a session: activation, shell start, return to the foreground,
        // deactivation. An exception from one of them fails the test.
        if (hook.activate)
            testing::waitFor(hook.activate(u"u1"_s));
        if (hook.activateSynced)
            testing::waitFor(hook.activateSynced(u"u1"_s));
        if (hook.shellStarted) {
            testing::waitFor(hook.shellStarted(u"u1"_s));
            // The shell can start with no account, so the same step has to cope with an empty id
            // as well as with "u1".
            testing::waitFor(hook.shellStarted(std::nullopt));
        }
        if (hook.resumed)
            testing::waitFor(hook.resumed(u"u1"_s));
        if (hook.deactivate)
            testing::waitFor(hook.deactivate());
        if (hook.reconcileReminders)
            testing::waitFor(hook.reconcileReminders());
    }
}

// Goes beyond resolving: both machines have to reach ready on an empty store, which needs their
// repositories and use cases to be wired correctly.
TEST_F(ConfigureDependenciesTest, Configure_TheHabitAndCalendarMachinesResolveAndLoad)
{
    configure();
    const std::shared_ptr<HabitBloc> habits = container.get<HabitBloc>();
    const std::shared_ptr<CalendarBloc> calendar = container.get<CalendarBloc>();
    ASSERT_NE(habits, nullptr);
    ASSERT_NE(calendar, nullptr);
    habits->add(HabitStarted{});
    calendar->add(CalendarStarted{});
    // Adding an event only queues it, so the event loop has to turn before a state changes. One
    // predicate covers both machines, and they load side by side during the same wait.
    ASSERT_TRUE(testing::pumpUntil([&] {
        return habits->state().status == HabitViewStatus::ready
               && calendar->state().status == CalendarViewStatus::ready;
    }));
    habits->close();
    calendar->close();
}

// Follows one link through the container: a goal with a milestone is stored, a task is created
// through TaskBloc with both ids, and the link is then read from both sides, on the goal's
// milestone and on the stored task.
TEST_F(ConfigureDependenciesTest, Configure_TheTaskMachineLinksATaskToAStoredGoal)
{
    configure();
    const QStringList names = container.registeredTypeNames();
    // Counting finds a second registration of the same name, which a plain contains() would let
    // through.
    for (const QString &name : {u"GoalRepository"_s, u"LinkTaskToGoal"_s, u"UnlinkTaskFromGoal"_s})
        EXPECT_EQ(names.count(u"vevuvi::"_s + name), 1) << name.toStdString();
    EXPECT_NE(std::dynamic_pointer_cast<GoalRepositoryImpl>(container.get<GoalRepository>()), nullptr);
    const std::shared_ptr<LinkTaskToGoal> link = container.get<LinkTaskToGoal>();
    // For a polymorphic class, typeid on a reference gives the run-time type. A subclass put in
    // place of the use case would fail this comparison, whereas a dynamic cast would accept it.
    const LinkTaskToGoal &linkUseCase = *link;
    EXPECT_EQ(typeid(linkUseCase), typeid(LinkTaskToGoal));
    const std::shared_ptr<UnlinkTaskFromGoal> unlink = container.get<UnlinkTaskFromGoal>();
    const UnlinkTaskFromGoal &unlinkUseCase = *unlink;
    EXPECT_EQ(typeid(unlinkUseCase), typeid(UnlinkTaskFromGoal));

    // The one milestone is needed so that milestones()[0] exists. Its id is not part of the input
    // and has to be read from the goal that comes back.
    const Goal goal = testing::waitFor(
        container.get<CreateGoal>()->call({.title = u"Garden"_s, .milestones = {{.title = u"Dig"_s, .weight = 50}}}));
    const QString milestoneId = goal.milestones()[0].id();
    const std::shared_ptr<TaskBloc> tasks = container.get<TaskBloc>();
    // The machine must use the same use case instance the container hands out, not one built
    // separately.
    EXPECT_EQ(tasks->dependencies().linkTaskToGoal, link);
    CreateTaskInput input;
    input.title = u"Buy seeds"_s;
    input.goalId = goal.id();
    input.milestoneId = milestoneId;
    tasks->add(TaskCreateRequested{input});
    const std::shared_ptr<GoalRepository> goals = container.get<GoalRepository>();
    // The task's id is unknown to the test, so it waits for the goal's side of the link to appear.
    // The goal is fetched again on each poll because the local copy was taken before the task
    // existed.
    ASSERT_TRUE(
        testing::pumpUntil([&] { return !goals->getById(goal.id())->milestones()[0].linkedTaskIds().isEmpty(); }));
    // Taking the first element needs a list that is not empty; the ASSERT above guarantees that.
    const QString taskId = goals->getById(goal.id())->milestones()[0].linkedTaskIds().first();
    const std::optional<Task> stored = testing::waitFor(container.get<TaskRepository>()->getTaskById(taskId));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->goalId(), goal.id());
    EXPECT_EQ(stored->milestoneId(), milestoneId);
    // The milestone is stored twice on the task, as a field and as a tag. A milestone with id "m1"
    // gives the tag "milestone:m1", and the two have to agree.
    EXPECT_TRUE(stored->tags().contains(u"milestone:"_s + milestoneId));
    tasks->close();
}

// Contrasts two lifetimes: the shell scope keeps returning one GoalBloc, while the container
// builds a new GoalConnectionsCubit for each request.
TEST_F(ConfigureDependenciesTest, Configure_TheShellKeepsOneGoalMachine_AndEachDetailsVisitGetsItsConnections)
{
    configure();
    const Goal goal = testing::waitFor(container.get<CreateGoal>()->call({.title = u"Garden"_s}));
    // A local, so it is destroyed at the end of the test body, before the fixture's destructor
    // resets the container it was built on.
    ShellScope scope(container, AppState{});
    const std::shared_ptr<GoalBloc> goals = scope.get<GoalBloc>();
    ASSERT_NE(goals, nullptr);
    EXPECT_EQ(scope.get<GoalBloc>(), goals);
    // GoalBloc has no start step in the account machines' table, so the test sends the starting
    // event itself.
    goals->add(GoalStarted{});
    ASSERT_TRUE(testing::pumpUntil([&] { return goals->state().status == GoalViewStatus::ready; }));
    ASSERT_EQ(goals->state().goals.size(), 1);
    EXPECT_TRUE(goals->state().progressByGoalId.contains(goal.id()));

    const std::shared_ptr<GoalConnectionsCubit> connections = container.get<GoalConnectionsCubit>();
    EXPECT_NE(container.get<GoalConnectionsCubit>(), connections);
    // load returns something that can be waited for, so no polling of the state is needed, unlike
    // the event sent to GoalBloc above.
    testing::waitFor(connections->load(goal.id()));
    EXPECT_EQ(connections->state().status, GoalConnectionsStatus::ready);
    connections->close();
}

TEST_F(ConfigureDependenciesTest, Configure_TheShellKeepsOneDashboardMachine_ThatLoadsTheDayWithItsGoalRows)
{
    configure();
    EXPECT_EQ(container.registeredTypeNames().count(u"vevuvi::DashboardBloc"_s), 1);
    // The name count before and after shows that a repeated registration leaves a single
    // DashboardBloc entry.
    registerDashboardFeature(container);
    EXPECT_EQ(container.registeredTypeNames().count(u"vevuvi::DashboardBloc"_s), 1);
    // Stored before the dashboard starts, so the very first load has to find it; the test sends no
    // later refresh.
    testing::waitFor(container.get<CreateGoal>()->call({.title = u"Garden"_s}));
    ShellScope scope(container, AppState{});
    const std::shared_ptr<DashboardBloc> dashboard = scope.get<DashboardBloc>();
    ASSERT_NE(dashboard, nullptr);
    EXPECT_EQ(scope.get<DashboardBloc>(), dashboard);
    // Taking the machine from the scope must not begin loading; that waits for DashboardStarted.
    EXPECT_EQ(dashboard->state().status, DashboardViewStatus::initial);
    dashboard->add(DashboardStarted{u"local-user"_s});
    ASSERT_TRUE(testing::pumpUntil([&] { return dashboard->state().status == DashboardViewStatus::ready; }));
    ASSERT_EQ(dashboard->state().dashboard->activeGoals.size(), 1);
    EXPECT_EQ(dashboard->state().dashboard->activeGoals[0].title, u"Garden"_s);
}

TEST_F(ConfigureDependenciesTest, Configure_TheSettingsMachineSavesThroughTheStoredRecord)
{
    configure();
    const std::shared_ptr<SettingsRepository> repository = container.get<SettingsRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<SettingsRepositoryImpl>(repository), nullptr);
    // isRegistered asks about the registration and leaves the service unresolved here.
    EXPECT_TRUE(container.isRegistered<LocalDataResetService>());
    EXPECT_TRUE(container.isRegistered<SaveEnergyProfile>());
    // The tasks and the habits added their reminder re-planning to the account hooks.
    const std::shared_ptr<AccountHooks> hooks = AccountHooks::of(container);
    // These two lookups go by feature id and match the tasks and habit_tracker rows of the account
    // hook test, where reconcileReminders is set.
    EXPECT_TRUE(hooks->remindersOf(u"tasks"_s));
    EXPECT_TRUE(hooks->remindersOf(u"habit_tracker"_s));
    // Registered once: a second registration changes nothing.
    registerSettingsFeature(container);
    EXPECT_EQ(container.get<SettingsRepository>(), repository);

    const std::shared_ptr<SettingsBloc> bloc = container.get<SettingsBloc>();
    ASSERT_NE(bloc, nullptr);
    // The machine is made anew on each request while the repository is shared, so what one visit
    // saves is visible to the next through the stored record.
    EXPECT_NE(container.get<SettingsBloc>(), bloc);
    bloc->add(SettingsStarted{});
    bloc->add(SettingsNotificationsChanged{.partnerUpdates = true});
    // Waits for the queue to drain rather than for ready. The first event could already bring the
    // machine to ready while the change behind it was still waiting, and the stored value would
    // then be read too early.
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    EXPECT_EQ(bloc->state().status, SettingsViewStatus::ready);
    // Read from the repository, not from the machine's state, which shows that the change was
    // actually saved.
    EXPECT_TRUE(testing::waitFor(repository->getSettings()).notificationPreferences.partnerUpdates);
    bloc->close();
}

// Sends the answers in the order a user gives them, then checks the two places they end up in: the
// name and notification choices in the settings, and the completion time in the profile of "u1".
TEST_F(ConfigureDependenciesTest, Configure_OnboardingCompletesIntoTheStoredSettingsAndProfile)
{
    configure();
    const std::shared_ptr<OnboardingBloc> bloc = container.get<OnboardingBloc>();
    ASSERT_NE(bloc, nullptr);
    EXPECT_NE(container.get<OnboardingBloc>(), bloc);
    bloc->add(OnboardingStarted{u"u1"_s});
    // The spaces around the name are deliberate: the settings checked below must hold it without
    // them.
    bloc->add(OnboardingWelcomeSubmitted{u" سارا "_s});
    bloc->add(OnboardingEnergySubmitted{Chronotype::earlyBird, 7});
    // The single false has to switch off both morningCheckIn and nightlyReview. The time is still
    // kept: 450 is a minute of the day, 7 × 60 + 30, so 07:30, and is expected in
    // morningMinuteOfDay even with the reminder off.
    bloc->add(OnboardingNotificationsSubmitted{false, 450, 1320});
    bloc->add(OnboardingCompletionRequested{});
    ASSERT_TRUE(testing::pumpUntil([&] { return bloc->pendingEvents() == 0; }));
    EXPECT_EQ(bloc->state().status, OnboardingViewStatus::completed);

    const AppSettings settings = testing::waitFor(container.get<SettingsRepository>()->getSettings());
    EXPECT_EQ(settings.displayName, u"سارا"_s);
    EXPECT_FALSE(settings.notificationPreferences.morningCheckIn);
    EXPECT_FALSE(settings.notificationPreferences.nightlyReview);
    EXPECT_EQ(settings.notificationPreferences.morningMinuteOfDay, 450);
    // The profile is looked up by the id given in OnboardingStarted, whereas the settings above
    // are read without one.
    const std::optional<OnboardingProfile> stored =
        testing::waitFor(container.get<OnboardingRepository>()->getProfile(u"u1"_s));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->completedAt.has_value());
    bloc->close();
}

TEST_F(ConfigureDependenciesTest, Configure_OpensTheGuestScopeAndTwiceMakesNoSecondStore)
{
    configure();
    const std::shared_ptr<AppDatabase> database = container.get<AppDatabase>();
    EXPECT_EQ(database->scopeController().activeScope(), DatabaseScopeDescriptor::guest());
    const QString box = QString::fromUtf16(DatabaseBoxes::preferences);
    // The read follows at once, with no turn of the event loop between, so a written value has to
    // be visible immediately.
    database->put(box, Value(u"probe"_s), Value(u"written"_s));
    EXPECT_EQ(database->get<QString>(box, Value(u"probe"_s)), u"written"_s);

    // Count and instances are taken before the second configure(), so the comparison covers both
    // added registrations and replaced objects.
    const int registrations = container.registrationCount();
    const std::shared_ptr<SyncManager> sync = container.get<SyncManager>();
    // The address differs by a trailing space and must still count as the same configuration. If
    // it did not, this call would throw the StateError expected in the test for another server
    // address.
    configure(testConfig(u"http://127.0.0.1 "_s));
    EXPECT_EQ(container.registrationCount(), registrations);
    EXPECT_EQ(container.get<AppDatabase>(), database);
    EXPECT_EQ(container.get<SyncManager>(), sync);
}

TEST_F(ConfigureDependenciesTest, Configure_RegistersTheSyncEngineAndResetLeavesNothingRunning)
{
    configure();
    EXPECT_NE(std::dynamic_pointer_cast<VorrelSyncQueue>(container.get<SyncQueue>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<VevuviSyncRevisionSource>(container.get<SyncRevisionSource>()), nullptr);
    EXPECT_NE(container.get<ConflictResolver>(), nullptr);
    EXPECT_NE(container.get<LocalSyncObserver>(), nullptr);
    EXPECT_NE(container.get<SyncPullService>(), nullptr);
    EXPECT_NE(container.get<SyncWorker>(), nullptr);
    // These two services are created on first use. The checks have to stay above the first get()
    // of either type, and they also show that resolving the queue, pull service and worker did not
    // create them.
    EXPECT_FALSE(container.hasInstance<SyncConflictService>());
    EXPECT_FALSE(container.hasInstance<BackgroundSyncService>());
    EXPECT_EQ(container.get<SyncConflictService>(), container.get<SyncConflictService>());

    // The engine is paused until an account is activated; a guest gets nothing.
    const std::shared_ptr<SyncManager> manager = container.get<SyncManager>();
    EXPECT_TRUE(manager->isPaused());
    // An id made of blanks counts as no account, so activation is refused with false instead of
    // starting work for it.
    EXPECT_FALSE(testing::waitFor(manager->activateAccount(u"  "_s)));

    // Started as the session lifecycle does: triggers set, window followed.
    const std::shared_ptr<BackgroundSyncService> background = container.get<BackgroundSyncService>();
    testing::waitFor(background->start());
    ASSERT_TRUE(background->isStarted());
    // The fake timer source belongs to the fixture and was passed in through platform(), so it
    // sees the triggers the service has just set. A count above zero also gives the later check
    // for zero its meaning.
    EXPECT_GT(timers->activeTimerCount(), 0);

    // The locals manager and background keep their objects alive past the reset, so the test can
    // ask them whether they stopped. The container's own references are gone by then.
    container.reset();
    // Lets work that was queued during the reset run before the final state is inspected.
    testing::pumpTurns();
    EXPECT_FALSE(background->isStarted());
    EXPECT_TRUE(manager->isDisposed());
    EXPECT_FALSE(manager->isWatchingRevisions());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_EQ(container.registrationCount(), 0);
}

TEST_F(ConfigureDependenciesTest, Configure_TheEngineStopsItsAccountWorkBeforeAnAccountSwitch)
{
    configure();
    const std::shared_ptr<SyncManager> manager = container.get<SyncManager>();
    // Declared before the subscription, so it is destroyed after it; the callback writes to this
    // list by reference.
    QList<SyncProgress> seen;
    // Listening starts before the switch, otherwise the progress sent during it would be missed.
    const Subscription progress = manager->changes().listen([&](const SyncProgress &p) { seen.append(p); });
    // The call goes to the isolation manager, not to the engine, so the test passes only if the
    // setup connected the two. Earlier progress does not matter: the last entry must be the pause
    // carrying the switching message, and the engine must end without an active account.
    testing::waitFor(container.get<AccountDataIsolationManager>()->activateAccount(u"user-1"_s));
    ASSERT_FALSE(seen.isEmpty()) << "the switch did not reach the engine";
    EXPECT_EQ(seen.last().status, SyncStatus::paused);
    EXPECT_EQ(seen.last().message, QString::fromUtf16(SyncManager::switchingMessage));
    EXPECT_FALSE(manager->activeAccount().has_value());
}

TEST_F(ConfigureDependenciesTest, Configure_AnotherServerAddressFails)
{
    configure();
    try {
        configure(testConfig(u"http://127.0.0.2"_s));
        // FAIL records the failure and returns from the test, so it does not end up in the catch
        // below. An exception of another type is not caught here either and fails the test.
        FAIL() << "no error";
    } catch (const StateError &error) {
        EXPECT_EQ(error.message(), u"The dependency container is already associated with a different AppConfig. "
                                   u"Reset it before configuring another environment."_s);
    }
}

TEST_F(ConfigureDependenciesTest, Configure_FailingStoreEmptiesTheContainerAndRethrows)
{
    // Must come before configure(), because the callback reads the flag while the store is being
    // opened.
    failStore = true;
    EXPECT_ANY_THROW(configure());
    // Whatever was registered before the store failed has to be gone again, so that no half-built
    // set of services can be resolved.
    EXPECT_EQ(container.registrationCount(), 0);

    // The same container and the same engine object must be usable after the failure, without a
    // new fixture.
    failStore = false;
    configure();
    EXPECT_TRUE(container.isRegistered<AppBloc>());
}

TEST_F(ConfigureDependenciesTest, Configure_FailingNotificationsGiveTheDisabledServiceAndOneCrashRecord)
{
    // Unlike a store that cannot be opened, this must not stop the setup: configure() returns
    // normally and a substitute service is registered.
    facility->initializeResult = false;
    configure();
    const std::shared_ptr<NotificationService> notifications = container.get<NotificationService>();
    ASSERT_NE(std::dynamic_pointer_cast<DisabledNotificationService>(notifications), nullptr);
    // Scheduling through the disabled service has to complete without an error, so callers need no
    // special case. The request then leaves no trace, either among the pending notifications or in
    // the fake facility.
    testing::waitFor(notifications->schedule(
        AppNotificationRequest(7, u"Title"_s, u"Body"_s, NotificationPayload(u"/tasks/t1"_s),
                               AppNotificationChannel::taskReminders, AppNotificationPriority::high),
        clock->now()));
    EXPECT_TRUE(testing::waitFor(notifications->pendingNotifications()).isEmpty());
    EXPECT_FALSE(testing::waitFor(notifications->launchPayload()).has_value());
    EXPECT_TRUE(facility->scheduled.isEmpty());

    const QList<CrashReport> reports = container.get<CrashReportingService>()->readReports();
    // Exactly one record: the failure is reported, but not a second time for the calls made on the
    // disabled service above. The ASSERT also keeps first() from being called on an empty list.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.first().context, u"LocalNotificationService.initialize"_s);
}

} // namespace
} // namespace vevuvi
