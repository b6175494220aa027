/*
 * Registers the goals code with the service locator: the stores and repositories, the use cases
 * built on them, and the bloc and cubits that the screens drive. Registration stores lambdas that
 * build nothing yet; the first get() of a type runs its lambda, which asks the locator for its
 * dependencies and so builds them in turn. The use cases share one goal repository and one
 * revision repository, and with them the records those keep in memory. Tasks, habits, templates,
 * the database, the clock, ids and the event bus are not registered here, so they have to be in
 * the locator by the time something here is resolved.
 */
#include "features/goals/di/goals_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/goals/data/datasources/local/goal_editor_draft_local_data_source.h"
#include "features/goals/data/datasources/vorrel_goal_local_data_source.h"
#include "features/goals/data/repositories/goal_repository_impl.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/create_template_from_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/goals/domain/usecases/update_goal.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/goals/presentation/connections/goal_connections_cubit.h"
#include "features/goals/presentation/goal_reference_cubit.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/habit_tracker/domain/services/habit_goal_links.h"
#include "features/habit_tracker/domain/usecases/complete_habit.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/services/task_goal_links.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/templates/domain/repositories/template_repository.h"

#include <memory>

namespace vevuvi {
namespace {

// The stores and the repository.
void registerGoalData(ServiceLocator *c)
{
    // The lambda returns the concrete store while the registration names the interface, so callers
    // depend on the interface alone. Unlike the goal and revision sources below, this store also
    // takes the clock.
    c->registerLazySingleton<GoalEditorDraftLocalDataSource>([c] {
        return std::make_shared<VorrelGoalEditorDraftLocalDataSource>(c->get<AppDatabase>(), c->get<ClockService>());
    });
    // Built from the same locator entry for the database as the revision source below. The
    // revision repository can write a revision together with a goal in one store call, both or
    // neither, and reports false when its source cannot do so.
    c->registerLazySingleton<GoalLocalDataSource>(
        [c] { return std::make_shared<VorrelGoalLocalDataSource>(c->get<AppDatabase>()); });
    // The goal repository's constructor takes a remote source, so one is bound even though this
    // implementation needs nothing from the locator. Another remote source would be bound here,
    // with no change to the repository's registration.
    c->registerLazySingleton<GoalRemoteDataSource>([] { return std::make_shared<DisabledGoalRemoteDataSource>(); });
    c->registerLazySingleton<GoalRevisionLocalDataSource>(
        [c] { return std::make_shared<VorrelGoalRevisionLocalDataSource>(c->get<AppDatabase>()); });
    // The goal repository below receives this very object through the interface. It also keeps a
    // pointer to the concrete class when the object is one, and through that it can hand over
    // records already stored instead of having snapshots encoded again. Binding another
    // implementation here leaves that pointer unset.
    c->registerLazySingleton<GoalRevisionRepository>(
        [c] { return std::make_shared<GoalRevisionRepositoryImpl>(c->get<GoalRevisionLocalDataSource>()); });
    // One shared instance matters here: it keeps the goals of its last read and the records it
    // wrote, so that later reads and updates decode less. A second instance would start with empty
    // copies of both and fill them separately.
    c->registerLazySingleton<GoalRepository>([c] {
        return std::make_shared<GoalRepositoryImpl>(c->get<GoalLocalDataSource>(), c->get<GoalRemoteDataSource>(),
                                                    c->get<GoalRevisionRepository>(), c->get<UuidService>(),
                                                    c->get<ClockService>());
    });
}

// Creating, changing and deleting goals and their milestones.
void registerGoalEditing(ServiceLocator *c)
{
    c->registerLazySingleton<CreateGoal>([c] {
        return std::make_shared<CreateGoal>(c->get<GoalRepository>(), c->get<UuidService>(), c->get<ClockService>());
    });
    // Updating also receives the task and habit repositories, as deleting does below, while
    // creating needs goals, ids and the clock. Resolving it therefore requires the task and habit
    // features to be registered too.
    c->registerLazySingleton<UpdateGoal>([c] {
        return std::make_shared<UpdateGoal>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                            c->get<HabitRepository>(), c->get<UuidService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<DeleteGoal>([c] {
        return std::make_shared<DeleteGoal>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                            c->get<HabitRepository>(), c->get<ClockService>());
    });
    c->registerLazySingleton<CreateMilestone>([c] {
        return std::make_shared<CreateMilestone>(c->get<GoalRepository>(), c->get<UuidService>(),
                                                 c->get<ClockService>());
    });
    c->registerLazySingleton<UpdateMilestone>(
        [c] { return std::make_shared<UpdateMilestone>(c->get<GoalRepository>(), c->get<ClockService>()); });
    c->registerLazySingleton<ToggleMilestoneCompletion>([c] {
        return std::make_shared<ToggleMilestoneCompletion>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                           c->get<ClockService>());
    });
    c->registerLazySingleton<DeleteMilestone>([c] {
        return std::make_shared<DeleteMilestone>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                 c->get<HabitRepository>(), c->get<ClockService>());
    });
}

// Linking tasks and habits to goals and milestones.
void registerGoalLinks(ServiceLocator *c)
{
    c->registerLazySingleton<LinkTaskToGoal>([c] {
        return std::make_shared<LinkTaskToGoal>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                c->get<ClockService>());
    });
    c->registerLazySingleton<UnlinkTaskFromGoal>([c] {
        return std::make_shared<UnlinkTaskFromGoal>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                    c->get<ClockService>());
    });
    c->registerLazySingleton<LinkHabitToGoal>([c] {
        return std::make_shared<LinkHabitToGoal>(c->get<GoalRepository>(), c->get<HabitRepository>(),
                                                 c->get<ClockService>());
    });
    // Takes no goal repository, unlike its task counterpart above: unlinking a habit is given just
    // the habit side and the clock.
    c->registerLazySingleton<UnlinkHabitFromGoal>(
        [c] { return std::make_shared<UnlinkHabitFromGoal>(c->get<HabitRepository>(), c->get<ClockService>()); });
    // Bundles the two use cases for the tasks feature, which can then take one type from the
    // locator. Resolving the bundle resolves both, and they are the same shared objects the
    // connections cubit gets. A temporary is built first because make_shared forwards
    // parenthesised arguments and cannot take designated initializers itself.
    c->registerLazySingleton<TaskGoalLinks>([c] {
        return std::make_shared<TaskGoalLinks>(
            TaskGoalLinks{.link = c->get<LinkTaskToGoal>(), .unlink = c->get<UnlinkTaskFromGoal>()});
    });
    // The habit counterpart of the bundle above, built the same way. The initializers have to
    // follow the order in which the struct declares its members, or the code does not compile.
    c->registerLazySingleton<HabitGoalLinks>([c] {
        return std::make_shared<HabitGoalLinks>(
            HabitGoalLinks{.link = c->get<LinkHabitToGoal>(), .unlink = c->get<UnlinkHabitFromGoal>()});
    });
    c->registerLazySingleton<LinkTaskToMilestone>([c] {
        return std::make_shared<LinkTaskToMilestone>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                     c->get<ClockService>());
    });
}

