/*
 * Fills the service locator with the factories the task feature needs, from data sources up to the
 * state machine, and ties the feature to account, day-change and home-widget events. The factories
 * fetch their collaborators from the same container when they run, not when they are registered,
 * so their order here does not have to follow their dependencies. Reminders and alarms are reached
 * along three paths that share the same coordinator registrations: the account hooks, the
 * home-widget actions and the task bloc. The bloc's own registration comes last and marks the
 * wiring as done.
 */
#include "features/tasks/tasks_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "core/notifications/notification_scheduler.h"
#include "core/security/token_manager.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "core/shell_contracts/scoped_machines.h"
#include "core/validators/task_validator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/tasks/data/datasources/task_remote_data_source.h"
#include "features/tasks/data/datasources/vorrel_task_local_data_source.h"
#include "features/tasks/data/repositories/task_activity_repository_impl.h"
#include "features/tasks/data/repositories/task_repository_impl.h"
#include "features/tasks/domain/services/defer_policy.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_decomposer.h"
#include "features/tasks/domain/services/task_goal_links.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/domain/services/task_scheduling_policy.h"
#include "features/tasks/domain/services/task_version_selector.h"
#include "features/tasks/domain/services/task_widget_action_performer.h"
#include "features/tasks/domain/usecases/change_task_version.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/decompose_task.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/delete_task_activity_report.h"
#include "features/tasks/domain/usecases/get_task_activity_reports.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/domain/usecases/get_today_tasks.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"
#include "features/tasks/domain/usecases/reschedule_task.h"
#include "features/tasks/domain/usecases/save_task_activity_report.h"
#include "features/tasks/domain/usecases/search_tasks.h"
#include "features/tasks/domain/usecases/update_task.h"
#include "features/tasks/presentation/bloc/task_bloc.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A lazy singleton unless the interface is registered already.
template <typename T, typename F>
void registerUnlessPresent(ServiceLocator &c, F factory)
{
    // An implementation registered earlier wins, which lets another part of the program or a test
    // put its own in place before this feature is wired.
    if (!c.isRegistered<T>())
        c.registerLazySingleton<T>(std::move(factory));
}

// One task's reminders, then its alarms, planned again from the stored task.
QCoro::Task<void> reconcileTaskSchedules(std::shared_ptr<TaskReminderCoordinator> reminders,
                                         std::shared_ptr<TaskAlarmCoordinator> alarms, QString taskId)
{
    // The coordinators and the id are taken by value, so the coroutine keeps them alive while it
    // is suspended. The alarms start only after the reminders have finished; an exception from the
    // reminders ends the coroutine before the alarms are planned.
    QCoro::Task<void> reminding = reminders->reconcileTask(taskId);
    co_await reminding;
    QCoro::Task<void> alarming = alarms->reconcileTask(std::move(taskId));
    co_await alarming;
}

} // namespace

