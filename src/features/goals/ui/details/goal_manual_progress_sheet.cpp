#include "features/goals/ui/details/goal_manual_progress_sheet.h"

namespace vevuvi {

GoalManualProgressSheet::GoalManualProgressSheet(Goal goal, GoalProgressEntryMode mode, QWidget *parent)
    : QWidget(parent), _goal(std::move(goal)), _mode(mode)
{
}

QCoro::Task<std::optional<GoalProgressDraft>> GoalManualProgressSheet::show(QWidget *, Goal, GoalProgressEntryMode)
{
    co_return std::nullopt;
}

void GoalManualProgressSheet::submit() {}

} // namespace vevuvi
