/*
 * Wires the fitness feature into the service container and ties it to the account's life cycle.
 * `registerFitnessFeature` runs once per container: it leaves a marker, adds the account hooks,
 * then has `registerFitnessServices` register the store, use cases, coordinators and machines,
 * with `registerWalking` and `registerFitnessLoggerMachines` taking their own groups.
 * Registrations are lambdas that look their dependencies up by type when they run, so a part
 * registered beforehand is picked up by the others. Optional services are tested with
 * `isRegistered` first and replaced by null or a fallback. The hooks work the same way: they hold
 * the container pointer and resolve the coordinators when an account event arrives.
 */
#include "features/fitness/fitness_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_service.h"
#include "core/permissions/notification_permission.h"
#include "core/permissions/permission_service.h"
#include "core/shared/clock_service.h"
#include "core/shared/preferences_port.h"
#include "core/shared/timer_source.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/data/adapters/vevuvi_fitness_life_data_adapter.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/data/services/fitness_export_service.h"
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/analytics/fitness_history.h"
#include "features/fitness/domain/analytics/fitness_life_analytics.h"
#include "features/fitness/domain/entities/default_exercise_catalog.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/services/fitness_notification_coordinator.h"
#include "features/fitness/domain/services/fitness_reminder_reconciler.h"
#include "features/fitness/domain/services/workout_services.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/domain/steps/step_daily_accumulator.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "features/fitness/domain/steps/step_trend_calculator.h"
#include "features/fitness/domain/usecases/delete_activity.h"
#include "features/fitness/domain/usecases/delete_exercise.h"
#include "features/fitness/domain/usecases/delete_routine.h"
#include "features/fitness/domain/usecases/delete_walking_session.h"
#include "features/fitness/domain/usecases/delete_workout_session.h"
#include "features/fitness/domain/usecases/ensure_default_exercises.h"
#include "features/fitness/domain/usecases/ensure_fitness_settings.h"
#include "features/fitness/domain/usecases/export_fitness_data.h"
#include "features/fitness/domain/usecases/get_activities.h"
#include "features/fitness/domain/usecases/get_exercises.h"
#include "features/fitness/domain/usecases/get_routines.h"
#include "features/fitness/domain/usecases/get_walking_sessions.h"
#include "features/fitness/domain/usecases/get_workout_sessions.h"
#include "features/fitness/domain/usecases/save_activity.h"
#include "features/fitness/domain/usecases/save_exercise.h"
#include "features/fitness/domain/usecases/save_fitness_settings.h"
#include "features/fitness/domain/usecases/save_routine.h"
#include "features/fitness/domain/usecases/save_workout_session.h"
#include "features/fitness/domain/walking/walking_session_coordinator.h"
#include "features/fitness/domain/walking/walking_tracking_port.h"
#include "features/fitness/presentation/fitness_activity_bloc.h"
#include "features/fitness/presentation/fitness_analytics_bloc.h"
#include "features/fitness/presentation/fitness_history_bloc.h"
#include "features/fitness/presentation/fitness_machine_ports.h"
#include "features/fitness/presentation/fitness_routine_bloc.h"
#include "features/fitness/presentation/fitness_routine_calendar_bloc.h"
#include "features/fitness/presentation/fitness_settings_bloc.h"
#include "features/fitness/presentation/fitness_steps_bloc.h"
#include "features/fitness/presentation/fitness_walking_bloc.h"
#include "features/fitness/presentation/fitness_walking_history_bloc.h"
#include "features/fitness/presentation/fitness_workout_bloc.h"
#include "features/fitness/presentation/routine_draft_store.h"
#include "features/weight/domain/weight_repository.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
// An empty marker type: its presence in the container is the whole information, read and set by
// `registerFitnessFeature`.
struct FitnessFeatureRegistered {};

