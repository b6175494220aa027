#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;
class TaskRepository;

enum class GoalNextActionType { task, habit };

// The one thing proposed to do next for a goal, with why.
struct GoalNextAction {
    GoalNextActionType type = GoalNextActionType::task;
    QString itemId;
    QString title;
    QString reason;
    std::optional<QString> milestoneId;
    std::optional<DateTime> scheduledAt;
};

// A goal with its linked and linkable tasks and habits, for acting on it.
struct GoalConnections {
    Goal goal;
    QList<Task> linkedTasks;
    QList<Task> availableTasks;
    QList<Habit> linkedHabits;
    QList<Habit> availableHabits;
    QSet<QString> habitIdsDoneToday;
    QHash<QString, QString> goalTitles;
    std::optional<GoalNextAction> nextAction;

    std::optional<QString> goalTitle(const std::optional<QString> &id) const;
    // An open linked task or a linked habit that is not archived.
    bool hasActionableItem() const;
    // Active, and nothing to act on.
    bool hasNoAction() const;
};

// The goal details' lists and the proposed next action.
class GetGoalConnections {
public:
    GetGoalConnections(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                       std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock);

    // NotFoundException "هدف پیدا نشد." for an unknown id.
    QCoro::Task<GoalConnections> call(QString goalId);
    // The next action of each of the goals by id, from one read of tasks, habits and the
    // day's completions; each value equals the one call() gives for that goal.
    QCoro::Task<QHash<QString, std::optional<GoalNextAction>>> nextActions(QList<Goal> goals);
    // The goal's next action today from its linked tasks and habits (in the order getTasks
    // and getHabits give them) and their completions of any day by habit id, as call() gives
    // it; reads nothing, costs the goal's share.
    std::optional<GoalNextAction>
    nextActionFrom(const Goal &goal, const QList<Task> &linkedTasks, const QList<Habit> &linkedHabits,
                   const QHash<QString, QList<HabitCompletion>> &completionsByHabitId) const;

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
