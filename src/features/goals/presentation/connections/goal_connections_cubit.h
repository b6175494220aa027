#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/coalescing_runner.h"
#include "core/shared/state_machine.h"
#include "features/goals/presentation/connections/goal_connections_state.h"

#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class CompleteHabit;
class CompleteTask;
class EventBus;
class GetGoalConnections;
class HabitRepository;
class LinkHabitToGoal;
class LinkTaskToGoal;
class UnlinkHabitFromGoal;
class UnlinkTaskFromGoal;

// Holds one goal's linked and linkable tasks and habits for its details page, and links,
// unlinks, completes and advances them. Refreshes itself when an item's goal link changes.
//
// A mutation asked for while a load or another mutation is under way is not run; its
// outcome says so.
class GoalConnectionsCubit final : public Cubit<GoalConnectionsState> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetGoalConnections> getConnections;
        std::shared_ptr<LinkTaskToGoal> linkTask;
        std::shared_ptr<UnlinkTaskFromGoal> unlinkTask;
        std::shared_ptr<LinkHabitToGoal> linkHabit;
        std::shared_ptr<UnlinkHabitFromGoal> unlinkHabit;
        std::shared_ptr<CompleteTask> completeTask;
        std::shared_ptr<CompleteHabit> completeHabit;
        std::shared_ptr<HabitRepository> habits;
        std::shared_ptr<ClockService> clock;
        std::shared_ptr<EventBus> eventBus;
    };

    explicit GoalConnectionsCubit(Dependencies dependencies);
    ~GoalConnectionsCubit() override;

    // Loads the goal's connections through a loading state.
    QCoro::Task<> load(QString goalId);
    // Reloads the held goal without a loading state; a refresh asked for while one runs
    // makes exactly one more run after it.
    QCoro::Task<> refresh();

    QCoro::Task<GoalConnectionsOutcome> linkTask(QString taskId, std::optional<QString> milestoneId = std::nullopt);
    QCoro::Task<GoalConnectionsOutcome> unlinkTask(QString taskId);
    QCoro::Task<GoalConnectionsOutcome> linkHabit(QString habitId, std::optional<QString> milestoneId = std::nullopt);
    QCoro::Task<GoalConnectionsOutcome> unlinkHabit(QString habitId);
    QCoro::Task<GoalConnectionsOutcome> completeTask(QString taskId);
    // Adds one unit to today's amount of the habit, up to its target; never lowers it.
    QCoro::Task<GoalConnectionsOutcome> toggleHabitToday(QString habitId);

protected:
    void onClose() override;

private:
    using Action = std::function<QCoro::Task<void>()>;

    bool busy() const;
    QCoro::Task<> reload(QString goalId, bool showLoading);
    QCoro::Task<GoalConnectionsOutcome> run(QString message, Action action);
    void emitFailure(std::exception_ptr error);

    Dependencies _d;
    Subscription _goalConnections;
    CoalescingRunner<> _refresh;
};

} // namespace vevuvi