// The step counter and the walk tracker for the user (none for the guest); both start before
// either is awaited.
QCoro::Task<void> activateTrackers(ServiceLocator *c, std::optional<QString> userId)
{
    // A `QCoro::Task` starts running when it is called, not when it is awaited. Holding both tasks
    // first therefore lets the walk tracker switch user while the step counter is still busy;
    // awaiting each call directly would run them one after the other.
    QCoro::Task<void> steps = c->get<StepCounterAccountCoordinator>()->activate(userId);
    // `userId` is passed by copy to both coordinators, since each needs the value. An empty
    // optional means that no user is bound.
    QCoro::Task<void> walks = c->get<WalkingTrackingAccountCoordinator>()->activate(userId);
    // If the step counter's task throws, the exception leaves here and the walk tracker's result
    // is not awaited, although its work has already begun.
    co_await std::move(steps);
    co_await std::move(walks);
}
// The user's routine reminders planned again (the guest's are the local user's); nothing
// without a notification service.
QCoro::Task<void> planRoutineReminders(ServiceLocator *c, std::optional<QString> userId)
{
    // Both tests must come before the `get` below. The reconciler is registered even without a
    // notification service, but building it asks for `FitnessNotificationCoordinator`, which in
    // turn asks for `NotificationService`.
    if (!c->isRegistered<NotificationService>() || !c->isRegistered<FitnessReminderReconciler>())
        co_return;
    // An empty optional becomes `local-user`, while a given id is passed on unchanged. After a
    // guest's `shellStarted`, for example, the step counter gets no user but the reminders are
    // planned for `local-user`.
    co_await c->get<FitnessReminderReconciler>()->run(userId.value_or(u"local-user"_s));
}

// The step counter follows the shell's user, and the routine reminders are planned for it.
QCoro::Task<void> followShell(ServiceLocator *c, std::optional<QString> stepsUser, std::optional<QString> user)
{
    // Step counting and reminder planning overlap in the same way as the two trackers above: both
    // tasks exist before the first await. The walk tracker is left alone here, so a shell start or
    // a return to the app does not rebind a walk; only `activateTrackers` does that.
    QCoro::Task<void> steps = c->get<StepCounterAccountCoordinator>()->activate(std::move(stepsUser));
    // Without notifications this task ends at once, so awaiting it below costs nothing.
    QCoro::Task<void> planned = planRoutineReminders(c, std::move(user));
    co_await std::move(steps);
    co_await std::move(planned);
}

// A machine factory, only when none is registered.
template <typename T, typename Make>
void factoryIfAbsent(ServiceLocator &container, Make make)
{
    // The test is per type `T`, so an earlier registration wins and a second call changes nothing.
    // `make` is moved into the container and must own or copy whatever it captures, because it
    // runs after this function has returned.
    if (!container.isRegistered<T>())
        container.registerFactory<T>(std::move(make));
}

template <typename Port>
void silentIfAbsent(ServiceLocator &container)
{
    factoryIfAbsent<Port>(container, [] { return std::make_shared<SilentMachine<Port>>(); });
}

