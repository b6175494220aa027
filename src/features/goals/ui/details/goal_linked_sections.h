#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"
#include "features/habit_tracker/domain/entities/habit.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace vevuvi {

class AppButton;
class AppIconButton;
class AppText;

// What the tasks card calls back; a null optional callback disables its controls.
struct GoalLinkedTasksOptions {
    std::function<void(const QString &)> onOpen;
    std::function<void(const QString &)> onUnlink;
    std::function<void(const QString &)> onComplete; // optional
    std::function<void(const QString &)> onFocus;    // optional
    std::function<void()> onViewAll;
    std::function<void()> onCreate; // optional
    std::function<void()> onLink;   // optional
};

// "کارهای این هدف": the summary, the add menu, the first five linked tasks and "view all".
class GoalLinkedTasksSection final : public QWidget {
    Q_OBJECT

public:
    static constexpr int previewLimit = 5;

    GoalLinkedTasksSection(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options, DateTime now,
                           QWidget *parent = nullptr);

    // Shows new content in place.
    void setContent(Goal goal, QList<Task> tasks, GoalLinkedTasksOptions options, DateTime now);

    QString summaryText() const;
    // The ids of the rows shown, in order.
    QStringList shownTaskIds() const;
    bool showsEmptyState() const;
    // The row of a shown task; null when it is not shown.
    QWidget *row(const QString &taskId) const;
    QString rowSubtitle(const QString &taskId) const;
    bool rowStruck(const QString &taskId) const;
    AppIconButton *statusButton(const QString &taskId) const;
    // Null when the row has no focus button.
    AppIconButton *focusButton(const QString &taskId) const;
    // The row's options menu: its items' labels and whether each is enabled.
    QStringList rowMenuItems(const QString &taskId) const;
    bool rowMenuItemEnabled(const QString &taskId, const QString &label) const;
    void triggerRowMenuItem(const QString &taskId, const QString &label);
    QStringList addMenuItems() const;
    bool addMenuItemEnabled(const QString &label) const;
    void triggerAddMenuItem(const QString &label);
    // The empty state's two buttons and the view-all button; null when not shown.
    AppButton *emptyCreateButton() const;
    AppButton *emptyLinkButton() const;
    AppButton *viewAllButton() const;

    struct Parts;

private:
    void render();

    Goal _goal;
    QList<Task> _tasks;
    GoalLinkedTasksOptions _options;
    DateTime _now;
    QVBoxLayout *_layout = nullptr;
    std::shared_ptr<Parts> _parts;
};

// What the habits card calls back; a null optional callback disables its controls.
struct GoalLinkedHabitsOptions {
    std::function<void(const QString &)> onOpen;
    std::function<void(const QString &)> onUnlink;
    std::function<void(const QString &)> onAdvanceToday; // optional
    std::function<void()> onViewAll;
    std::function<void()> onCreate; // optional
    std::function<void()> onLink;   // optional
};

// "عادت‌های کمک‌کننده": the summary, the add menu, the first four linked habits and "view all".
class GoalLinkedHabitsSection final : public QWidget {
    Q_OBJECT

public:
    static constexpr int previewLimit = 4;

    GoalLinkedHabitsSection(Goal goal, QList<Habit> habits, QSet<QString> doneToday, GoalLinkedHabitsOptions options,
                            QWidget *parent = nullptr);

    // Shows new content in place.
    void setContent(Goal goal, QList<Habit> habits, QSet<QString> doneToday, GoalLinkedHabitsOptions options);

    QString summaryText() const;
    QStringList shownHabitIds() const;
    bool showsEmptyState() const;
    QWidget *row(const QString &habitId) const;
    QString rowSubtitle(const QString &habitId) const;
    bool rowShowsDoneMark(const QString &habitId) const;
    // Presses the row's colour badge.
    void pressBadge(const QString &habitId);
    QStringList rowMenuItems(const QString &habitId) const;
    bool rowMenuItemEnabled(const QString &habitId, const QString &label) const;
    void triggerRowMenuItem(const QString &habitId, const QString &label);
    QStringList addMenuItems() const;
    bool addMenuItemEnabled(const QString &label) const;
    void triggerAddMenuItem(const QString &label);
    AppButton *emptyCreateButton() const;
    AppButton *emptyLinkButton() const;
    AppButton *viewAllButton() const;

    struct Parts;

private:
    void render();

    Goal _goal;
    QList<Habit> _habits;
    QSet<QString> _doneToday;
    GoalLinkedHabitsOptions _options;
    QVBoxLayout *_layout = nullptr;
    std::shared_ptr<Parts> _parts;
};

} // namespace vevuvi
