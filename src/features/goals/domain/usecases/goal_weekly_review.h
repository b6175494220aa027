/*
 * Describes a goal's week in figures and insights, and declares the two coroutine use cases around
 * it. One turns a goal id into a summary; the other takes the chosen adjustment, holds the first
 * as a collaborator and returns the goal. Both get their repositories, clock and helpers through
 * the constructor as shared pointers, so the same instances can serve several use cases.
 */
#pragma once

#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

// Forward declarations are enough because shared_ptr accepts an incomplete type here; code that
// calls into these classes has to include their headers.
class CalculateGoalProgress;
class ClockService;
class GoalRepository;
class HabitRepository;
class RedistributeGoalTasks;
class TaskRepository;
class UuidService;

// Declaration order breaks ties between insights of one severity.
enum class GoalInsightType { noAction, behindSchedule, milestoneAtRisk, hardHabit, deferredTask, noRecentProgress };
// Weakest first.
enum class GoalInsightSeverity { info, suggestion, attention };
enum class GoalInsightRecommendation {
    createAction,
    rebalancePlan,
    reviewMilestone,
    simplifyHabit,
    decomposeTask,
    recordProgress
};

struct GoalInsight {
    QString id;
    GoalInsightType type = GoalInsightType::noAction;
    GoalInsightSeverity severity = GoalInsightSeverity::suggestion;
    QString title;
    QString body;
    GoalInsightRecommendation recommendation = GoalInsightRecommendation::createAction;
    // Both references are optional, so a reader has to test them before use; an insight can
    // concern the goal as a whole.
    std::optional<QString> relatedItemId;
    std::optional<QString> relatedMilestoneId;
};

// This week of a goal, for its weekly review.
struct GoalWeeklyReviewSummary {
    DateTime weekStart;
    DateTime weekEnd;
    GoalProgress progress;
    int plannedTasks = 0;
    int completedTasks = 0;
    int plannedHabitOccurrences = 0;
    int completedHabitOccurrences = 0;
    double progressDelta = 0.0;
    QList<GoalInsight> insights;
    std::optional<GoalWeeklyReview> currentReview;

    // The counts default to 0, so a week with nothing planned is an ordinary input: completed
    // divided by planned would then have a zero divisor.
    double currentWeekAdherenceRatio() const;
    int currentWeekAdherencePercentage() const;
    int progressDeltaPercentage() const;
};

class BuildGoalWeeklyReviewSummary {
public:
    BuildGoalWeeklyReviewSummary(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                                 std::shared_ptr<HabitRepository> habits,
                                 std::shared_ptr<CalculateGoalProgress> progress, std::shared_ptr<ClockService> clock);

    // NotFoundException "هدف پیدا نشد." for an unknown id.
    QCoro::Task<GoalWeeklyReviewSummary> call(QString goalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<CalculateGoalProgress> _progress;
    std::shared_ptr<ClockService> _clock;
};

struct SubmitGoalWeeklyReviewInput {
    QString goalId;
    GoalReviewAdjustment adjustment = GoalReviewAdjustment::noChange;
    // Empty by default, which fits the default adjustment noChange.
    std::optional<DateTime> proposedTargetDate;
    QString note;
};

// Stores this week's review (one per week, replaced under its id), applies a pause or a new
// deadline, and spreads the open tasks again when the goal asks for it.
class SubmitGoalWeeklyReview {
public:
    SubmitGoalWeeklyReview(std::shared_ptr<GoalRepository> goals, std::shared_ptr<BuildGoalWeeklyReviewSummary> summary,
                           std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock,
                           std::shared_ptr<RedistributeGoalTasks> redistribute);

    // The input is taken by value so that it lives in the coroutine frame; a reference could
    // dangle once the caller's object is gone during a suspension.
    QCoro::Task<Goal> call(SubmitGoalWeeklyReviewInput input);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<BuildGoalWeeklyReviewSummary> _summary;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<RedistributeGoalTasks> _redistribute;
};

} // namespace vevuvi