// The workout logger, the routine editor and the settings machines with the routine reminders
// (none without a notification service) and the kept routine draft (none without preferences).
void registerFitnessLoggerMachines(ServiceLocator &container)
{
    // The factories run later than this function, so they copy this pointer. The container has to
    // stay at the same address for as long as one of them can still be called.
    ServiceLocator *c = &container;
    container.registerIfAbsent<FitnessNotificationCoordinator>([c] {
        // This asks for `NotificationService` without testing for it. Code that wants the
        // coordinator checks first, as `reminders` and `planRoutineReminders` do.
        return std::make_shared<FitnessNotificationCoordinator>(c->get<NotificationService>(),
                                                                c->get<RoutineScheduleResolver>());
    });
    container.registerIfAbsent<RoutineDraftStore>([c] {
        // Preferences are looked up when the store is built, so they may be registered after this
        // function has run. A store that was built with null does not pick them up later.
        return std::make_shared<RoutineDraftStore>(c->isRegistered<PreferencesPort>() ? c->get<PreferencesPort>()
                                                                                      : nullptr);
    });
    // The explicit return type is needed because the two returns differ: a null pointer and a
    // pointer to the coordinator, both converted to `RoutineReminderSync`. The lambda is evaluated
    // each time a machine is built, so it sees whether notifications exist at that moment.
    const auto reminders = [c]() -> std::shared_ptr<RoutineReminderSync> {
        if (!c->isRegistered<NotificationService>())
            return nullptr;
        return c->get<FitnessNotificationCoordinator>();
    };
    // The reconciler gets its coordinator unconditionally, unlike the machines below, which accept
    // a null `reminders()`. That is why `planRoutineReminders` tests for the notification service
    // before resolving it.
    container.registerIfAbsent<FitnessReminderReconciler>([c] {
        return std::make_shared<FitnessReminderReconciler>(
            c->get<FitnessRepository>(), c->get<FitnessNotificationCoordinator>(), c->get<ClockService>());
    });
    factoryIfAbsent<FitnessWorkoutBloc>(container, [c] {
        // A registered timer source takes precedence, which lets a test drive the time. Otherwise
        // each workout machine gets a `QtTimerSource` of its own.
        std::shared_ptr<TimerSource> timers =
            c->isRegistered<TimerSource>() ? c->get<TimerSource>() : std::make_shared<QtTimerSource>();
        // `Dependencies` is filled by position, here and in the two machines below. The order of
        // the arguments must follow the order of the fields, so a field added in the middle means
        // changing this list as well.
        return std::make_shared<FitnessWorkoutBloc>(FitnessWorkoutBloc::Dependencies{
            c->get<ClockService>(), c->get<UuidService>(), std::move(timers), c->get<GetWorkoutSessions>(),
            c->get<SaveWorkoutSession>(), c->get<DeleteWorkoutSession>(), c->get<GetRoutines>(), c->get<GetExercises>(),
            c->get<SaveExercise>(), c->get<EnsureDefaultExercises>(), c->get<EnsureFitnessSettings>(),
            c->get<SaveFitnessSettings>()});
    });
    // `reminders` is captured by copy, because the local lambda is gone by the time the factory
    // runs.
    factoryIfAbsent<FitnessRoutineBloc>(container, [c, reminders] {
        return std::make_shared<FitnessRoutineBloc>(FitnessRoutineBloc::Dependencies{
            c->get<GetRoutines>(), c->get<SaveRoutine>(), c->get<DeleteRoutine>(), c->get<GetExercises>(),
            c->get<SaveExercise>(), c->get<EnsureDefaultExercises>(), c->get<GetWorkoutSessions>(),
            c->get<SaveWorkoutSession>(), c->get<EnsureFitnessSettings>(), reminders(), c->get<RoutineDraftStore>(),
            c->get<UuidService>(), c->get<ClockService>()});
    });
    factoryIfAbsent<FitnessSettingsBloc>(container, [c, reminders] {
        // Stays null without a permission service, and the settings machine is then built without
        // a way to ask for notification permission.
        std::shared_ptr<NotificationPermission> permission;
        if (c->isRegistered<PermissionService>())
            permission = std::make_shared<NotificationPermission>(c->get<PermissionService>());
        return std::make_shared<FitnessSettingsBloc>(FitnessSettingsBloc::Dependencies{
            c->get<EnsureFitnessSettings>(), c->get<SaveFitnessSettings>(), c->get<GetRoutines>(), reminders(),
            c->get<StepCounterPort>(), std::move(permission), c->get<ClockService>()});
    });
}

// The store, the rules, the use cases and the machines in their fixed order, each only when
// missing: a test or another feature may bring its own, and one brought early leaves the rest
// in place. Machines not built yet are stand-ins that keep their first state and ignore what
// they are sent. No step sensor here.
void registerWalking(ServiceLocator &container, const std::function<std::shared_ptr<FitnessRepository>()> &repository);

