#pragma once

#include "core/events/goal_connection_changed_event.h"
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
#include "features/goals/goal_use_case_fixture.h"
#include "features/goals/presentation/bloc/goal_bloc.h"
#include "features/templates/data/datasources/template_local_data_source.h"
#include "features/templates/data/repositories/template_repository_impl.h"
#include "support/event_pump.h"

#include <QList>

#include <stdexcept>

namespace vevuvi::testing {

// The store's revisions, failing every read once `fail` is set.
class FailingRevisions final : public GoalRevisionRepository {
public:
    explicit FailingRevisions(std::shared_ptr<GoalRevisionRepository> inner) : _inner(std::move(inner)) {}

    bool fail = false;

    void save(const GoalRevision &revision) override { _inner->save(revision); }
    QList<GoalRevision> getForGoal(const QString &goalId, int limit) override
    {
        if (fail)
            throw std::runtime_error("revisions unreadable");
        return _inner->getForGoal(goalId, limit);
    }
    std::optional<GoalRevision> getById(const QString &id) override { return _inner->getById(id); }
    void prune(const QString &goalId) override { _inner->prune(goalId); }
    void deleteForGoal(const QString &goalId) override { _inner->deleteForGoal(goalId); }

private:
    std::shared_ptr<GoalRevisionRepository> _inner;
};

// The real update, held until the gate completes once a gate is set.
class GatedUpdateGoal final : public UpdateGoal {
public:
    using UpdateGoal::UpdateGoal;

    std::optional<SharedFuture<>> gate;

    QCoro::Task<Goal> call(Goal goal) override
    {
        const std::optional<SharedFuture<>> held = std::exchange(gate, std::nullopt);
        if (held)
            co_await *held;
        QCoro::Task<Goal> updating = UpdateGoal::call(std::move(goal));
        co_return co_await std::move(updating);
    }
};

// A GoalBloc over the real goal, task, habit and template stores, recording every state.
class GoalBlocFixture : public GoalUseCaseFixture {
protected:
    void SetUp() override
    {
        GoalUseCaseFixture::SetUp();
        templates = std::make_shared<TemplateRepositoryImpl>(std::make_shared<VorrelTemplateLocalDataSource>(database),
                                                             std::make_shared<DisabledTemplateRemoteDataSource>());
        failingRevisions = std::make_shared<FailingRevisions>(revisions);
        updateGoal = std::make_shared<GatedUpdateGoal>(goals, tasks, habits, uuid, clock);
        auto progress = std::make_shared<CalculateGoalProgress>(goals, tasks, habits, clock);
        auto advanced = std::make_shared<BuildGoalAdvancedSummary>(goals, progress, clock);
        auto connections = std::make_shared<GetGoalConnections>(goals, tasks, habits, clock);
        auto weekly = std::make_shared<BuildGoalWeeklyReviewSummary>(goals, tasks, habits, progress, clock);
        auto redistribute = std::make_shared<RedistributeGoalTasks>(goals, tasks, uuid, clock);
        dependencies = GoalBloc::Dependencies{
            .repository = goals,
            .eventBus = bus,
            .createGoal = std::make_shared<CreateGoal>(goals, uuid, clock),
            .updateGoal = updateGoal,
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
                std::make_shared<CreateTemplateFromGoal>(goals, templates, connections, uuid, clock),
            .getGoalRevisions = std::make_shared<GetGoalRevisions>(failingRevisions),
            .restoreGoalRevision = std::make_shared<RestoreGoalRevision>(goals, revisions, tasks, habits, uuid, clock),
            .exportGoalReport = std::make_shared<ExportGoalReport>(goals, advanced, connections, clock),
        };
        bloc = std::make_shared<GoalBloc>(dependencies);
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }
    void TearDown() override
    {
        bloc->close();
        bloc.reset();
        GoalUseCaseFixture::TearDown();
    }

    // Adds the event and runs the loop until the machine is idle and the bus has delivered.
    void send(GoalEvent event)
    {
        bloc->add(std::move(event));
        settle();
    }
    void settle()
    {
        ASSERT_TRUE(pumpUntil([this] { return bloc->pendingEvents() == 0; }));
        pumpTurns();
        ASSERT_TRUE(pumpUntil([this] { return bloc->pendingEvents() == 0; }));
    }
    // Selects the goal and forgets the states so far.
    void selected(const QString &id)
    {
        send(GoalSelectRequested{id});
        ASSERT_TRUE(bloc->state().selected.has_value());
        states.clear();
    }
    QList<GoalViewStatus> statuses() const
    {
        QList<GoalViewStatus> found;
        for (const GoalState &s : states)
            found.append(s.status);
        return found;
    }
    void publishLink(std::optional<QString> previousGoalId, std::optional<QString> currentGoalId)
    {
        bus->publish(GoalConnectionChangedEvent({.itemType = GoalConnectionItemType::task,
                                                 .itemId = QStringLiteral("t1"),
                                                 .changeType = GoalConnectionChangeType::linked,
                                                 .previousGoalId = std::move(previousGoalId),
                                                 .currentGoalId = std::move(currentGoalId)}));
    }

    std::shared_ptr<TemplateRepositoryImpl> templates;
    std::shared_ptr<FailingRevisions> failingRevisions;
    std::shared_ptr<GatedUpdateGoal> updateGoal;
    GoalBloc::Dependencies dependencies;
    std::shared_ptr<GoalBloc> bloc;
    QList<GoalState> states;
};

} // namespace vevuvi::testing
