#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/state_machine.h"
#include "features/goals/presentation/bloc/goal_event.h"
#include "features/goals/presentation/bloc/goal_state.h"

#include <QHash>
#include <QList>

#include <exception>
#include <functional>
#include <memory>

namespace vevuvi {

class BuildGoalAdvancedSummary;
class BuildGoalWeeklyReviewSummary;
class CalculateGoalProgress;
class CreateGoal;
class CreateMilestone;
class CreateTemplateFromGoal;
class DeleteGoal;
class DuplicateGoal;
class EventBus;
class ExportGoalReport;
class GetGoalRevisions;
class GoalRepository;
class ManageGoalLifecycle;
class RecordGoalProgress;
class RedistributeGoalTasks;
class RestoreGoalRevision;
class SubmitGoalWeeklyReview;
class ToggleMilestoneCompletion;
class UpdateGoal;
class UpdateGoalPlanningPreferences;

// Drives every goal screen: the goal list with each goal's progress, one selected goal with
// its summaries, the goal mutations, the revisions of a goal and the hand-over of a report.
// Reloads itself when a task or habit changes its goal link anywhere.
//
// Events are handled one at a time, in the order added. A link change that arrives while a
// mutation shows `saving` is dropped.
class GoalBloc final : public Bloc<GoalState, GoalEvent> {
    Q_OBJECT

public:
    using Event = GoalEvent;

    struct Dependencies {
        std::shared_ptr<GoalRepository> repository;
        std::shared_ptr<EventBus> eventBus;
        std::shared_ptr<CreateGoal> createGoal;
        std::shared_ptr<UpdateGoal> updateGoal;
        std::shared_ptr<DeleteGoal> deleteGoal;
        std::shared_ptr<CreateMilestone> createMilestone;
        std::shared_ptr<ToggleMilestoneCompletion> toggleMilestoneCompletion;
        std::shared_ptr<RecordGoalProgress> recordGoalProgress;
        std::shared_ptr<BuildGoalWeeklyReviewSummary> buildWeeklyReviewSummary;
        std::shared_ptr<SubmitGoalWeeklyReview> submitWeeklyReview;
        std::shared_ptr<BuildGoalAdvancedSummary> buildAdvancedSummary;
        std::shared_ptr<CalculateGoalProgress> calculateGoalProgress;
        std::shared_ptr<UpdateGoalPlanningPreferences> updatePlanningPreferences;
        std::shared_ptr<ManageGoalLifecycle> manageGoalLifecycle;
        std::shared_ptr<DuplicateGoal> duplicateGoal;
        std::shared_ptr<RedistributeGoalTasks> redistributeGoalTasks;
        std::shared_ptr<CreateTemplateFromGoal> createTemplateFromGoal;
        std::shared_ptr<GetGoalRevisions> getGoalRevisions;
        std::shared_ptr<RestoreGoalRevision> restoreGoalRevision;
        std::shared_ptr<ExportGoalReport> exportGoalReport;
    };

    explicit GoalBloc(Dependencies dependencies);
    ~GoalBloc() override;

    const Dependencies &dependencies() const noexcept { return _d; }

protected:
    QCoro::Task<> onEvent(GoalEvent event) override;
    void onClose() override;

private:
    struct Listing {
        QList<Goal> goals;
        QHash<QString, GoalProgress> progress;
    };
    using GoalAction = std::function<QCoro::Task<Goal>()>;
    using VoidAction = std::function<QCoro::Task<void>()>;

    void onConnectionChanged(const std::optional<QString> &previousGoalId, const std::optional<QString> &currentGoalId);

    QCoro::Task<QHash<QString, GoalProgress>> progressMap(QList<Goal> goals);
    QCoro::Task<Listing> readListing();
    // Shows `goal` as the selection with fresh summaries, list and progress.
    QCoro::Task<> emitSelected(Goal goal, std::optional<QString> message);
    QCoro::Task<> mutateSelected(QString message, GoalAction action);
    QCoro::Task<> run(QString message, VoidAction action, std::optional<QString> requestId = std::nullopt);
    QCoro::Task<> refresh();
    // Select and progress: the goal by id, shown, or marked missing.
    QCoro::Task<> select(QString goalId, bool preserveStatus);
    QCoro::Task<> externalRefresh(QString goalId);
    QCoro::Task<> create(GoalCreateRequested event);
    QCoro::Task<> remove(QString goalId);
    QCoro::Task<> weeklyReviewSummary();
    QCoro::Task<> redistribute(QString goalId);
    QCoro::Task<> createTemplate(QString goalId);
    QCoro::Task<> revisions(QString goalId);
    QCoro::Task<> report(QString goalId);

    void emitChange(const GoalStateChange &change);
    void emitFailure(std::exception_ptr error, bool preserveStatus = false,
                     std::optional<QString> requestId = std::nullopt);

    Dependencies _d;
    Subscription _goalConnections;
};

} // namespace vevuvi