// Only fitness parts are registered here. `AppDatabase`, `UuidService`, `ClockService` and
// `EventDispatcher` are asked for by type, so they must be in the container before a factory that
// needs them runs. Because the look-ups happen inside the lambdas, a factory may name a type that
// is registered further down.
void registerFitnessServices(ServiceLocator &container)
{
    ServiceLocator *c = &container;
    // A look-up rather than a repository: the container is not asked until a use case is built.
    // Each lambda below copies this small function, so a repository brought in by a test reaches
    // all of them.
    const auto repository = [c] { return c->get<FitnessRepository>(); };
    container.registerIfAbsent<FitnessLocalDataSource>(
        [c] { return std::make_shared<VorrelFitnessLocalDataSource>(c->get<AppDatabase>(), c->get<UuidService>()); });
    container.registerIfAbsent<FitnessDataIntegrityService>(
        [] { return std::make_shared<FitnessDataIntegrityService>(); });
    // The layers join here: use cases talk to the repository, the repository to the local data
    // source, and the data source to the database. The repository also receives the integrity
    // service and the event dispatcher. Replacing `FitnessLocalDataSource` alone keeps the rest of
    // the chain.
    container.registerIfAbsent<FitnessRepository>([c] {
        return std::make_shared<FitnessRepositoryImpl>(
            c->get<FitnessLocalDataSource>(), c->get<FitnessDataIntegrityService>(), c->get<EventDispatcher>());
    });
    container.registerIfAbsent<FitnessExportPort>([] { return std::make_shared<FitnessExportService>(); });
    container.registerIfAbsent<EnsureFitnessSettings>(
        [c, repository] { return std::make_shared<EnsureFitnessSettings>(repository(), c->get<ClockService>()); });
    container.registerIfAbsent<SaveFitnessSettings>(
        [repository] { return std::make_shared<SaveFitnessSettings>(repository()); });
    container.registerIfAbsent<GetActivities>([repository] { return std::make_shared<GetActivities>(repository()); });
    container.registerIfAbsent<SaveActivity>([repository] { return std::make_shared<SaveActivity>(repository()); });
    container.registerIfAbsent<DeleteActivity>([repository] { return std::make_shared<DeleteActivity>(repository()); });
    factoryIfAbsent<FitnessActivityBloc>(container, [c] {
        return std::make_shared<FitnessActivityBloc>(
            FitnessActivityBloc::Dependencies{c->get<GetActivities>(), c->get<SaveActivity>(), c->get<DeleteActivity>(),
                                              c->get<UuidService>(), c->get<ClockService>()});
    });
    container.registerIfAbsent<GetExercises>([repository] { return std::make_shared<GetExercises>(repository()); });
    container.registerIfAbsent<SaveExercise>([repository] { return std::make_shared<SaveExercise>(repository()); });
    container.registerIfAbsent<DeleteExercise>(
        [c, repository] { return std::make_shared<DeleteExercise>(repository(), c->get<ClockService>()); });
    container.registerIfAbsent<GetWorkoutSessions>(
        [repository] { return std::make_shared<GetWorkoutSessions>(repository()); });
    container.registerIfAbsent<SaveWorkoutSession>(
        [repository] { return std::make_shared<SaveWorkoutSession>(repository()); });
    container.registerIfAbsent<DeleteWorkoutSession>(
        [repository] { return std::make_shared<DeleteWorkoutSession>(repository()); });
    container.registerIfAbsent<DefaultExerciseCatalog>([] { return std::make_shared<DefaultExerciseCatalog>(); });
    // The catalog, the id source and the clock all come from the container, so a test can fix each
    // of them.
    container.registerIfAbsent<EnsureDefaultExercises>([c, repository] {
        return std::make_shared<EnsureDefaultExercises>(repository(), c->get<DefaultExerciseCatalog>(),
                                                        c->get<UuidService>(), c->get<ClockService>());
    });
    container.registerIfAbsent<WorkoutHistoryAnalyzer>([] { return std::make_shared<WorkoutHistoryAnalyzer>(); });
    container.registerIfAbsent<WorkoutMetricsCalculator>([] { return std::make_shared<WorkoutMetricsCalculator>(); });
    container.registerIfAbsent<FitnessWorkoutRecoveryService>(
        [] { return std::make_shared<FitnessWorkoutRecoveryService>(std::chrono::hours(6)); });
    container.registerIfAbsent<GetRoutines>([repository] { return std::make_shared<GetRoutines>(repository()); });
    container.registerIfAbsent<SaveRoutine>([repository] { return std::make_shared<SaveRoutine>(repository()); });
    container.registerIfAbsent<DeleteRoutine>([repository] { return std::make_shared<DeleteRoutine>(repository()); });
    container.registerIfAbsent<RoutineScheduleResolver>([] { return std::make_shared<RoutineScheduleResolver>(); });
    container.registerIfAbsent<RoutineWorkoutBuilder>([] { return std::make_shared<RoutineWorkoutBuilder>(); });
    factoryIfAbsent<FitnessRoutineCalendarBloc>(container, [c, repository] {
        return std::make_shared<FitnessRoutineCalendarBloc>(
            FitnessRoutineCalendarBloc::Dependencies{.getRoutines = c->get<GetRoutines>(),
                                                     .getActivities = c->get<GetActivities>(),
                                                     .getWorkoutSessions = c->get<GetWorkoutSessions>(),
                                                     .resolver = c->get<RoutineScheduleResolver>(),
                                                     .watchChanges = [repository](std::function<void()> onChange) {
                                                         // The repository is looked up when the calendar
                                                         // starts watching, not when it is built, and what
                                                         // `watchCalendarChanges` returns goes straight back
                                                         // to the calendar.
                                                         return repository()->watchCalendarChanges(std::move(onChange));
                                                     }});
    });
    // The account coordinator, the tracking coordinator, the walking coordinator and the settings
    // machine all fetch this port through the container. Registering another one beforehand
    // changes the step source for all four.
    container.registerIfAbsent<StepCounterPort>([] { return StepCounterPlatformFactory::create(); });
    container.registerIfAbsent<StepCounterAccountCoordinator>(
        [c] { return std::make_shared<StepCounterAccountCoordinator>(c->get<StepCounterPort>()); });
    container.registerIfAbsent<StepDailyAccumulator>([] { return std::make_shared<StepDailyAccumulator>(); });
    container.registerIfAbsent<StepTrendCalculator>([] { return std::make_shared<StepTrendCalculator>(); });
    container.registerIfAbsent<StepTrackingCoordinator>([c, repository] {
        // Looked up once, when the coordinator is built, and shared by both callbacks below. A
        // null pointer selects their fallbacks, `unsupported` and `false`, so the coordinator
        // needs no special case for a platform without permissions.
        const auto permissions = c->isRegistered<PermissionService>() ? c->get<PermissionService>() : nullptr;
        return std::make_shared<StepTrackingCoordinator>(StepTrackingCoordinator::Dependencies{
            .port = c->get<StepCounterPort>(),
            .repository = repository(),
            .clock = c->get<ClockService>(),
            .permission = [permissions](bool request) -> QCoro::Task<AppPermissionStatus> {
                // A coroutine lambda reads its captures from the lambda object, not from its own
                // frame. The stored callback therefore has to outlive each call it has started, or
                // `permissions` would dangle after an await.
                if (!permissions)
                    co_return AppPermissionStatus::unsupported;
                // Only the chosen branch is evaluated: `request` true asks for activity
                // recognition, false merely checks its present state. Both give a result whose
                // `status` is returned.
                const auto result = request ? co_await permissions->request(AppPermission::activityRecognition)
                                            : co_await permissions->check(AppPermission::activityRecognition);
                co_return result.status;
            },
            .openPermissionSettings = [permissions]() -> QCoro::Task<bool> {
                if (!permissions)
                    co_return false;
                co_return co_await permissions->openAppSettings();
            }});
    });
    factoryIfAbsent<FitnessStepsBloc>(container, [c] {
        return std::make_shared<FitnessStepsBloc>(FitnessStepsBloc::Dependencies{
            c->get<StepTrackingCoordinator>(), c->get<EnsureFitnessSettings>(), c->get<SaveFitnessSettings>(),
            c->get<StepTrendCalculator>(), c->get<ClockService>()});
    });
    // The look-up lambda is converted to a `std::function` that lives until this call ends.
    // `registerWalking` takes it by reference, so its factories must copy it, and they do.
    registerWalking(container, repository);
    container.registerIfAbsent<ExportFitnessData>([c, repository] {
        // The results of these two look-ups are dropped. They make the container resolve the
        // repository and the export port before the use case is built; its constructor takes
        // neither.
        repository();
        c->get<FitnessExportPort>();
        return std::make_shared<ExportFitnessData>();
    });
    container.registerIfAbsent<FitnessHistoryBuilder>([] { return std::make_shared<FitnessHistoryBuilder>(); });
    container.registerIfAbsent<GetFitnessHistory>(
        [c, repository] { return std::make_shared<GetFitnessHistory>(repository(), c->get<ClockService>()); });
    container.registerIfAbsent<FitnessAnalyticsCalculator>(
        [] { return std::make_shared<FitnessAnalyticsCalculator>(); });
    container.registerIfAbsent<GetFitnessAnalytics>(
        [c, repository] { return std::make_shared<GetFitnessAnalytics>(repository(), c->get<ClockService>()); });
    factoryIfAbsent<FitnessHistoryBloc>(
        container, [c] { return std::make_shared<FitnessHistoryBloc>(c->get<GetFitnessHistory>()); });
    container.registerIfAbsent<FitnessLifeDataPort>([c] {
        // Each source is a function, so the other features are looked up when the adapter asks for
        // them. They may be registered later than fitness or not at all, in which case the source
        // gives null.
        return std::make_shared<VevuviFitnessLifeDataAdapter>(VevuviFitnessLifeDataAdapter::Sources{
            .energy = [c] { return c->isRegistered<EnergyRepository>() ? c->get<EnergyRepository>() : nullptr; },
            .weight = [c] { return c->isRegistered<WeightRepository>() ? c->get<WeightRepository>() : nullptr; },
            .cycles = [c] { return c->isRegistered<CycleRepository>() ? c->get<CycleRepository>() : nullptr; }});
    });
    container.registerIfAbsent<FitnessLifeAnalyticsCalculator>(
        [] { return std::make_shared<FitnessLifeAnalyticsCalculator>(); });
    factoryIfAbsent<FitnessAnalyticsBloc>(container, [c] {
        // The life section needs the other features' days; without their port the report shows alone.
        std::shared_ptr<GetFitnessLifeAnalytics> life;
        // The life use case has no registration of its own; it is built here for each analytics
        // machine, and a null pointer stands for a report without that section.
        if (c->isRegistered<FitnessLifeDataPort>())
            life = std::make_shared<GetFitnessLifeAnalytics>(c->get<FitnessLifeDataPort>());
        return std::make_shared<FitnessAnalyticsBloc>(c->get<GetFitnessAnalytics>(), life);
    });
    registerFitnessLoggerMachines(container);
}

