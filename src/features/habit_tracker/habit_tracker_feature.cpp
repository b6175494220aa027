/*
 * Wires the habit tracker into the service container: singletons for the data sources, the
 * repository, the coordinators, the calculators and the use cases, and a factory that puts a
 * HabitBloc together from them. A singleton is registered only where its interface is still free,
 * so an implementation put in earlier wins. The lambdas look up what they need when they run, so
 * the order of registration among the services does not matter, but each dependency has to be
 * present by the time it is first asked for. Hooks for the account, the day change and the home
 * widget reach the same services.
 */
#include "features/habit_tracker/habit_tracker_feature.h"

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
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/habit_tracker/data/datasources/habit_remote_data_source.h"
#include "features/habit_tracker/data/datasources/vorrel_habit_local_data_source.h"
#include "features/habit_tracker/data/repositories/habit_repository_impl.h"
#include "features/habit_tracker/domain/habit_alarm_coordinator.h"
#include "features/habit_tracker/domain/services/habit_goal_links.h"
#include "features/habit_tracker/domain/services/habit_insight_services.h"
#include "features/habit_tracker/domain/services/habit_reminder_coordinator.h"
#include "features/habit_tracker/domain/services/habit_widget_action_performer.h"
#include "features/habit_tracker/domain/services/streak_calculator.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/habit_tracker/domain/usecases/create_habit.h"
#include "features/habit_tracker/domain/usecases/delete_habit.h"
#include "features/habit_tracker/domain/usecases/get_habits.h"
#include "features/habit_tracker/domain/usecases/update_habit.h"
#include "features/habit_tracker/domain/usecases/use_minimum_habit_version.h"
#include "features/habit_tracker/presentation/bloc/habit_bloc.h"
#include "features/home_widgets/home_widgets_feature.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/settings/domain/repositories/settings_repository.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// A lazy singleton unless the interface is registered already.
template <typename T, typename F>
void registerUnlessPresent(ServiceLocator &c, F factory)
{
    // When the interface is taken, the factory is dropped unused and the earlier registration
    // stays.
    if (!c.isRegistered<T>())
        c.registerLazySingleton<T>(std::move(factory));
}

// One habit's reminders, then its alarms, planned again; the arguments live in the frame.
QCoro::Task<void> reconcileHabitSchedules(std::shared_ptr<HabitReminderCoordinator> reminders,
                                          std::shared_ptr<HabitAlarmCoordinator> alarms, QString habitId)
{
    // The id is copied here because the alarms still need it; the second call is its last use and
    // may take it. An exception from the reminders ends the coroutine before the alarms are
    // reached.
    QCoro::Task<void> planning = reminders->reconcileHabit(habitId);
    co_await planning;
    QCoro::Task<void> arming = alarms->reconcileHabit(std::move(habitId));
    co_await arming;
}

} // namespace