// The container has to outlive what is registered here, because the factories and hooks hold a
// plain pointer to it.
void registerTasksFeature(ServiceLocator &container)
{
    // A complete, active account's task list starts loading; a sync pass or a return to the
    // foreground reloads it.
    ScopedMachines::of(container)->add<TaskBloc>({
        .start =
            [](TaskBloc &bloc, const AccountScope &scope) {
                // A year of records loads after the window's first frame.
                if (scope.hasActiveAccount())
                    FirstFrameGate::shared().whenOpen(&bloc, [machine = &bloc] {
                        // The gate may open well after this call, and a bloc closed in the
                        // meantime must not be given the event.
                        if (!machine->isClosed())
                            machine->add(TaskStarted{});
                    });
            },
        .synced = [](TaskBloc &bloc, const QString &) { bloc.add(TaskExternalRefreshRequested{}); },
        .resumed = [](TaskBloc &bloc) { bloc.add(TaskExternalRefreshRequested{}); },
    });
    // TaskBloc is the last type registered below, so finding it means the rest is in place. The
    // machine hooks above are added before this check and therefore also apply to a bloc that was
    // registered elsewhere.
    if (container.isRegistered<TaskBloc>())
        return;
    ServiceLocator *c = &container;

    // The local source works on the shared AppDatabase, the same one the activity repository uses.
    registerUnlessPresent<TaskLocalDataSource>(
        *c, [c] { return std::make_shared<VorrelTaskLocalDataSource>(c->get<AppDatabase>()); });
    registerUnlessPresent<TaskActivityRepository>(*c, [c] {
        return std::make_shared<TaskActivityRepositoryImpl>(c->get<AppDatabase>(), c->get<ClockService>());
    });
    // The repository is handed a remote source in every case; this one stands in unless another
    // was registered first.
    registerUnlessPresent<TaskRemoteDataSource>(*c, [] { return std::make_shared<DisabledTaskRemoteDataSource>(); });
    // The tasks have one repository registration, and the use cases, both coordinators and the
    // bloc all go through it. Replacing it before this call therefore changes the storage for all
    // of them.
    registerUnlessPresent<TaskRepository>(*c, [c] {
        return std::make_shared<TaskRepositoryImpl>(c->get<TaskLocalDataSource>(), c->get<TaskRemoteDataSource>(),
                                                    c->get<EventDispatcher>(), c->get<ClockService>());
    });
    registerUnlessPresent<TaskReminderCoordinator>(*c, [c] {
        // Without the settings feature reminders follow the default preferences.
        std::shared_ptr<SettingsRepository> settings = c->isRegistered<SettingsRepository>()
                                                           ? c->get<SettingsRepository>()
                                                           : std::make_shared<InMemorySettingsRepository>();
        // The settings check above runs when the coordinator is first built, not at registration,
        // so a settings feature wired after this one is still found. Once built, the coordinator
        // keeps the repository it was given.
        return std::make_shared<TaskReminderCoordinator>(c->get<TaskRepository>(), std::move(settings),
                                                         c->get<NotificationScheduler>(), c->get<ClockService>());
    });
    // Every task reminder is planned again from the active data scope through this hook (a
    // new scope, changed notification settings, a new day).
    AccountHooks::of(*c)->add({
        .featureId = u"tasks"_s,
        .dayChanged = [c](QString) { return c->get<TaskReminderCoordinator>()->reconcileAll(); },
        .reconcileReminders = [c] { return c->get<TaskReminderCoordinator>()->reconcileAll(); },
    });
    registerUnlessPresent<TaskAlarmCoordinator>(*c, [c] {
        // Tokens are optional, and without a TokenManager the coordinator receives a null pointer.
        // The platform bridge has no such fallback and is fetched unconditionally, so it has to be
        // registered by the time the coordinator is first requested.
        std::shared_ptr<TokenManager> tokens = c->isRegistered<TokenManager>() ? c->get<TokenManager>() : nullptr;
        return std::make_shared<TaskAlarmCoordinator>(c->get<AlarmPlatformBridge>(), std::move(tokens),
                                                      c->get<TaskRepository>());
    });

    // From here on most types go in without a presence check; the TaskBloc check at the top is
    // what keeps a second call from registering them again.
    c->registerLazySingleton<DeferPolicy>([] { return std::make_shared<DeferPolicy>(); });
    c->registerLazySingleton<TaskDecomposer>([c] { return std::make_shared<TaskDecomposer>(c->get<UuidService>()); });
    c->registerLazySingleton<TaskSchedulingPolicy>([] { return std::make_shared<TaskSchedulingPolicy>(); });
    c->registerLazySingleton<TaskVersionSelector>([] { return std::make_shared<TaskVersionSelector>(); });
    // The core services may bring their own validator.
    registerUnlessPresent<TaskValidator>(*c, [] { return std::make_shared<TaskValidator>(); });
    c->registerLazySingleton<GetTaskActivityReports>(
        [c] { return std::make_shared<GetTaskActivityReports>(c->get<TaskActivityRepository>()); });
    // Saving and deleting a report take the task repository as well as the activity repository,
    // while reading reports needs only the latter.
    c->registerLazySingleton<SaveTaskActivityReport>([c] {
        return std::make_shared<SaveTaskActivityReport>(c->get<TaskActivityRepository>(), c->get<TaskRepository>(),
                                                        c->get<UuidService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<DeleteTaskActivityReport>([c] {
        return std::make_shared<DeleteTaskActivityReport>(c->get<TaskActivityRepository>(), c->get<TaskRepository>(),
                                                          c->get<ClockService>());
    });
    // GoalRepository is not registered here. The goals side has to provide it before GetTasks is
    // first requested, and since the bloc requests GetTasks, before the first bloc too.
    c->registerLazySingleton<GetTasks>(
        [c] { return std::make_shared<GetTasks>(c->get<TaskRepository>(), c->get<GoalRepository>()); });
    c->registerLazySingleton<GetTodayTasks>([c] { return std::make_shared<GetTodayTasks>(c->get<TaskRepository>()); });
    c->registerLazySingleton<SearchTasks>([c] { return std::make_shared<SearchTasks>(c->get<TaskRepository>()); });
    c->registerLazySingleton<CreateTask>([c] {
        return std::make_shared<CreateTask>(c->get<TaskRepository>(), c->get<UuidService>(), c->get<ClockService>(),
                                            c->get<TaskValidator>());
    });
    // Uses the same validator registration as CreateTask, so a validator supplied from outside
    // governs both creating and updating.
    c->registerLazySingleton<UpdateTask>([c] {
        return std::make_shared<UpdateTask>(c->get<TaskRepository>(), c->get<ClockService>(), c->get<TaskValidator>());
    });
    c->registerLazySingleton<DeleteTask>([c] { return std::make_shared<DeleteTask>(c->get<TaskRepository>()); });
    c->registerLazySingleton<CompleteTask>(
        [c] { return std::make_shared<CompleteTask>(c->get<TaskRepository>(), c->get<ClockService>()); });
    c->registerLazySingleton<RescheduleTask>(
        [c] { return std::make_shared<RescheduleTask>(c->get<TaskRepository>(), c->get<ClockService>()); });
    c->registerLazySingleton<ReorderKanbanTask>(
        [c] { return std::make_shared<ReorderKanbanTask>(c->get<TaskRepository>()); });
    // Pulls in TaskDecomposer, which in turn needs UuidService, so that service must be available
    // even though it is not named here.
    c->registerLazySingleton<DecomposeTask>([c] {
        return std::make_shared<DecomposeTask>(c->get<TaskRepository>(), c->get<TaskDecomposer>(),
                                               c->get<ClockService>());
    });
    c->registerLazySingleton<ChangeTaskVersion>(
        [c] { return std::make_shared<ChangeTaskVersion>(c->get<TaskRepository>(), c->get<ClockService>()); });

    // The home widget's task actions; the performer is built on the first one.
    const auto widgetActions = [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
        // The callback below keeps shared ownership of both coordinators, so they live at least as
        // long as the performer that holds it.
        std::shared_ptr<TaskReminderCoordinator> reminders = c->get<TaskReminderCoordinator>();
        std::shared_ptr<TaskAlarmCoordinator> alarms = c->get<TaskAlarmCoordinator>();
        auto reconcile = [reminders, alarms](QString taskId) {
            return reconcileTaskSchedules(reminders, alarms, std::move(taskId));
        };
        // The bloc is given the coordinators themselves, whereas the performer gets only this
        // callback, which plans one task's reminders and alarms again by its id.
        return std::make_shared<TaskWidgetActionPerformer>(c->get<TaskRepository>(), c->get<CompleteTask>(),
                                                           c->get<UpdateTask>(), std::move(reconcile));
    };
    // Both actions are offered with the same builder. Each run of the builder makes a new
    // performer, but over the shared repository, use cases and coordinators.
    offerHomeWidgetActionPerformer(*c, {u"tasks"_s, u"complete_task"_s, widgetActions});
    offerHomeWidgetActionPerformer(*c, {u"tasks"_s, u"toggle_task"_s, widgetActions});

    // A factory, unlike the lazy singletons above: each request builds a new bloc, while the use
    // cases it receives are shared with the blocs built before it.
    c->registerFactory<TaskBloc>([c] {
        TaskBloc::Dependencies d;
        d.getTasks = c->get<GetTasks>();
        d.createTask = c->get<CreateTask>();
        d.updateTask = c->get<UpdateTask>();
        d.deleteTask = c->get<DeleteTask>();
        d.completeTask = c->get<CompleteTask>();
        d.rescheduleTask = c->get<RescheduleTask>();
        d.reorderKanbanTask = c->get<ReorderKanbanTask>();
        d.decomposeTask = c->get<DecomposeTask>();
        d.changeTaskVersion = c->get<ChangeTaskVersion>();
        d.getActivityReports = c->get<GetTaskActivityReports>();
        d.saveActivityReport = c->get<SaveTaskActivityReport>();
        d.deleteActivityReport = c->get<DeleteTaskActivityReport>();
        d.repository = c->get<TaskRepository>();
        // TaskGoalLinks is not registered in this function either and has to be there before the
        // first bloc is requested. The bloc gets its two members, not the object itself.
        const std::shared_ptr<TaskGoalLinks> goalLinks = c->get<TaskGoalLinks>();
        d.linkTaskToGoal = goalLinks->link;
        d.unlinkTaskFromGoal = goalLinks->unlink;
        d.eventBus = c->get<EventBus>();
        // The same coordinators that the account hooks and widget actions use, so a schedule
        // planned along one path is handled by the same object on the others.
        d.reminders = c->get<TaskReminderCoordinator>();
        d.alarms = c->get<TaskAlarmCoordinator>();
        d.clock = c->get<ClockService>();
        return std::make_shared<TaskBloc>(std::move(d));
    });
}

} // namespace vevuvi
