/*
 * Holds the small helpers that the goal use cases share for milestone links, tags, task order and
 * the not-found error. They work on their arguments alone and hand back new values, so storing a
 * changed goal is left to the caller.
 */
#include "features/goals/domain/usecases/goal_use_case_support.h"

#include "core/errors/app_exception.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_filter.h"

using namespace Qt::StringLiterals;

namespace vevuvi::goal_use_cases {

QString normalizedId(const std::optional<QString> &id)
{
    return id ? id->trimmed() : QString();
}

QStringList withoutMilestoneTags(const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        if (!tag.startsWith(milestoneTagPrefix))
            kept.append(tag);
    }
    return kept;
}

// Both the position of a milestone and the order of ids within it count: `[a, b]` against `[b, a]`
// is a change.
bool linkedTasksChanged(const QList<Milestone> &before, const QList<Milestone> &after)
{
    if (before.size() != after.size())
        return true;
    for (qsizetype i = 0; i < before.size(); ++i) {
        if (before[i].linkedTaskIds() != after[i].linkedTaskIds())
            return true;
    }
    return false;
}

// Keeps the number and order of milestones, so the result can be compared by position with
// `linkedTasksChanged`.
QList<Milestone> withoutTask(const QList<Milestone> &milestones, const QString &taskId)
{
    QList<Milestone> result;
    result.reserve(milestones.size());
    for (const Milestone &milestone : milestones) {
        if (!milestone.linkedTaskIds().contains(taskId)) {
            result.append(milestone);
            continue;
        }
        QStringList ids = milestone.linkedTaskIds();
        ids.removeAll(taskId);
        result.append(milestone.copyWith({.linkedTaskIds = ids}));
    }
    return result;
}

// The revision is stored as given, not raised here; the caller passes the new number.
Goal withMilestones(const Goal &goal, const QList<Milestone> &milestones, const DateTime &now, int revision)
{
    GoalPatch patch;
    patch.milestones = milestones;
    patch.updatedAt = now;
    patch.revision = revision;
    return goal.copyWith(patch);
}

// Sets no goal, so callers must pick out their goal's tasks themselves.
TaskFilter allTasks()
{
    TaskFilter filter;
    filter.includeArchived = true;
    return filter;
}

bool goalTaskBefore(const Task &a, const Task &b)
{
    const std::optional<DateTime> da = a.scheduledAt() ? a.scheduledAt() : a.dueAt();
    const std::optional<DateTime> db = b.scheduledAt() ? b.scheduledAt() : b.dueAt();
    // Past this check both dates are present or both are missing, which is why testing `da` alone
    // is enough before `*db` is read.
    if (da.has_value() != db.has_value())
        return da.has_value();
    if (da && !da->isAtSameMomentAs(*db))
        return da->isBefore(*db);
    if (a.priority() != b.priority())
        return taskPriorityRank(a.priority()) > taskPriorityRank(b.priority());
    return a.createdAt().isBefore(b.createdAt());
}

void throwGoalNotFound()
{
    throw NotFoundException(u"هدف پیدا نشد."_s);
}

} // namespace vevuvi::goal_use_cases
