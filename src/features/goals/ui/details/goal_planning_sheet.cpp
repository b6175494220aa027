#include "features/goals/ui/details/goal_planning_sheet.h"

namespace vevuvi {

GoalPlanningPreferencesSheet::GoalPlanningPreferencesSheet(const Goal &, QWidget *parent) : QWidget(parent) {}

QCoro::Task<std::optional<GoalPlanningPreferencesDraft>> GoalPlanningPreferencesSheet::show(QWidget *, Goal)
{
    co_return std::nullopt;
}

void GoalPlanningPreferencesSheet::toggleWeekday(int) {}
QList<int> GoalPlanningPreferencesSheet::selectedWeekdays() const
{
    return {};
}
QList<int> GoalPlanningPreferencesSheet::chipOrder()
{
    return {6, 7, 1, 2, 3, 4, 5};
}
QString GoalPlanningPreferencesSheet::sessionText() const
{
    return {};
}
void GoalPlanningPreferencesSheet::save() {}

} // namespace vevuvi
