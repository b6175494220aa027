#include "features/goals/ui/details/goal_progress_explanation_sheet.h"

namespace vevuvi {

GoalProgressExplanationSheet::GoalProgressExplanationSheet(Goal goal, GoalProgress progress, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _progress(std::move(progress))
{
}

QCoro::Task<std::optional<GoalProgressExplanationAction>> GoalProgressExplanationSheet::show(QWidget *, Goal,
                                                                                             GoalProgress)
{
    co_return std::nullopt;
}

void GoalProgressExplanationSheet::finish(std::optional<GoalProgressExplanationAction> action)
{
    _result = action;
}

} // namespace vevuvi
