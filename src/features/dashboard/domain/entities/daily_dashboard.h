#pragma once

#include "core/datetime/date_time.h"
#include "features/dashboard/domain/entities/dashboard_goal_items.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/goals/domain/usecases/get_goal_connections.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

// The totals of one day.
struct DailySummary {
    DateTime date;
    int completedTasks = 0;
    int totalTasks = 0;
    int completedHabits = 0;
    int totalHabits = 0;
    int focusMinutes = 0;
    std::optional<int> energyScore;
    std::optional<int> moodScore;

    // Local midnight of the year, month and day of `date`.
    DateTime normalizedDate() const { return DateTime::local(date.year(), date.month(), date.day()); }
};

// The day's counters.
struct DashboardProgress {
    int completedTasks = 0;
    int totalTasks = 0;
    int completedHabits = 0;
    int totalHabits = 0;
    int focusMinutes = 0;
};

// One active goal as the day's dashboard shows it.
struct DashboardGoalOverview {
    QString title;
    std::optional<QString> milestoneTitle;
    double progress = 0.0;
    QString progressSourceTitle;
    std::optional<QString> progressDetail;
    GoalRouteStatus routeStatus = GoalRouteStatus::noSchedule;
    std::optional<int> daysRemaining;
    std::optional<DateTime> targetDate;
    std::optional<GoalNextAction> nextAction;
    // The goal the row shows.
    QString goalId;
};

// The day's dashboard: a value; the lists are copies of what it was built from.
struct DailyDashboard {
    DateTime date;
    QList<Task> tasks;
    QList<Habit> habits;
    // Habit id → that habit's completion of the day.
    QHash<QString, HabitCompletion> completions;
    std::optional<MorningCheckIn> morningCheckIn;
    DashboardProgress progress;
    // Newest day first, at most seven.
    QList<DailySummary> recentSummaries;
    QList<DashboardGoalOverview> activeGoals;
    // What the goal rows were built from, for applying a change to the rows it touches; none
    // when the rows could not be built from the stores (the next change builds them again).
    std::shared_ptr<const DashboardGoalItems> goalItems;

    DailyDashboard copyWithActiveGoals(QList<DashboardGoalOverview> goals,
                                       std::shared_ptr<const DashboardGoalItems> items = nullptr) const
    {
        DailyDashboard copy = *this;
        copy.activeGoals = std::move(goals);
        copy.goalItems = std::move(items);
        return copy;
    }
};

} // namespace vevuvi
