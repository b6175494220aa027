/*
 * Joins tasks and habits to goals and parts them again. A task's link is kept in two places, on
 * the task itself (goal, milestone and milestone tag) and in the linked task list of a milestone,
 * so both sides are updated under the goal's write gate. Should one of these writes fail, the
 * loaded state is put back and the first error is thrown on. A habit's link is changed on the
 * habit alone, with a single write.
 */
#include "features/goals/domain/usecases/link_habit_to_goal.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_habit_from_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Puts the task back as it was loaded, over whatever revision is stored now.
QCoro::Task<void> restoreTask(std::shared_ptr<TaskRepository> tasks, std::shared_ptr<ClockService> clock, Task loaded)
{
    try {
        QCoro::Task<std::optional<Task>> reading = tasks->getTaskById(loaded.id());
        const std::optional<Task> current = co_await std::move(reading);
        if (!current)
            co_return;
        // The stored record is read only for its revision, and the content comes from the loaded
        // one. If the task was loaded at revision 4 and is stored at 5, it goes back at 6, so the
        // number never falls. A task that is gone is not created again.
        TaskPatch patch;
        patch.updatedAt = clock->utcNow();
        patch.revision = current->revision() + 1;
        Task restored = loaded.copyWith(patch);
        QCoro::Task<Task> writing = tasks->updateTask(std::move(restored));
        co_await std::move(writing);
    } catch (...) {
        // A failed restore leaves the error of the failed write to report.
    }
}

// Puts the goal's milestones back as they were loaded.
void restoreMilestones(GoalRepository &goals, const ClockService &clock, const Goal &loaded)
{
    // Only the milestones are taken from the loaded goal; its other fields stay as they are stored
    // now. Errors are swallowed so that the caller can finish its other restores and report the
    // failure that started them.
    try {
        const std::optional<Goal> current = goals.getById(loaded.id());
        if (current)
            goals.update(withMilestones(*current, loaded.milestones(), clock.utcNow(), current->revision() + 1));
    } catch (...) {
    }
}

} // namespace

LinkTaskToGoal::LinkTaskToGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                               std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _clock(std::move(clock))
{
}

