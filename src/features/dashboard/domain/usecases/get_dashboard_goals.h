#pragma once

#include "features/dashboard/domain/entities/daily_dashboard.h"
#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QSet>

#include <memory>
#include <optional>

namespace vevuvi {

class CalculateGoalProgress;
class ClockService;
class GetGoalConnections;
class GoalRepository;
class HabitRepository;
class TaskRepository;

// The rows of a day with what they were built from (none when a read failed).
struct DashboardGoalRows {
    QList<DashboardGoalOverview> rows;
    std::shared_ptr<const DashboardGoalItems> items;
};

// The active goals as the day's rows, those that need attention today first.
class GetDashboardGoals {
public:
    // Without the task and habit stores no goal has linked items; without the clock the
    // system's time tells the day.
    GetDashboardGoals(std::shared_ptr<GoalRepository> goals, std::shared_ptr<CalculateGoalProgress> progress,
                      std::shared_ptr<GetGoalConnections> connections, std::shared_ptr<TaskRepository> tasks = nullptr,
                      std::shared_ptr<HabitRepository> habits = nullptr, std::shared_ptr<ClockService> clock = nullptr);

    // Every row from one read of the goals, the tasks and the habits and of the completions of
    // the habits linked to an active goal; the items are kept with them when there is an
    // active goal. A failed goal read gives no rows; a failed task, habit or completion read
    // gives the rows their fallbacks and keeps no items.
    QCoro::Task<DashboardGoalRows> build(DateTime date);
    // The rows of build().
    QCoro::Task<QList<DashboardGoalOverview>> call(DateTime date);
    // The same rows from the calls for each goal in turn.
    QCoro::Task<QList<DashboardGoalOverview>> callPerGoal(DateTime date);
    // The rows with those of the named goals built again from the items (dropped when the
    // goal is gone or no longer active, added when it became active), sorted again; reads the
    // named goals and their linked habits' completions only.
    QCoro::Task<QList<DashboardGoalOverview>> update(QList<DashboardGoalOverview> rows, QSet<QString> goalIds,
                                                     std::shared_ptr<const DashboardGoalItems> items, DateTime date);
    // Every active goal's row from the items; reads the goals and the linked habits'
    // completions, no task or habit.
    QCoro::Task<QList<DashboardGoalOverview>> rebuild(std::shared_ptr<const DashboardGoalItems> items, DateTime date);
    // Local midnight of the clock's day: rows built on another day count up to another now.
    DateTime today() const;

    // One row from the goal and what could be computed for it.
    static DashboardGoalOverview overviewOf(const Goal &goal, const std::optional<GoalProgress> &progress,
                                            const std::optional<GoalNextAction> &nextAction, const DateTime &date);
    // Rows in order: action priority, route rank, target date, title.
    static void sortRows(QList<DashboardGoalOverview> &rows, const DateTime &date);

private:
    using Completions = QHash<QString, QList<HabitCompletion>>;

    std::optional<QList<Goal>> activeGoals();
    static QCoro::Task<DashboardGoalOverview> rowOf(std::shared_ptr<CalculateGoalProgress> progressOf,
                                                    std::shared_ptr<GetGoalConnections> connectionsOf, Goal goal,
                                                    DateTime date);
    // The completions of every day of the goals' linked habits, by habit id.
    static QCoro::Task<Completions> completionsOf(std::shared_ptr<HabitRepository> habitStore, QList<Goal> goals,
                                                  std::shared_ptr<const DashboardGoalItems> items);

    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<CalculateGoalProgress> _progress;
    std::shared_ptr<GetGoalConnections> _connections;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
