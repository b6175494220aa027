/*
 * Registers what the dashboard is made of: its data sources, repository, use cases and state
 * machine. The registrations hold recipes, and nothing is built until someone asks for it. Asking
 * for the machine then pulls the rest in, down to the database and the other features'
 * repositories. Use cases and sources are shared single instances; the machine and its change
 * applier are made anew for each request.
 */
#include "features/dashboard/dashboard_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/dashboard/data/datasources/dashboard_local_data_source.h"
#include "features/dashboard/data/repositories/dashboard_repository_impl.h"
#include "features/dashboard/domain/usecases/dashboard_use_cases.h"
#include "features/dashboard/domain/usecases/get_dashboard_goals.h"
#include "features/dashboard/presentation/dashboard_bloc.h"
#include "features/dashboard/presentation/watch_dashboard_changes.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

// The sync handler is added before the early return, so it is there even when the container
// already had a `DashboardBloc`.
void registerDashboardFeature(ServiceLocator &container)
{
    // Started by the today page for its user.
    ScopedMachines::of(container)->add<DashboardBloc>({
        .synced = [](DashboardBloc &bloc, const QString &userId) { bloc.add(DashboardDependenciesChanged{userId}); },
    });
    // The machine is registered last and stands for the whole set. If it is already there, from an
    // earlier call or put in by the caller, none of the registrations below are made.
    if (container.isRegistered<DashboardBloc>())
        return;
    // Captured as a plain pointer by the recipes, which the container itself holds; it must
    // therefore stay at the same address.
    ServiceLocator *c = &container;
    c->registerLazySingleton<DashboardLocalDataSource>(
        [c] { return std::make_shared<VorrelDashboardLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<DashboardRemoteDataSource>(
        [] { return std::make_shared<DisabledDashboardRemoteDataSource>(); });
    // The task, habit, energy and focus repositories come from other features. They need to be
    // registered by the first request for this one, not by the time of this call.
    c->registerLazySingleton<DashboardRepository>([c] {
        return std::make_shared<DashboardRepositoryImpl>(c->get<DashboardLocalDataSource>(), c->get<TaskRepository>(),
                                                         c->get<HabitRepository>(), c->get<EnergyRepository>(),
                                                         c->get<FocusRepository>(), c->get<ClockService>());
    });
    c->registerLazySingleton<GetDashboardGoals>([c] {
        return std::make_shared<GetDashboardGoals>(c->get<GoalRepository>(), c->get<CalculateGoalProgress>(),
                                                   c->get<GetGoalConnections>(), c->get<TaskRepository>(),
                                                   c->get<HabitRepository>(), c->get<ClockService>());
    });
    // Gets the same `GetDashboardGoals` instance as `RefreshDashboard` and
    // `ApplyDashboardChanges`, since that one is a singleton.
    c->registerLazySingleton<GetDailyDashboard>([c] {
        return std::make_shared<GetDailyDashboard>(c->get<DashboardRepository>(), c->get<GetDashboardGoals>());
    });
    c->registerLazySingleton<GetTodayProgress>(
        [c] { return std::make_shared<GetTodayProgress>(c->get<DashboardRepository>()); });
    c->registerLazySingleton<RefreshDashboard>(
        [c] { return std::make_shared<RefreshDashboard>(c->get<DashboardRepository>(), c->get<GetDashboardGoals>()); });
    // One watcher on the database serves all machines made below.
    c->registerLazySingleton<WatchDashboardChanges>(
        [c] { return std::make_shared<WatchDashboardChanges>(c->get<AppDatabase>()); });
    // A factory, so each machine gets an applier of its own, although the repositories and goals
    // inside it are the shared ones.
    c->registerFactory<ApplyDashboardChanges>([c] {
        return std::make_shared<ApplyDashboardChanges>(c->get<DashboardRepository>(), c->get<GetDashboardGoals>(),
                                                       c->get<TaskRepository>(), c->get<HabitRepository>());
    });
    // Each request gives a new machine, not yet started. The first one builds the chain: the
    // machine asks for `GetDailyDashboard`, that for `DashboardRepository`, that for the local
    // source, and that for `AppDatabase`.
    c->registerFactory<DashboardBloc>([c] {
        // The timer source is the one optional dependency and is passed as null when it is not
        // registered; the others are requested without such a check.
        return std::make_shared<DashboardBloc>(DashboardBloc::Dependencies{
            .clock = c->get<ClockService>(),
            .getDashboard = c->get<GetDailyDashboard>(),
            .refresh = c->get<RefreshDashboard>(),
            .changes = c->get<WatchDashboardChanges>(),
            .timers = c->isRegistered<TimerSource>() ? c->get<TimerSource>() : nullptr,
            .apply = c->get<ApplyDashboardChanges>(),
        });
    });
}

} // namespace vevuvi
