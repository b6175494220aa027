#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_weekly_review.h"

#include <QString>

#include <optional>

namespace vevuvi {

// What the weekly review sheet returns; the date goes along whatever the adjustment.
struct GoalWeeklyReviewDraft {
    GoalReviewAdjustment adjustment = GoalReviewAdjustment::noChange;
    std::optional<DateTime> proposedTargetDate;
    QString note;
    bool operator==(const GoalWeeklyReviewDraft &) const = default;
};

namespace goal_review {

// The four texts of an adjustment.
QString optionTitle(GoalReviewAdjustment adjustment);
QString optionDescription(GoalReviewAdjustment adjustment);
QString cardDecision(GoalReviewAdjustment adjustment);
QString shortLabel(GoalReviewAdjustment adjustment);

// The picker's range and first day for a new deadline, all at local midnight.
struct DeadlineBounds {
    DateTime first;
    DateTime initial;
    DateTime last;
};
// `today` is the local calendar day; `held` the date the sheet holds.
DeadlineBounds deadlineBounds(const Goal &goal, const std::optional<DateTime> &held, const DateTime &today);

// "+12٪", "0٪", "-7٪": (result − planned) × 100 rounded, with a plus only above zero.
QString routeDifferenceText(const GoalProgress &progress);
// "+0٪": the week's growth always carries a plus.
QString growthText(int percentage);
// The reviews newest first, at most six.
QList<GoalWeeklyReview> latestReviews(const QList<GoalWeeklyReview> &oldestFirst);

} // namespace goal_review
} // namespace vevuvi
