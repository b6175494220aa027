#include "features/goals/ui/details/goal_advanced_planning_card.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalAdvancedPlanningCard::GoalAdvancedPlanningCard(Goal goal, GoalAdvancedSummary summary, bool busy,
                                                   GoalAdvancedPlanningOptions options, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _summary(std::move(summary)),
      _busy(busy),
      _options(std::move(options)),
      _layout(new QVBoxLayout(this))
{
    render();
}

void GoalAdvancedPlanningCard::setContent(Goal goal, GoalAdvancedSummary summary, bool busy,
                                          GoalAdvancedPlanningOptions options)
{
    _goal = std::move(goal);
    _summary = std::move(summary);
    _busy = busy;
    _options = std::move(options);
    render();
}

void GoalAdvancedPlanningCard::render() {}
QString GoalAdvancedPlanningCard::forecastValue() const
{
    return {};
}
QString GoalAdvancedPlanningCard::forecastSubtitle() const
{
    return {};
}
QString GoalAdvancedPlanningCard::weeklyValue() const
{
    return {};
}
QString GoalAdvancedPlanningCard::weeklySubtitle() const
{
    return {};
}
QString GoalAdvancedPlanningCard::dailyValue() const
{
    return {};
}
QString GoalAdvancedPlanningCard::dailySubtitle() const
{
    return {};
}
QStringList GoalAdvancedPlanningCard::allocationChips() const
{
    return {};
}
AppButton *GoalAdvancedPlanningCard::editButton() const
{
    return nullptr;
}
AppButton *GoalAdvancedPlanningCard::redistributeButton() const
{
    return nullptr;
}

} // namespace vevuvi
