#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/create_goal.h"
#include "features/goals/domain/usecases/goal_progress_use_cases.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"
#include "features/goals/domain/usecases/manage_goal_lifecycle.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Reloads the goal list through a loading state.
struct GoalStarted {};
// A linked item changed for this goal: the selected goal is rebuilt, any other reloads the list.
struct GoalExternalRefreshRequested {
    QString goalId;
};
struct GoalCreateRequested {
    CreateGoalInput input;
    // Carried by the states of this mutation, so its sender recognises them.
    std::optional<QString> requestId;
};
struct GoalUpdateRequested {
    Goal goal;
    std::optional<QString> requestId;
};
struct GoalDeleteRequested {
    QString goalId;
};
struct GoalSelectRequested {
    QString goalId;
};
struct MilestoneCreateRequested {
    QString goalId;
    QString title;
    QString description;
    std::optional<DateTime> targetDate;
};
struct MilestoneCompletionToggleRequested {
    QString goalId;
    QString milestoneId;
};
// Re-reads the selected goal's progress after its items changed.
struct GoalProgressRequested {
    QString goalId;
};
struct GoalProgressRecordRequested {
    RecordGoalProgressInput input;
};
// Rebuilds the selected goal's weekly review summary.
struct GoalWeeklyReviewSummaryRequested {};
struct GoalWeeklyReviewRequested {
    SubmitGoalWeeklyReviewInput input;
};
struct GoalPlanningPreferencesRequested {
    UpdateGoalPlanningPreferencesInput input;
};
struct GoalLifecycleRequested {
    ManageGoalLifecycleInput input;
};
struct GoalDuplicateRequested {
    QString goalId;
};
struct GoalRedistributeTasksRequested {
    QString goalId;
};
struct GoalTemplateCreateRequested {
    QString goalId;
};
struct GoalRevisionsRequested {
    QString goalId;
};
struct GoalRevisionRestoreRequested {
    QString goalId;
    QString revisionId;
};
struct GoalReportRequested {
    QString goalId;
};
// The page has shown the report: it leaves the state.
struct GoalReportConsumed {};

using GoalEvent =
    std::variant<GoalStarted, GoalExternalRefreshRequested, GoalCreateRequested, GoalUpdateRequested,
                 GoalDeleteRequested, GoalSelectRequested, MilestoneCreateRequested, MilestoneCompletionToggleRequested,
                 GoalProgressRequested, GoalProgressRecordRequested, GoalWeeklyReviewSummaryRequested,
                 GoalWeeklyReviewRequested, GoalPlanningPreferencesRequested, GoalLifecycleRequested,
                 GoalDuplicateRequested, GoalRedistributeTasksRequested, GoalTemplateCreateRequested,
                 GoalRevisionsRequested, GoalRevisionRestoreRequested, GoalReportRequested, GoalReportConsumed>;

} // namespace vevuvi
