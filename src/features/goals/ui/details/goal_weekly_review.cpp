#include "features/goals/ui/details/goal_weekly_review.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalWeeklyReviewSheet::GoalWeeklyReviewSheet(Goal goal, GoalWeeklyReviewSummary summary, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _summary(std::move(summary))
{
}

QCoro::Task<std::optional<GoalWeeklyReviewDraft>> GoalWeeklyReviewSheet::show(QWidget *, Goal, GoalWeeklyReviewSummary)
{
    co_return std::nullopt;
}

void GoalWeeklyReviewSheet::setAdjustment(GoalReviewAdjustment adjustment)
{
    _adjustment = adjustment;
}

void GoalWeeklyReviewSheet::setProposedDate(std::optional<DateTime> date)
{
    _date = std::move(date);
}

void GoalWeeklyReviewSheet::submit() {}

QCoro::Task<> GoalWeeklyReviewSheet::pickDeadline()
{
    co_return;
}

void GoalWeeklyReviewSheet::renderChoice() {}

GoalWeeklyReviewCard::GoalWeeklyReviewCard(QWidget *parent) : QWidget(parent), _column(new QVBoxLayout(this)) {}

void GoalWeeklyReviewCard::setData(const Goal &, const GoalWeeklyReviewSummary &, bool) {}

GoalWeeklyReviewHistory::GoalWeeklyReviewHistory(QWidget *parent) : QWidget(parent), _rows(new QVBoxLayout(this)) {}

void GoalWeeklyReviewHistory::setReviews(const QList<GoalWeeklyReview> &) {}

} // namespace vevuvi