// The walk recorder, its account binding and coordinator, the live walk and the walk history.
void registerWalking(ServiceLocator &container, const std::function<std::shared_ptr<FitnessRepository>()> &repository)
{
    // As in the other registration functions, the factories copy the pointer and the repository
    // look-up, because they run after this call has returned.
    ServiceLocator *c = &container;
    container.registerIfAbsent<WalkingTrackingPort>([] { return WalkingTrackingPlatformFactory::create(); });
    // Built on the same port as the session coordinator below. `activateTrackers` resolves it on
    // each account change to bind the recorder to the new user.
    container.registerIfAbsent<WalkingTrackingAccountCoordinator>(
        [c] { return std::make_shared<WalkingTrackingAccountCoordinator>(c->get<WalkingTrackingPort>()); });
    container.registerIfAbsent<WalkingSessionCoordinator>([c, repository] {
        // One look-up serves both permission callbacks. Null makes the location request answer
        // `unsupported` and opening the settings answer `false`.
        const auto permissions = c->isRegistered<PermissionService>() ? c->get<PermissionService>() : nullptr;
        // Resolved now and held by `newId`, so making an id for a walk does not go through the
        // container again.
        const auto ids = c->get<UuidService>();
        return std::make_shared<WalkingSessionCoordinator>(WalkingSessionCoordinator::Dependencies{
            .port = c->get<WalkingTrackingPort>(),
            .steps = c->get<StepCounterPort>(),
            .repository = repository(),
            .clock = c->get<ClockService>(),
            .requestLocation = [permissions]() -> QCoro::Task<AppPermissionStatus> {
                if (!permissions)
                    co_return AppPermissionStatus::unsupported;
                // The parentheses matter: without them `.status` would be applied to the task
                // instead of the awaited result. There is no check-only form here, unlike the step
                // callback; each call requests the permission.
                co_return (co_await permissions->request(AppPermission::locationWhenInUse)).status;
            },
            .openPermissionSettings = [permissions]() -> QCoro::Task<bool> {
                if (!permissions)
                    co_return false;
                co_return co_await permissions->openAppSettings();
            },
            .newId = [ids] { return ids->generateSortable(); }});
    });
    // The live walk machine takes nothing but the coordinator, so port, repository, clock and
    // permissions reach it through that object.
    factoryIfAbsent<FitnessWalkingBloc>(
        container, [c] { return std::make_shared<FitnessWalkingBloc>(c->get<WalkingSessionCoordinator>()); });
    container.registerIfAbsent<GetWalkingSessions>(
        [repository] { return std::make_shared<GetWalkingSessions>(repository()); });
    container.registerIfAbsent<DeleteWalkingSession>(
        [repository] { return std::make_shared<DeleteWalkingSession>(repository()); });
    factoryIfAbsent<FitnessWalkingHistoryBloc>(container, [c] {
        return std::make_shared<FitnessWalkingHistoryBloc>(c->get<DeleteWalkingSession>(),
                                                           c->get<GetWalkingSessions>());
    });
}
} // namespace

