#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace vevuvi {

enum class GoalRouteStatus { noSchedule, ahead, onTrack, behind, completed };
constexpr auto enumNameTable(GoalRouteStatus)
{
    return enumNames(u"noSchedule", u"ahead", u"onTrack", u"behind", u"completed");
}
QString goalRouteStatusLabel(GoalRouteStatus status);

struct GoalProgressPoint {
    DateTime date;
    double resultRatio = 0.0;
    double plannedRatio = 0.0;
};

struct GoalWeeklyPerformance {
    DateTime weekStart;
    int plannedTasks = 0;
    int completedTasks = 0;
    int plannedHabitOccurrences = 0;
    int completedHabitOccurrences = 0;
};

struct GoalVelocityPoint {
    DateTime weekStart;
    double progressDelta = 0.0;
};

// A goal's progress today, its pace against the plan and its recent adherence.
struct GoalProgress {
    double resultRatio = 0.0;
    double adherenceRatio = 0.0;
    double plannedRatio = 0.0;
    GoalRouteStatus routeStatus = GoalRouteStatus::noSchedule;
    QMap<GoalSuccessCriterion, double> criterionRatios;
    QMap<QString, double> milestoneRatios;
    std::optional<QString> currentMilestoneId;
    int completedMilestones = 0;
    int totalMilestones = 0;
    int completedTasks = 0;
    int totalTasks = 0;
    int windowPlannedTasks = 0;
    int windowCompletedTasks = 0;
    int plannedHabitOccurrences = 0;
    int completedHabitOccurrences = 0;
    int adherenceWindowDays = 28;
    std::optional<int> daysRemaining;
    QList<GoalProgressPoint> history;
    QList<GoalWeeklyPerformance> weeklyPerformance;
    QList<GoalVelocityPoint> velocity;

    // Whole percentages, halves away from zero; the ratios are clamped first.
    int percentage() const;
    int adherencePercentage() const;
    // (result − planned) × 100, negative when behind.
    int routeDeltaPercentage() const;
    bool hasSchedule() const noexcept { return routeStatus != GoalRouteStatus::noSchedule; }
};

// Computes a goal's progress from the goal, its linked tasks and habits and the habits'
// completions. Pure: the same inputs give the same result.
class GoalProgressEngine {
public:
    struct Settings {
        int adherenceWindowDays = 28;
        int historyDays = 30;
        int weeklyPerformanceWeeks = 6;
        double routeTolerance = 0.05;
    };

    GoalProgressEngine() = default;
    explicit GoalProgressEngine(Settings settings) : _settings(settings) {}

    const Settings &settings() const noexcept { return _settings; }

    // Whether a result holds its day-by-day history, weekly performance and velocity.
    enum class Series { included, omitted };

    GoalProgress calculate(const Goal &goal, const QList<Task> &tasks, const QList<Habit> &habits,
                           const QHash<QString, QList<HabitCompletion>> &completionsByHabitId, const DateTime &now,
                           Series series = Series::included) const;

private:
    Settings _settings;
};

} // namespace vevuvi
