#pragma once

#include "core/errors/failure.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/goals/domain/usecases/goal_report.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class GoalViewStatus { initial, loading, ready, saving, failure };

struct GoalStateChange;

// What the goal screens show. No ==: every new state is announced.
struct GoalState {
    GoalViewStatus status = GoalViewStatus::initial;
    // Every goal that is not archived, in the repository's order.
    QList<Goal> goals;
    // The goal the details page shows, with its progress and summaries.
    std::optional<Goal> selected;
    std::optional<GoalProgress> progress;
    // The listed goals' progress, without the day-by-day series (the selected goal's
    // `progress` has them). Goals whose progress could not be calculated are absent.
    QHash<QString, GoalProgress> progressByGoalId;
    std::optional<GoalWeeklyReviewSummary> weeklyReviewSummary;
    std::optional<GoalAdvancedSummary> advancedSummary;
    // Newest first.
    QList<GoalRevision> revisions;
    bool revisionsLoading = false;
    // The exported report until the page has shown it.
    std::optional<QString> reportJson;
    // Raised with every export, never lowered.
    int reportVersion = 0;
    std::optional<QString> lastDeletedGoalId;
    std::optional<QString> lastCreatedGoalId;
    std::optional<Failure> failure;
    // One-shot success message.
    std::optional<QString> message;
    // Rises with every state that brings a message or a failure, so that a repeated text
    // is told again.
    quint64 messageNumber = 0;
    // The id a select, progress read or refresh looked for and did not find; cleared when
    // that goal is shown.
    std::optional<QString> missingGoalId;
    // The request id of the create or update this state belongs to (saving, then ready or
    // failure); none in every other state.
    std::optional<QString> requestId;

    // A copy with the change applied; a clear flag wins over a value for the same field.
    GoalState copyWith(const GoalStateChange &change) const;
};

// The fields a new state replaces. Absent fields are kept, except `requestId`, which every
// copy takes from the change (so it stays only where it is given).
struct GoalStateChange {
    std::optional<GoalViewStatus> status;
    std::optional<QList<Goal>> goals;
    std::optional<Goal> selected;
    std::optional<GoalProgress> progress;
    std::optional<QHash<QString, GoalProgress>> progressByGoalId;
    std::optional<GoalWeeklyReviewSummary> weeklyReviewSummary;
    std::optional<GoalAdvancedSummary> advancedSummary;
    std::optional<QList<GoalRevision>> revisions;
    std::optional<bool> revisionsLoading;
    std::optional<QString> reportJson;
    std::optional<int> reportVersion;
    std::optional<QString> lastDeletedGoalId;
    std::optional<QString> lastCreatedGoalId;
    std::optional<Failure> failure;
    std::optional<QString> message;
    std::optional<QString> missingGoalId;
    std::optional<QString> requestId;

    // selected, progress and both summaries none, no revisions, not loading them.
    bool clearSelection = false;
    // reportJson none; reportVersion kept.
    bool clearReport = false;
    bool clearLastDeletedGoal = false;
    bool clearLastCreatedGoal = false;
    bool clearFailure = false;
    bool clearMessage = false;
    bool clearMissingGoal = false;
};

} // namespace vevuvi