void registerFitnessFeature(ServiceLocator &container)
{
    // This guard protects the hooks. The service registrations below already skip what exists, but
    // `add` is called without such a test, so a second pass would hand over the same hooks again.
    if (container.isRegistered<FitnessFeatureRegistered>())
        return;
    // The marker goes in before the rest, so a call made again while registration is running
    // returns at once.
    container.registerSingleton(std::make_shared<FitnessFeatureRegistered>());
    // The step counter follows the account's shell and its returns; both trackers follow the
    // active account.
    ServiceLocator *c = &container;
    // Shared by `activate` and `deactivate`: the first passes the user's id, the second an empty
    // optional, which unbinds both trackers.
    const auto both = [c](std::optional<QString> userId) { return activateTrackers(c, std::move(userId)); };
    // The hooks are added before the coordinators they use are registered. That works because they
    // resolve them on the event, not now. An account change moves both trackers, a shell start or
    // return moves the step counter and plans reminders, and a new day plans reminders only.
    AccountHooks::of(container)->add({
        .featureId = u"fitness"_s,
        .activate = [both](QString userId) { return both(userId); },
        .deactivate = [both] { return both(std::nullopt); },
        .shellStarted = [c](std::optional<QString> userId) { return followShell(c, userId, userId); },
        .resumed = [c](QString userId) { return followShell(c, userId, userId); },
        .dayChanged = [c](QString userId) { return planRoutineReminders(c, std::move(userId)); },
    });
    registerFitnessServices(container);
}

} // namespace vevuvi