// Progress, planning, lifecycle, revisions, reports and the weekly review.
void registerGoalInsights(ServiceLocator *c)
{
    c->registerLazySingleton<CalculateGoalProgress>([c] {
        return std::make_shared<CalculateGoalProgress>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                       c->get<HabitRepository>(), c->get<ClockService>());
    });
    // Depends on CalculateGoalProgress, so both work with the one progress calculator that the
    // bloc and the weekly review also use.
    c->registerLazySingleton<BuildGoalAdvancedSummary>([c] {
        return std::make_shared<BuildGoalAdvancedSummary>(c->get<GoalRepository>(), c->get<CalculateGoalProgress>(),
                                                          c->get<ClockService>());
    });
    c->registerLazySingleton<UpdateGoalPlanningPreferences>([c] {
        return std::make_shared<UpdateGoalPlanningPreferences>(c->get<GoalRepository>(), c->get<UuidService>(),
                                                               c->get<ClockService>());
    });
    c->registerLazySingleton<ManageGoalLifecycle>([c] {
        return std::make_shared<ManageGoalLifecycle>(c->get<GoalRepository>(), c->get<UuidService>(),
                                                     c->get<ClockService>());
    });
    c->registerLazySingleton<DuplicateGoal>([c] {
        return std::make_shared<DuplicateGoal>(c->get<GoalRepository>(), c->get<UuidService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<RedistributeGoalTasks>([c] {
        return std::make_shared<RedistributeGoalTasks>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                       c->get<UuidService>(), c->get<ClockService>());
    });
    c->registerLazySingleton<GetGoalRevisions>(
        [c] { return std::make_shared<GetGoalRevisions>(c->get<GoalRevisionRepository>()); });
    // Needs both repositories of this feature, the revisions and the goals, and the task and habit
    // repositories as well.
    c->registerLazySingleton<RestoreGoalRevision>([c] {
        return std::make_shared<RestoreGoalRevision>(c->get<GoalRepository>(), c->get<GoalRevisionRepository>(),
                                                     c->get<TaskRepository>(), c->get<HabitRepository>(),
                                                     c->get<UuidService>(), c->get<ClockService>());
    });
    // GetGoalConnections is registered later, in registerGoalMachines. That works because this
    // lambda runs at resolution, when the five groups are in place; calling get() directly during
    // registration would make the order matter.
    c->registerLazySingleton<ExportGoalReport>([c] {
        return std::make_shared<ExportGoalReport>(c->get<GoalRepository>(), c->get<BuildGoalAdvancedSummary>(),
                                                  c->get<GetGoalConnections>(), c->get<ClockService>());
    });
    // Reaches into the templates feature for its repository, so that feature has to be registered
    // before this is first resolved.
    c->registerLazySingleton<CreateTemplateFromGoal>([c] {
        return std::make_shared<CreateTemplateFromGoal>(c->get<GoalRepository>(), c->get<TemplateRepository>(),
                                                        c->get<GetGoalConnections>(), c->get<UuidService>(),
                                                        c->get<ClockService>());
    });
    c->registerLazySingleton<RecordGoalProgress>([c] {
        return std::make_shared<RecordGoalProgress>(c->get<GoalRepository>(), c->get<UuidService>(),
                                                    c->get<ClockService>());
    });
    c->registerLazySingleton<BuildGoalWeeklyReviewSummary>([c] {
        return std::make_shared<BuildGoalWeeklyReviewSummary>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                              c->get<HabitRepository>(),
                                                              c->get<CalculateGoalProgress>(), c->get<ClockService>());
    });
    // Sits at the end of the longest chain here: it pulls in the review summary, which pulls in
    // the progress calculator, and also the task redistribution. Keep such chains free of cycles,
    // since a lambda that led back to its own type would ask for an object still being built.
    c->registerLazySingleton<SubmitGoalWeeklyReview>([c] {
        return std::make_shared<SubmitGoalWeeklyReview>(c->get<GoalRepository>(),
                                                        c->get<BuildGoalWeeklyReviewSummary>(), c->get<UuidService>(),
                                                        c->get<ClockService>(), c->get<RedistributeGoalTasks>());
    });
}

