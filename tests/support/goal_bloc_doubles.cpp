/*
 * Wires a complete goal machine for tests out of real use cases, the real system clock and id
 * service, and stores that hold nothing. The goal repository comes from the caller and goes into
 * almost every use case, so what the machine reads and writes about goals can be observed there.
 * The helpers are built in dependency order and then shared, so use cases that need the same
 * summary or progress calculation get one instance.
 */
#include "support/goal_bloc_doubles.h"

#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/usecases/calculate_goal_progress.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/create_template_from_goal.h"
#include "features/goals/domain/usecases/delete_goal.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"
#include "features/goals/domain/usecases/milestone_use_cases.h"
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"
#include "features/goals/domain/usecases/update_goal.h"

namespace vevuvi::testing {

std::shared_ptr<GoalBloc> makeGoalBloc(std::shared_ptr<GoalRepository> goals, std::shared_ptr<EventBus> bus)
{
    // A caller that wants to publish events to the machine or listen to its events must pass a
    // bus, since the one made here is not handed back.
    if (!bus)
        bus = std::make_shared<EventBus>();
    // Time and ids are real here, so a test cannot expect fixed timestamps or fixed ids from what
    // the use cases create.
    auto clock = std::make_shared<SystemClockService>();
    auto uuid = std::make_shared<DefaultUuidService>();
    auto tasks = std::make_shared<NoTasks>();
    auto habits = std::make_shared<NoHabits>();
    auto revisions = std::make_shared<NoRevisions>();
    // Must come before the advanced and weekly summaries, which both take it as a constructor
    // argument.
    auto progress = std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock);
    auto advanced = std::make_shared<BuildGoalAdvancedSummary>(goals, progress, clock);
    auto connections = std::make_shared<GetGoalConnections>(goals, tasks, habits, clock);
    auto weekly = std::make_shared<BuildGoalWeeklyReviewSummary>(goals, tasks, habits, progress, clock);
    // Kept in a variable because it is used twice: as a dependency of its own and inside the
    // weekly review submission.
    auto redistribute = std::make_shared<RedistributeGoalTasks>(goals, tasks, uuid, clock);
    // Designated initializers must follow the order in which the fields of Dependencies are
    // declared, so a new dependency has to be inserted at its declared position and not simply
    // added at the end.
    return std::make_shared<GoalBloc>(GoalBloc::Dependencies{
        .repository = goals,
        .eventBus = bus,
        .createGoal = std::make_shared<CreateGoal>(goals, uuid, clock),
        .updateGoal = std::make_shared<UpdateGoal>(goals, tasks, habits, uuid, clock),
        .deleteGoal = std::make_shared<DeleteGoal>(goals, tasks, habits, clock),
        .createMilestone = std::make_shared<CreateMilestone>(goals, uuid, clock),
        .toggleMilestoneCompletion = std::make_shared<ToggleMilestoneCompletion>(goals, tasks, clock),
        .recordGoalProgress = std::make_shared<RecordGoalProgress>(goals, uuid, clock),
        .buildWeeklyReviewSummary = weekly,
        .submitWeeklyReview = std::make_shared<SubmitGoalWeeklyReview>(goals, weekly, uuid, clock, redistribute),
        .buildAdvancedSummary = advanced,
        .calculateGoalProgress = progress,
        .updatePlanningPreferences = std::make_shared<UpdateGoalPlanningPreferences>(goals, uuid, clock),
        .manageGoalLifecycle = std::make_shared<ManageGoalLifecycle>(goals, uuid, clock),
        .duplicateGoal = std::make_shared<DuplicateGoal>(goals, uuid, clock),
        .redistributeGoalTasks = redistribute,
        .createTemplateFromGoal =
            std::make_shared<CreateTemplateFromGoal>(goals, std::make_shared<NoTemplates>(), connections, uuid, clock),
        .getGoalRevisions = std::make_shared<GetGoalRevisions>(revisions),
        .restoreGoalRevision = std::make_shared<RestoreGoalRevision>(goals, revisions, tasks, habits, uuid, clock),
        .exportGoalReport = std::make_shared<ExportGoalReport>(goals, advanced, connections, clock),
    });
}

} // namespace vevuvi::testing
