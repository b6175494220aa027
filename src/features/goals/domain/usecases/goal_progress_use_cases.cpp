/*
 * Records progress on a goal, lists a goal's stored revisions and restores a goal from one of
 * them. The two writing operations share one pattern: take the repository's write gate for the
 * goal id, load the goal while holding it, build a patch and hand the copy to the repository, so
 * the changes start from the state read under the lock. Each write raises the revision by one and
 * appends to the change history. Restoring also reads tasks and habits and detaches those whose
 * milestone is absent from the restored goal.
 */
#include "features/goals/domain/usecases/goal_progress_use_cases.h"

#include "core/errors/app_exception.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/repositories/goal_revision_repository.h"
#include "features/goals/domain/services/goal_number_text.h"
#include "features/goals/domain/services/goal_validator.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QSet>

#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Criteria set on the goal win; otherwise a single one is derived from its type, so the result is
// never empty. A hybrid goal with no criteria yields allMilestones, which makes RecordGoalProgress
// reject manual entries for it.
QList<GoalSuccessCriterion> effectiveCriteria(const Goal &goal)
{
    if (!goal.successCriteria().isEmpty())
        return goal.successCriteria();
    switch (goal.type()) {
    case GoalType::numeric:
        return {GoalSuccessCriterion::numericTarget};
    case GoalType::habitBased:
        return {GoalSuccessCriterion::habitConsistency};
    case GoalType::milestoneBased:
    case GoalType::hybrid:
        break;
    }
    return {GoalSuccessCriterion::allMilestones};
}

// Throws and never returns, so each check that calls it acts as a guard: the code after it may
// rely on the condition having been ruled out.
[[noreturn]] void refuse(const QString &message)
{
    throw ValidationException(message);
}

} // namespace