// Moves a task to a goal, and to one of its milestones if given, taking it off its former goal in
// the same call. All checks come before the first write.
QCoro::Task<void> LinkTaskToGoal::call(QString goalId, std::optional<QString> milestoneId, QString taskId)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<ClockService> clock = _clock;

    // The task's present goal decides which goals to lock; a task moved meanwhile is read again.
    GoalWriteGate::Lock lock;
    std::optional<Task> task;
    // The goal to lock is known only from the task, which may change while the gate is awaited. So
    // the task is read, the gate taken and the task read again; a different goal on the second
    // reading starts another round, with three rounds at most.
    for (int attempt = 0;; ++attempt) {
        QCoro::Task<std::optional<Task>> peeking = tasks->getTaskById(taskId);
        const std::optional<Task> seen = co_await std::move(peeking);
        // A missing task counts as one without a goal, so the loop can end and the error is raised
        // below.
        const QString seenGoal = seen ? normalizedId(seen->goalId()) : QString();
        QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId, seenGoal});
        lock = co_await std::move(locking);
        QCoro::Task<std::optional<Task>> reading = tasks->getTaskById(taskId);
        task = co_await std::move(reading);
        if (attempt >= 2 || (task ? normalizedId(task->goalId()) : QString()) == seenGoal)
            break;
        // The next round asks for the target goal again, so the lock is given up first; otherwise
        // this call could wait for itself.
        lock.release();
    }

    const std::optional<Goal> target = goals->getById(goalId);
    if (!target)
        throwGoalNotFound();
    if (target->isFinished())
        throw ConflictException(
            u"نمی‌توان مورد جدیدی را به هدف پایان‌یافته متصل کرد."_s);
    if (!task)
        throw NotFoundException(u"کار پیدا نشد."_s);
    // An empty id means a link to the goal as a whole, without a milestone.
    const QString milestone = normalizedId(milestoneId);
    if (!milestone.isEmpty() && !target->milestoneById(milestone))
        throw NotFoundException(u"قدم پیدا نشد."_s);

    const DateTime now = clock->utcNow();
    const QString previousId = normalizedId(task->goalId());
    std::optional<Goal> previous;
    // A former goal is handled apart only if it differs from the target. For a move within one
    // goal the target's own list is enough, and a second update of the same goal would overwrite
    // the first. If the former goal cannot be loaded, that side is skipped.
    if (!previousId.isEmpty() && previousId != goalId)
        previous = goals->getById(previousId);

    QList<Milestone> previousMilestones;
    bool previousChanged = false;
    if (previous) {
        previousMilestones = withoutTask(previous->milestones(), taskId);
        previousChanged = linkedTasksChanged(previous->milestones(), previousMilestones);
    }
    // The task is taken out before it is added to the chosen milestone, so linking it again to the
    // same one does not list it twice.
    QList<Milestone> targetMilestones = withoutTask(target->milestones(), taskId);
    for (Milestone &entry : targetMilestones) {
        if (milestone.isEmpty() || entry.id() != milestone)
            continue;
        QStringList ids = entry.linkedTaskIds();
        ids.append(taskId);
        MilestonePatch patch{.linkedTaskIds = ids};
        // A milestone that was done is reopened, because its progress now depends on a task that
        // has just joined it.
        if (entry.isDone()) {
            patch.status = MilestoneStatus::notStarted;
            patch.progress = 0.0;
            patch.completedAt = std::nullopt;
        }
        entry = entry.copyWith(patch);
        break;
    }
    // The comparison spares the goal a write and a new revision when its lists stay the same, as
    // when a task joins the goal without a milestone and was in none before.
    const bool targetChanged = linkedTasksChanged(target->milestones(), targetMilestones);

    // Old milestone tags are removed before the new one is added, so the tags name the same
    // milestone as milestoneId.
    QStringList tags = withoutMilestoneTags(task->tags());
    if (!milestone.isEmpty())
        tags.append(milestoneTagPrefix + milestone);
    TaskPatch taskPatch;
    taskPatch.goalId = goalId;
    // An empty Clearable sets the field to nothing, which differs from leaving it out of the
    // patch: the task would then keep its former milestone.
    taskPatch.milestoneId = milestone.isEmpty() ? Clearable<QString>(std::nullopt) : Clearable<QString>(milestone);
    taskPatch.tags = tags;
    taskPatch.updatedAt = now;
    taskPatch.revision = task->revision() + 1;
    Task linked = task->copyWith(taskPatch);

    // C++ does not allow co_await inside a catch block. The error is therefore kept here, and the
    // restoring is done after the block has ended.
    std::exception_ptr failure;
    try {
        if (previousChanged)
            goals->update(withMilestones(*previous, previousMilestones, now, previous->revision() + 1));
        if (targetChanged)
            goals->update(withMilestones(*target, targetMilestones, now, target->revision() + 1));
        QCoro::Task<Task> writing = tasks->updateTask(std::move(linked));
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // The flags tell which goals were due to be written, not how far the writes got. A goal
        // that had not been reached yet just gets the same milestones again under a higher
        // revision.
        QCoro::Task<void> restoring = restoreTask(tasks, clock, *task);
        co_await std::move(restoring);
        if (targetChanged)
            restoreMilestones(*goals, *clock, *target);
        if (previousChanged)
            restoreMilestones(*goals, *clock, *previous);
        std::rethrow_exception(failure);
    }
}

UnlinkTaskFromGoal::UnlinkTaskFromGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                                       std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _clock(std::move(clock))
{
}

