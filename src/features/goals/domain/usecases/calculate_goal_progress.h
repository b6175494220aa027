#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;
class TaskRepository;

// A goal's progress from its stored goal, linked tasks, linked habits and their completions.
class CalculateGoalProgress {
public:
    CalculateGoalProgress(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                          std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock,
                          GoalProgressEngine engine = GoalProgressEngine());

    // NotFoundException "هدف پیدا نشد." for an unknown id; store failures pass unchanged.
    QCoro::Task<GoalProgress> call(QString goalId);
    // The progress of every goal by id, from one read of tasks, habits and completions;
    // each value equals what call() gives for that goal (without the history, weekly
    // performance and velocity series when they are omitted). A goal whose calculation
    // fails is left out.
    QCoro::Task<QHash<QString, GoalProgress>>
    progressMap(QList<Goal> goals, GoalProgressEngine::Series series = GoalProgressEngine::Series::included);

    // The engine over the goal's share of every task, habit and completion: its linked tasks
    // and habits, and their completions from the day before the anchor up to `now`.
    static GoalProgress calculateFor(const GoalProgressEngine &engine, const Goal &goal, const QList<Task> &allTasks,
                                     const QList<Habit> &allHabits,
                                     const QHash<QString, QList<HabitCompletion>> &completionsByHabitId,
                                     const DateTime &now,
                                     GoalProgressEngine::Series series = GoalProgressEngine::Series::included);
    // The same with this use case's engine at its clock's now, from the goal's linked tasks
    // and habits (in the order getTasks and getHabits give them) and their completions of
    // any day by habit id, without the history, weekly performance and velocity series;
    // reads nothing, costs the goal's share.
    GoalProgress calculateFrom(const Goal &goal, const QList<Task> &linkedTasks, const QList<Habit> &linkedHabits,
                               const QHash<QString, QList<HabitCompletion>> &completionsByHabitId) const;

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
    GoalProgressEngine _engine;
};

} // namespace vevuvi
