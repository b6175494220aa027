#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vevuvi {

class Task;
struct TaskFilter;

namespace goal_use_cases {

// The prefix of the tag that names a task's milestone.
inline const QString milestoneTagPrefix = QStringLiteral("milestone:");

// The id trimmed; blank or missing gives "".
QString normalizedId(const std::optional<QString> &id);
// The tags without any "milestone:" tag.
QStringList withoutMilestoneTags(const QStringList &tags);
// Differ in count, or at a position in the linked task lists.
bool linkedTasksChanged(const QList<Milestone> &before, const QList<Milestone> &after);
// The milestones with the task taken out of every linked list.
QList<Milestone> withoutTask(const QList<Milestone> &milestones, const QString &taskId);
// The goal's next version with these milestones.
Goal withMilestones(const Goal &goal, const QList<Milestone> &milestones, const DateTime &now, int revision);
// Every task of the scope, archived ones included, in manual order.
TaskFilter allTasks();
// The goal screens' task order: dated (scheduled, else due) before undated, by that date,
// then higher priority, then older.
bool goalTaskBefore(const Task &a, const Task &b);
// The items linked to a goal (tasks, habits), by goal id, each list in the items' order.
template <typename Item>
QHash<QString, QList<Item>> byGoal(const QList<Item> &items)
{
    QHash<QString, QList<Item>> grouped;
    for (const Item &item : items) {
        if (item.goalId())
            grouped[*item.goalId()].push_back(item);
    }
    return grouped;
}
// NotFoundException "هدف پیدا نشد.".
[[noreturn]] void throwGoalNotFound();

} // namespace goal_use_cases
} // namespace vevuvi
