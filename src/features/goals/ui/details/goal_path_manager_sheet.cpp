#include "features/goals/ui/details/goal_path_manager_sheet.h"

namespace vevuvi {

GoalPathManagerSheet::GoalPathManagerSheet(Goal, QList<Task>, GoalProgress, QWidget *parent) : QWidget(parent) {}

QCoro::Task<std::optional<GoalPathManagerAction>> GoalPathManagerSheet::show(QWidget *, Goal, QList<Task>, GoalProgress)
{
    co_return std::nullopt;
}

QString GoalPathManagerSheet::subtitleText() const
{
    return {};
}
QString GoalPathManagerSheet::infoText() const
{
    return {};
}
QStringList GoalPathManagerSheet::stepIds() const
{
    return {};
}
QString GoalPathManagerSheet::stepStatusText(const QString &) const
{
    return {};
}
QString GoalPathManagerSheet::stepPercentText(const QString &) const
{
    return {};
}
bool GoalPathManagerSheet::stepHasCheckBox(const QString &) const
{
    return false;
}
bool GoalPathManagerSheet::stepChecked(const QString &) const
{
    return false;
}
bool GoalPathManagerSheet::stepCheckEnabled(const QString &) const
{
    return false;
}
void GoalPathManagerSheet::toggleStep(const QString &) {}
QStringList GoalPathManagerSheet::stepTaskTitles(const QString &) const
{
    return {};
}
QString GoalPathManagerSheet::stepMoreTasksText(const QString &) const
{
    return {};
}
void GoalPathManagerSheet::openStepTask(const QString &, int) {}
AppButton *GoalPathManagerSheet::stepCreateTaskButton(const QString &) const
{
    return nullptr;
}
AppButton *GoalPathManagerSheet::createMilestoneButton() const
{
    return nullptr;
}
AppButton *GoalPathManagerSheet::closeButton() const
{
    return nullptr;
}
void GoalPathManagerSheet::finish(std::optional<GoalPathManagerAction> action)
{
    _result = std::move(action);
}

} // namespace vevuvi
