#include "features/goals/ui/details/goal_linked_sections.h"

#include <QVBoxLayout>

namespace vevuvi {

GoalLinkedTasksSection::GoalLinkedTasksSection(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options,
                                               DateTime now, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _tasks(std::move(tasks)),
      _options(std::move(options)),
      _now(now),
      _layout(new QVBoxLayout(this))
{
    render();
}

void GoalLinkedTasksSection::setContent(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options, DateTime now)
{
    _goal = std::move(goal);
    _tasks = std::move(tasks);
    _options = std::move(options);
    _now = now;
    render();
}

void GoalLinkedTasksSection::render() {}
QString GoalLinkedTasksSection::summaryText() const
{
    return {};
}
QStringList GoalLinkedTasksSection::shownTaskIds() const
{
    return {};
}
bool GoalLinkedTasksSection::showsEmptyState() const
{
    return _tasks.isEmpty();
}
QWidget *GoalLinkedTasksSection::row(const QString &) const
{
    return nullptr;
}
QString GoalLinkedTasksSection::rowSubtitle(const QString &) const
{
    return {};
}
bool GoalLinkedTasksSection::rowStruck(const QString &) const
{
    return false;
}
AppButton *GoalLinkedTasksSection::statusButton(const QString &) const
{
    return nullptr;
}
AppButton *GoalLinkedTasksSection::focusButton(const QString &) const
{
    return nullptr;
}
QStringList GoalLinkedTasksSection::rowMenuItems(const QString &) const
{
    return {};
}
bool GoalLinkedTasksSection::rowMenuItemEnabled(const QString &, const QString &) const
{
    return false;
}
void GoalLinkedTasksSection::triggerRowMenuItem(const QString &, const QString &) {}
QStringList GoalLinkedTasksSection::addMenuItems() const
{
    return {};
}
bool GoalLinkedTasksSection::addMenuItemEnabled(const QString &) const
{
    return false;
}
void GoalLinkedTasksSection::triggerAddMenuItem(const QString &) {}
AppButton *GoalLinkedTasksSection::emptyCreateButton() const
{
    return nullptr;
}
AppButton *GoalLinkedTasksSection::emptyLinkButton() const
{
    return nullptr;
}
AppButton *GoalLinkedTasksSection::viewAllButton() const
{
    return nullptr;
}

GoalLinkedHabitsSection::GoalLinkedHabitsSection(Goal goal, QList<Habit> habits, QSet<QString> doneToday,
                                                 GoalLinkedHabitsOptions options, QWidget *parent)
    : QWidget(parent),
      _goal(std::move(goal)),
      _habits(std::move(habits)),
      _doneToday(std::move(doneToday)),
      _options(std::move(options)),
      _layout(new QVBoxLayout(this))
{
    render();
}

void GoalLinkedHabitsSection::setContent(Goal goal, QList<Habit> habits, QSet<QString> doneToday,
                                         GoalLinkedHabitsOptions options)
{
    _goal = std::move(goal);
    _habits = std::move(habits);
    _doneToday = std::move(doneToday);
    _options = std::move(options);
    render();
}

void GoalLinkedHabitsSection::render() {}
QString GoalLinkedHabitsSection::summaryText() const
{
    return {};
}
QStringList GoalLinkedHabitsSection::shownHabitIds() const
{
    return {};
}
bool GoalLinkedHabitsSection::showsEmptyState() const
{
    return _habits.isEmpty();
}
QWidget *GoalLinkedHabitsSection::row(const QString &) const
{
    return nullptr;
}
QString GoalLinkedHabitsSection::rowSubtitle(const QString &) const
{
    return {};
}
bool GoalLinkedHabitsSection::rowShowsDoneMark(const QString &) const
{
    return false;
}
void GoalLinkedHabitsSection::pressBadge(const QString &) {}
QStringList GoalLinkedHabitsSection::rowMenuItems(const QString &) const
{
    return {};
}
bool GoalLinkedHabitsSection::rowMenuItemEnabled(const QString &, const QString &) const
{
    return false;
}
void GoalLinkedHabitsSection::triggerRowMenuItem(const QString &, const QString &) {}
QStringList GoalLinkedHabitsSection::addMenuItems() const
{
    return {};
}
bool GoalLinkedHabitsSection::addMenuItemEnabled(const QString &) const
{
    return false;
}
void GoalLinkedHabitsSection::triggerAddMenuItem(const QString &) {}
AppButton *GoalLinkedHabitsSection::emptyCreateButton() const
{
    return nullptr;
}
AppButton *GoalLinkedHabitsSection::emptyLinkButton() const
{
    return nullptr;
}
AppButton *GoalLinkedHabitsSection::viewAllButton() const
{
    return nullptr;
}

} // namespace vevuvi