// The connections read and the screens' state machines.
void registerGoalMachines(ServiceLocator *c)
{
    c->registerLazySingleton<GetGoalConnections>([c] {
        return std::make_shared<GetGoalConnections>(c->get<GoalRepository>(), c->get<TaskRepository>(),
                                                    c->get<HabitRepository>(), c->get<ClockService>());
    });
    // A factory, so each resolution makes a new cubit with its own state, while the use cases and
    // repositories inside it are shared. CompleteTask and CompleteHabit come from the tasks and
    // habits features. A member left out of the initializer compiles and keeps its default value,
    // so a new dependency has to be added here by hand.
    c->registerFactory<GoalConnectionsCubit>([c] {
        return std::make_shared<GoalConnectionsCubit>(GoalConnectionsCubit::Dependencies{
            .getConnections = c->get<GetGoalConnections>(),
            .linkTask = c->get<LinkTaskToGoal>(),
            .unlinkTask = c->get<UnlinkTaskFromGoal>(),
            .linkHabit = c->get<LinkHabitToGoal>(),
            .unlinkHabit = c->get<UnlinkHabitFromGoal>(),
            .completeTask = c->get<CompleteTask>(),
            .completeHabit = c->get<CompleteHabit>(),
            .habits = c->get<HabitRepository>(),
            .clock = c->get<ClockService>(),
            .eventBus = c->get<EventBus>(),
        });
    });
    // Needs the goal repository alone. The new cubit is not started here; the start hook in
    // registerGoalsFeature does that.
    c->registerFactory<GoalReferenceCubit>(
        [c] { return std::make_shared<GoalReferenceCubit>(c->get<GoalRepository>()); });
    // Building the first bloc resolves most of this feature, and through it the task, habit and
    // template repositories, so a missing registration elsewhere tends to show up here. Later
    // blocs reuse those singletons and differ only in their own state. As with the cubit above,
    // the names must keep the declaration order of Dependencies.
    c->registerFactory<GoalBloc>([c] {
        return std::make_shared<GoalBloc>(GoalBloc::Dependencies{
            .repository = c->get<GoalRepository>(),
            .eventBus = c->get<EventBus>(),
            .createGoal = c->get<CreateGoal>(),
            .updateGoal = c->get<UpdateGoal>(),
            .deleteGoal = c->get<DeleteGoal>(),
            .createMilestone = c->get<CreateMilestone>(),
            .toggleMilestoneCompletion = c->get<ToggleMilestoneCompletion>(),
            .recordGoalProgress = c->get<RecordGoalProgress>(),
            .buildWeeklyReviewSummary = c->get<BuildGoalWeeklyReviewSummary>(),
            .submitWeeklyReview = c->get<SubmitGoalWeeklyReview>(),
            .buildAdvancedSummary = c->get<BuildGoalAdvancedSummary>(),
            .calculateGoalProgress = c->get<CalculateGoalProgress>(),
            .updatePlanningPreferences = c->get<UpdateGoalPlanningPreferences>(),
            .manageGoalLifecycle = c->get<ManageGoalLifecycle>(),
            .duplicateGoal = c->get<DuplicateGoal>(),
            .redistributeGoalTasks = c->get<RedistributeGoalTasks>(),
            .createTemplateFromGoal = c->get<CreateTemplateFromGoal>(),
            .getGoalRevisions = c->get<GetGoalRevisions>(),
            .restoreGoalRevision = c->get<RestoreGoalRevision>(),
            .exportGoalReport = c->get<ExportGoalReport>(),
        });
    });
}

} // namespace