void registerHabitTrackerFeature(ServiceLocator &container)
{
    // So do the habits.
    ScopedMachines::of(container)->add<HabitBloc>({
        .start =
            [](HabitBloc &bloc, const AccountScope &scope) {
                // A year of records loads after the window's first frame.
                if (scope.hasActiveAccount())
                    FirstFrameGate::shared().whenOpen(&bloc, [machine = &bloc] {
                        // The gate may open well after it was asked, so the bloc is checked again
                        // at that moment and gets no event once closed.
                        if (!machine->isClosed())
                            machine->add(HabitStarted{});
                    });
            },
        .synced = [](HabitBloc &bloc, const QString &) { bloc.add(HabitExternalRefreshRequested{}); },
        .resumed = [](HabitBloc &bloc) { bloc.add(HabitExternalRefreshRequested{}); },
    });
    // HabitBloc is the last thing registered below, so its presence is taken as the sign that an
    // earlier call ran to the end.
    if (container.isRegistered<HabitBloc>())
        return;
    // The factories keep this pointer and use it after this function has returned, so the
    // container must stay at its address for as long as they can run.
    ServiceLocator *c = &container;

    // The database is looked up inside the factory, on first use of the data source, and need not
    // be registered at this point.
    registerUnlessPresent<HabitLocalDataSource>(
        *c, [c] { return std::make_shared<VorrelHabitLocalDataSource>(c->get<AppDatabase>()); });
    // A remote source registered earlier takes this place; otherwise the disabled one serves the
    // repository.
    registerUnlessPresent<HabitRemoteDataSource>(*c, [] { return std::make_shared<DisabledHabitRemoteDataSource>(); });
    // The coordinators, the use cases and the bloc are all given this one instance, so they work
    // on the same store.
    registerUnlessPresent<HabitRepository>(*c, [c] {
        return std::make_shared<HabitRepositoryImpl>(c->get<HabitLocalDataSource>(), c->get<HabitRemoteDataSource>(),
                                                     c->get<EventDispatcher>(), c->get<ClockService>());
    });
    registerUnlessPresent<HabitReminderCoordinator>(*c, [c] {
        // Without the settings feature reminders follow the default preferences.
        std::shared_ptr<SettingsRepository> settings = c->isRegistered<SettingsRepository>()
                                                           ? c->get<SettingsRepository>()
                                                           : std::make_shared<InMemorySettingsRepository>();
        // The choice of settings is made once, when the coordinator is built. The fallback object
        // is not registered, so no other service sees it.
        return std::make_shared<HabitReminderCoordinator>(c->get<HabitRepository>(), std::move(settings),
                                                          c->get<NotificationScheduler>(), c->get<ClockService>());
    });
    // So is every habit reminder, and again at each new day.
    AccountHooks::of(*c)->add({
        .featureId = u"habit_tracker"_s,
        .dayChanged = [c](QString) { return c->get<HabitReminderCoordinator>()->reconcileAll(); },
        .reconcileReminders = [c] { return c->get<HabitReminderCoordinator>()->reconcileAll(); },
    });
    registerUnlessPresent<HabitAlarmCoordinator>(*c, [c] {
        // Without the alarms feature or the token manager drafts keep their defaults.
        std::shared_ptr<AlarmPlatformBridge> bridge =
            c->isRegistered<AlarmPlatformBridge>() ? c->get<AlarmPlatformBridge>() : nullptr;
        // Both optional parts may be null and are handed on as such. A bridge or token manager
        // registered after the coordinator was built is not picked up.
        std::shared_ptr<TokenManager> tokens = c->isRegistered<TokenManager>() ? c->get<TokenManager>() : nullptr;
        // The repository is fetched without asking first: unlike the other two it is required.
        return std::make_shared<HabitAlarmCoordinator>(std::move(bridge), std::move(tokens), c->get<HabitRepository>());
    });

    // Shares the clock service with the use cases, so the streak's today and the date of a new
    // record come from one source.
    registerUnlessPresent<StreakCalculator>(*c,
                                            [c] { return std::make_shared<StreakCalculator>(c->get<ClockService>()); });
    registerUnlessPresent<HabitConsistencyCalculator>(*c,
                                                      [] { return std::make_shared<HabitConsistencyCalculator>(); });
    registerUnlessPresent<MinimumVersionRecommender>(*c, [] { return std::make_shared<MinimumVersionRecommender>(); });
    registerUnlessPresent<GetHabits>(*c, [c] { return std::make_shared<GetHabits>(c->get<HabitRepository>()); });
    registerUnlessPresent<CreateHabit>(*c, [c] {
        return std::make_shared<CreateHabit>(c->get<HabitRepository>(), c->get<UuidService>(), c->get<ClockService>());
    });
    // Takes no id service, as an edit keeps the habit's id.
    registerUnlessPresent<UpdateHabit>(
        *c, [c] { return std::make_shared<UpdateHabit>(c->get<HabitRepository>(), c->get<ClockService>()); });
    registerUnlessPresent<DeleteHabit>(*c, [c] { return std::make_shared<DeleteHabit>(c->get<HabitRepository>()); });
    // The bloc, the home widget action and UseMinimumHabitVersion record through this one
    // instance, so a replacement registered earlier changes all three.
    registerUnlessPresent<CompleteHabit>(*c, [c] {
        return std::make_shared<CompleteHabit>(c->get<HabitRepository>(), c->get<UuidService>(),
                                               c->get<ClockService>());
    });
    // The home widget's habit check; the performer is built on the first one.
    offerHomeWidgetActionPerformer(
        *c, {u"habits"_s, u"complete_habit"_s, [c]() -> std::shared_ptr<HomeWidgetActionPerformer> {
                 // Captured as shared pointers, the coordinators live at least as long as the
                 // performer holds the function made from them.
                 std::shared_ptr<HabitReminderCoordinator> reminders = c->get<HabitReminderCoordinator>();
                 std::shared_ptr<HabitAlarmCoordinator> alarms = c->get<HabitAlarmCoordinator>();
                 // Plans only the habit that was checked. The id goes by value, since the
                 // coroutine has to own it across its waits.
                 auto reconcile = [reminders, alarms](QString habitId) {
                     return reconcileHabitSchedules(reminders, alarms, std::move(habitId));
                 };
                 return std::make_shared<HabitWidgetActionPerformer>(c->get<HabitRepository>(), c->get<CompleteHabit>(),
                                                                     c->get<ClockService>(), std::move(reconcile));
             }});
    registerUnlessPresent<UseMinimumHabitVersion>(*c, [c] {
        return std::make_shared<UseMinimumHabitVersion>(c->get<HabitRepository>(), c->get<CompleteHabit>(),
                                                        c->get<ClockService>());
    });
    registerUnlessPresent<GetHabitHeatmap>(*c, [] { return std::make_shared<GetHabitHeatmap>(); });

    // A factory, not a singleton: each request builds a new bloc with its own state around the
    // shared services.
    c->registerFactory<HabitBloc>([c] {
        // A dependency added to the bloc has to be set here as well: a shared pointer left out
        // stays null and the compiler does not object.
        HabitBloc::Dependencies d;
        d.getHabits = c->get<GetHabits>();
        d.createHabit = c->get<CreateHabit>();
        d.updateHabit = c->get<UpdateHabit>();
        d.deleteHabit = c->get<DeleteHabit>();
        d.completeHabit = c->get<CompleteHabit>();
        d.useMinimumVersion = c->get<UseMinimumHabitVersion>();
        d.repository = c->get<HabitRepository>();
        d.streakCalculator = c->get<StreakCalculator>();
        // Not registered by this function, so it has to be in the container before a bloc is
        // requested. It bundles the two use cases that tie habits to goals.
        const std::shared_ptr<HabitGoalLinks> goalLinks = c->get<HabitGoalLinks>();
        d.linkHabitToGoal = goalLinks->link;
        d.unlinkHabitFromGoal = goalLinks->unlink;
        d.eventBus = c->get<EventBus>();
        d.reminders = c->get<HabitReminderCoordinator>();
        d.alarms = c->get<HabitAlarmCoordinator>();
        d.clock = c->get<ClockService>();
        return std::make_shared<HabitBloc>(std::move(d));
    });
}

} // namespace vevuvi
