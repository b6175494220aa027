#include "features/goals/ui/details/goal_create_milestone_sheet.h"

namespace vevuvi {

QCoro::Task<std::optional<goal_milestone::GoalMilestoneDraft>> GoalCreateMilestoneSheet::show(QWidget *,
                                                                                              std::optional<DateTime>)
{
    co_return std::nullopt;
}

} // namespace vevuvi
