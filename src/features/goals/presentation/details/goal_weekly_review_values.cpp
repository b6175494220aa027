#include "features/goals/presentation/details/goal_weekly_review_values.h"

namespace vevuvi::goal_review {

QString optionTitle(GoalReviewAdjustment)
{
    return {};
}

QString optionDescription(GoalReviewAdjustment)
{
    return {};
}

QString cardDecision(GoalReviewAdjustment)
{
    return {};
}

QString shortLabel(GoalReviewAdjustment)
{
    return {};
}

DeadlineBounds deadlineBounds(const Goal &, const std::optional<DateTime> &, const DateTime &today)
{
    return {today, today, today};
}

QString routeDifferenceText(const GoalProgress &)
{
    return {};
}

QString growthText(int)
{
    return {};
}

QList<GoalWeeklyReview> latestReviews(const QList<GoalWeeklyReview> &)
{
    return {};
}

} // namespace vevuvi::goal_review