RecordGoalProgress::RecordGoalProgress(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                                       std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

QCoro::Task<Goal> RecordGoalProgress::call(RecordGoalProgressInput input)
{
    if (input.goalId.trimmed().isEmpty())
        refuse(u"شناسه هدف معتبر نیست."_s);
    // The copy lives in the coroutine frame, so the repository survives the suspension below. It
    // is declared before the lock and therefore destroyed after it.
    const std::shared_ptr<GoalRepository> goals = _goals;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({input.goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    // Read only once the lock is held, because the entries, history and revision number written at
    // the end are all derived from this copy.
    const std::optional<Goal> goal = goals->getById(input.goalId);
    if (!goal)
        throwGoalNotFound();
    if (goal->isFinished())
        refuse(u"برای هدف پایان‌یافته نمی‌توان پیشرفت تازه ثبت کرد."_s);
    const QList<GoalSuccessCriterion> criteria = effectiveCriteria(*goal);
    const bool numericAllowed = criteria.contains(GoalSuccessCriterion::numericTarget);
    const bool manualAllowed = criteria.contains(GoalSuccessCriterion::manual);
    const std::optional<double> &value = input.numericValue;
    const std::optional<double> &ratio = input.resultRatio;
    if (value && !numericAllowed)
        refuse(u"پیشرفت این هدف با مقدار عددی ثبت نمی‌شود."_s);
    if (ratio && !manualAllowed)
        refuse(
            u"درصد این هدف خودکار محاسبه می‌شود و دستی قابل تغییر نیست."_s);
    // Reached only when neither a value nor a ratio was given, since the two checks above reject
    // either one here. The tests run in order, so a goal with both habitConsistency and
    // activityCount gets the habit message.
    if (!numericAllowed && !manualAllowed) {
        if (criteria.contains(GoalSuccessCriterion::habitConsistency))
            refuse(
                u"پیشرفت این هدف از انجام عادت‌های مرتبط محاسبه می‌شود."_s);
        if (criteria.contains(GoalSuccessCriterion::activityCount))
            refuse(
                u"پیشرفت این هدف از تعداد کارهای تکمیل‌شده محاسبه می‌شود."_s);
        refuse(
            u"پیشرفت این هدف از مرحله‌ها و کارهای مرتبط محاسبه می‌شود."_s);
    }
    if (value && !std::isfinite(*value))
        refuse(u"مقدار پیشرفت معتبر نیست."_s);
    if (numericAllowed && value && !goal->targetValue())
        refuse(u"برای این هدف هنوز مقدار مقصد مشخص نشده است."_s);
    // The finite test is needed as well as the range: NaN compares false with both bounds and
    // would otherwise pass. The bounds themselves are accepted, so 0.0, 0.35 and 1.0 are valid
    // while 35 is refused.
    if (ratio && (!std::isfinite(*ratio) || *ratio < 0.0 || *ratio > 1.0))
        refuse(u"درصد پیشرفت باید بین صفر تا صد باشد."_s);
    // From here on at least one of value and ratio is present. The last message is for goals that
    // accept both kinds.
    if (!value && !ratio) {
        if (manualAllowed && !numericAllowed)
            refuse(u"درصد پیشرفت را مشخص کن."_s);
        if (numericAllowed && !manualAllowed)
            refuse(u"مقدار فعلی هدف را وارد کن."_s);
        refuse(u"یک مقدار جدید یا درصد پیشرفت ثبت کن."_s);
    }

    // One timestamp serves the entry, the history record and the goal's updatedAt, so the three
    // agree exactly.
    const DateTime now = _clock->now();
    const QString note = input.note.trimmed();
    const GoalProgressEntry entry({.id = _uuid->generateSortable(),
                                   .recordedAt = now,
                                   .createdAt = now,
                                   .numericValue = value,
                                   .resultRatio = ratio,
                                   .note = note});
    GoalChangeMetadata metadata;
    if (value)
        metadata.append({u"numericValue"_s, goalMetadataNumber(*value)});
    if (ratio)
        metadata.append({u"resultRatio"_s, goalMetadataNumber(*ratio)});
    // The final branch means a ratio alone, because an input with neither was refused earlier.
    const QString title = value && ratio ? u"پیشرفت هدف به‌روزرسانی شد"_s
                          : value        ? u"مقدار فعلی هدف به‌روزرسانی شد"_s
                                         : u"پیشرفت دستی هدف ثبت شد"_s;
    const GoalChangeRecord record(_uuid->generateSortable(), now, title, GoalChangeType::progressRecorded, note,
                                  metadata);
    QList<GoalProgressEntry> entries = goal->progressEntries();
    entries.append(entry);
    QList<GoalChangeRecord> history = goal->changeHistory();
    history.append(record);
    GoalPatch patch;
    // An entry with only a ratio leaves currentValue out of the patch; the ratio is kept in the
    // progress entry.
    if (value)
        patch.currentValue = *value;
    patch.progressEntries = entries;
    patch.changeHistory = history;
    patch.updatedAt = now;
    patch.revision = goal->revision() + 1;
    co_return goals->update(goal->copyWith(patch));
}

GetGoalRevisions::GetGoalRevisions(std::shared_ptr<GoalRevisionRepository> revisions) : _revisions(std::move(revisions))
{
}

QCoro::Task<QList<GoalRevision>> GetGoalRevisions::call(QString goalId)
{
    co_return _revisions->getForGoal(goalId, 25);
}

RestoreGoalRevision::RestoreGoalRevision(std::shared_ptr<GoalRepository> goals,
                                         std::shared_ptr<GoalRevisionRepository> revisions,
                                         std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits,
                                         std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)),
      _revisions(std::move(revisions)),
      _tasks(std::move(tasks)),
      _habits(std::move(habits)),
      _uuid(std::move(uuid)),
      _clock(std::move(clock))
{
}

QCoro::Task<Goal> RestoreGoalRevision::call(QString goalId, QString revisionId)
{
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<HabitRepository> habits = _habits;
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    const std::optional<Goal> current = goals->getById(goalId);
    if (!current)
        throwGoalNotFound();
    const std::optional<GoalRevision> revision = _revisions->getById(revisionId);
    // A revision belonging to another goal is reported exactly like a missing one, so a snapshot
    // can't be applied across goals.
    if (!revision || revision->goalId != goalId)
        throw NotFoundException(u"نسخه انتخاب‌شده پیدا نشد."_s);

    const DateTime now = _clock->utcNow();
    // History continues from the current goal, not the snapshot, so records made after the
    // snapshot survive the restore.
    QList<GoalChangeRecord> history = current->changeHistory();
    history.append(GoalChangeRecord(
        _uuid->generateSortable(), now, u"نسخه قبلی بازیابی شد"_s, GoalChangeType::revisionRestored,
        u"نسخه "_s + StringX::toPersianDigits(QString::number(revision->sourceRevision)) + u" هدف بازیابی شد."_s,
        {{u"revisionId"_s, revision->id}}));

    // The restored milestones keep only tasks that stay linked to this goal and milestone.
    QCoro::Task<QList<Task>> listing = tasks->getTasks(allTasks());
    // This one listing serves both the link filtering below and the later detaching of tasks.
    const QList<Task> allTaskList = co_await std::move(listing);
    QList<Milestone> milestones;
    for (const Milestone &milestone : revision->snapshot.milestones()) {
        QStringList kept;
        // Keeps the snapshot's order and drops ids whose task is gone or now sits elsewhere. If
        // the snapshot lists a, b, c and b has since moved to another milestone, the result is a,
        // c.
        for (const QString &taskId : milestone.linkedTaskIds()) {
            for (const Task &task : allTaskList) {
                if (task.id() == taskId && task.goalId() == goalId && task.milestoneId() == milestone.id()) {
                    kept.append(taskId);
                    break;
                }
            }
        }
        milestones.append(kept == milestone.linkedTaskIds() ? milestone : milestone.copyWith({.linkedTaskIds = kept}));
    }

    GoalPatch patch;
    patch.id = current->id();
    patch.createdAt = current->createdAt();
    patch.updatedAt = now;
    // Counts on from the current goal rather than the snapshot: restoring revision 4 while the
    // goal is at 9 gives 10, so the number never runs backwards.
    patch.revision = current->revision() + 1;
    patch.changeHistory = history;
    patch.milestones = milestones;
    const Goal restored = revision->snapshot.copyWith(patch);
    // Must stay ahead of the task and habit writes below, so that a snapshot failing validation
    // throws before anything is changed.
    GoalValidator::validate(restored);

    // Ids of the milestones that exist after the restore; tasks and habits pointing outside this
    // set are detached.
    QSet<QString> valid;
    for (const Milestone &milestone : restored.milestones())
        valid.insert(milestone.id());
    for (const Task &task : allTaskList) {
        // Tasks of other goals, tasks without a milestone and tasks whose milestone survives are
        // not written, so their revision stays the same.
        if (task.goalId() != goalId || !task.milestoneId() || valid.contains(*task.milestoneId()))
            continue;
        // The task store reads a missing milestone back from a "milestone:" tag, so the tags
        // naming a vanished milestone go too; every other tag stays.
        QStringList tags;
        for (const QString &tag : task.tags()) {
            // The text after the prefix is taken as the milestone id. With only m1 restored,
            // "milestone:m1" stays and "milestone:m2" goes.
            if (!tag.startsWith(milestoneTagPrefix) || valid.contains(tag.mid(milestoneTagPrefix.size())))
                tags.append(tag);
        }
        TaskPatch taskPatch;
        taskPatch.milestoneId = std::nullopt;
        taskPatch.tags = tags;
        taskPatch.updatedAt = now;
        taskPatch.revision = task.revision() + 1;
        QCoro::Task<Task> writing = tasks->updateTask(task.copyWith(taskPatch));
        co_await std::move(writing);
    }
    QCoro::Task<QList<Habit>> habitListing = habits->getHabits(true);
    const QList<Habit> allHabits = co_await std::move(habitListing);
    for (const Habit &habit : allHabits) {
        // Same selection as for tasks, but habits need no tag clean-up here.
        if (habit.goalId() != goalId || !habit.milestoneId() || valid.contains(*habit.milestoneId()))
            continue;
        HabitPatch habitPatch;
        habitPatch.milestoneId = std::nullopt;
        habitPatch.updatedAt = now;
        habitPatch.revision = habit.revision() + 1;
        QCoro::Task<Habit> writing = habits->updateHabit(habit.copyWith(habitPatch));
        co_await std::move(writing);
    }
    // The goal is stored last, after the tasks and habits have been written, and still under the
    // lock.
    co_return goals->update(restored);
}

} // namespace vevuvi
