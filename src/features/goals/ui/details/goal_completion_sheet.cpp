#include "features/goals/ui/details/goal_completion_sheet.h"

namespace vevuvi {

GoalCompletionSheet::GoalCompletionSheet(Goal goal, GoalConnections connections, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _connections(std::move(connections))
{
}

QCoro::Task<std::optional<GoalCompletionConnectionAction>> GoalCompletionSheet::show(QWidget *, Goal, GoalConnections)
{
    co_return std::nullopt;
}

void GoalCompletionSheet::choose(GoalCompletionConnectionAction action)
{
    _result = action;
    _answered = true;
}

void GoalCompletionSheet::cancel()
{
    _answered = true;
}

} // namespace vevuvi