// Removes a task from a goal on both sides, and writes only the side that has something to remove.
QCoro::Task<void> UnlinkTaskFromGoal::call(QString goalId, QString taskId)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<ClockService> clock = _clock;

    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const std::optional<Goal> goal = goals->getById(goalId);
    QCoro::Task<std::optional<Task>> reading = tasks->getTaskById(taskId);
    const std::optional<Task> task = co_await std::move(reading);
    if (!goal)
        throwGoalNotFound();
    if (!task)
        throw NotFoundException(u"کار پیدا نشد."_s);
    const QString current = normalizedId(task->goalId());
    // A task without a goal passes this test, so a leftover entry in the goal's milestone lists
    // can still be cleared.
    if (!current.isEmpty() && current != goalId)
        throw ConflictException(u"این کار به هدف دیگری متصل است."_s);

    const DateTime now = clock->utcNow();
    const QList<Milestone> milestones = withoutTask(goal->milestones(), taskId);
    const bool goalChanged = linkedTasksChanged(goal->milestones(), milestones);
    // Either id is reason enough to write the task, even when the goal's lists do not mention it.
    const bool taskChanged = task->goalId().has_value() || task->milestoneId().has_value();

    std::exception_ptr failure;
    try {
        if (goalChanged)
            goals->update(withMilestones(*goal, milestones, now, goal->revision() + 1));
        if (taskChanged) {
            TaskPatch patch;
            patch.goalId = std::nullopt;
            patch.milestoneId = std::nullopt;
            patch.tags = withoutMilestoneTags(task->tags());
            patch.updatedAt = now;
            patch.revision = task->revision() + 1;
            QCoro::Task<Task> writing = tasks->updateTask(task->copyWith(patch));
            co_await std::move(writing);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // As with linking, the task goes back first, then the goal, and then the first error is thrown
    // again.
    if (failure) {
        QCoro::Task<void> restoring = restoreTask(tasks, clock, *task);
        co_await std::move(restoring);
        if (goalChanged)
            restoreMilestones(*goals, *clock, *goal);
        std::rethrow_exception(failure);
    }
}

LinkHabitToGoal::LinkHabitToGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<HabitRepository> habits,
                                 std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _habits(std::move(habits)), _clock(std::move(clock))
{
}

// Points the habit at the goal, replacing a goal it may have had. The goal is read for the checks
// only and is not written.
QCoro::Task<void> LinkHabitToGoal::call(QString goalId, QString habitId, std::optional<QString> milestoneId)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::shared_ptr<ClockService> clock = _clock;

    const std::optional<Goal> goal = goals->getById(goalId);
    QCoro::Task<std::optional<Habit>> reading = habits->getHabitById(habitId);
    const std::optional<Habit> habit = co_await std::move(reading);
    if (!goal)
        throwGoalNotFound();
    if (goal->isFinished())
        throw ConflictException(
            u"نمی‌توان مورد جدیدی را به هدف پایان‌یافته متصل کرد."_s);
    if (!habit)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    const QString milestone = normalizedId(milestoneId);
    if (!milestone.isEmpty() && !goal->milestoneById(milestone))
        throw NotFoundException(u"مرحله پیدا نشد."_s);

    HabitPatch patch;
    patch.goalId = goalId;
    // Without a milestone the old one is cleared explicitly, since it may belong to the former
    // goal.
    patch.milestoneId = milestone.isEmpty() ? Clearable<QString>(std::nullopt) : Clearable<QString>(milestone);
    patch.updatedAt = clock->utcNow();
    patch.revision = habit->revision() + 1;
    QCoro::Task<Habit> writing = habits->updateHabit(habit->copyWith(patch));
    co_await std::move(writing);
}

UnlinkHabitFromGoal::UnlinkHabitFromGoal(std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock)
    : _habits(std::move(habits)), _clock(std::move(clock))
{
}

QCoro::Task<void> UnlinkHabitFromGoal::call(QString goalId, QString habitId)
{
    const std::shared_ptr<HabitRepository> habits = _habits;
    const std::shared_ptr<ClockService> clock = _clock;
    QCoro::Task<std::optional<Habit>> reading = habits->getHabitById(habitId);
    const std::optional<Habit> habit = co_await std::move(reading);
    if (!habit)
        throw NotFoundException(u"عادت پیدا نشد."_s);
    const QString current = normalizedId(habit->goalId());
    // A habit without a goal is already in the wanted state, so the call succeeds without a write
    // and can be repeated.
    if (current.isEmpty())
        co_return;
    // The stored id was normalized above, so the given one is trimmed too before the two are
    // compared.
    if (current != goalId.trimmed())
        throw ConflictException(u"این عادت به هدف دیگری متصل است."_s);
    HabitPatch patch;
    patch.goalId = std::nullopt;
    patch.milestoneId = std::nullopt;
    patch.updatedAt = clock->utcNow();
    patch.revision = habit->revision() + 1;
    QCoro::Task<Habit> writing = habits->updateHabit(habit->copyWith(patch));
    co_await std::move(writing);
}

} // namespace vevuvi