// The entry point for this feature: it hooks the bloc and the reference cubit into the scoped
// machines, then fills the locator unless that has been done.
void registerGoalsFeature(ServiceLocator &container)
{
    // After a sync pass the bloc gets GoalStarted again; the hook ignores its string argument.
    // Both add() calls come before the check below, so they run even when the goal services are
    // registered already.
    ScopedMachines::of(container)->add<GoalBloc>({
        .synced = [](GoalBloc &bloc, const QString &) { bloc.add(GoalStarted{}); },
    });
    // The goal names of other screens; a sync pass or a return to the foreground picks up a
    // watch that a failed read ended.
    ScopedMachines::of(container)->add<GoalReferenceCubit>({
        .start = [](GoalReferenceCubit &cubit, const AccountScope &) { cubit.start(); },
        .synced = [](GoalReferenceCubit &cubit, const QString &) { cubit.restartIfStopped(); },
        .resumed = [](GoalReferenceCubit &cubit) { cubit.restartIfStopped(); },
    });
    // GoalBloc is the last type registered below, so finding it after an earlier call means the
    // whole set is there. It also means that a locator given its own GoalBloc beforehand gets none
    // of the other goal services from this function.
    if (container.isRegistered<GoalBloc>())
        return;
    // The lambdas copy this pointer and use it whenever a type is resolved, long after this
    // function has returned. The locator must therefore stay at the same address and outlive every
    // such use.
    ServiceLocator *c = &container;
    // The order of these five calls is free as far as dependencies go, because nothing is resolved
    // until later. Only the bloc's place at the very end matters, for the check above.
    registerGoalData(c);
    registerGoalEditing(c);
    registerGoalLinks(c);
    registerGoalInsights(c);
    registerGoalMachines(c);
}

} // namespace vevuvi
