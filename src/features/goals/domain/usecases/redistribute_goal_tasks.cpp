/*
 * Moves the open tasks of one goal onto its remaining active days in proportion to their order.
 * The public entry takes the goal's write lock and hands over to callLocked, which does the work
 * and relies on that lock being held. There the goal is checked first, then the days and the tasks
 * are collected, each task is written in turn, and the goal is written last with a history record.
 * Because of that order, the record exists only when every task write has succeeded.
 */
#include "features/goals/domain/usecases/redistribute_goal_tasks.h"

#include "core/errors/app_exception.h"
#include "core/extensions/string_x.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/domain/usecases/goal_schedule_planner.h"
#include "features/goals/domain/usecases/goal_use_case_support.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace vevuvi {

using namespace goal_use_cases;

namespace {

// Tasks in other statuses keep their dates and are not counted in the result.
bool movable(TaskStatus status)
{
    return status == TaskStatus::inbox || status == TaskStatus::planned || status == TaskStatus::notCompleted;
}

} // namespace

RedistributeGoalTasks::RedistributeGoalTasks(std::shared_ptr<GoalRepository> goals,
                                             std::shared_ptr<TaskRepository> tasks, std::shared_ptr<UuidService> uuid,
                                             std::shared_ptr<ClockService> clock)
    : _goals(std::move(goals)), _tasks(std::move(tasks)), _uuid(std::move(uuid)), _clock(std::move(clock))
{
}

QCoro::Task<RedistributeGoalTasksResult> RedistributeGoalTasks::call(QString goalId,
                                                                     std::optional<GoalReviewAdjustment> adjustment)
{
    // This copy sits in the coroutine frame and is declared before the lock, so the repository
    // that owns the gate is destroyed after the lock.
    const std::shared_ptr<GoalRepository> goals = _goals;
    // Locking comes before the goal is read, so another holder of this goal's lock cannot change
    // it between the read and the final update.
    QCoro::Task<GoalWriteGate::Lock> locking = goals->writeGate().acquire({goalId});
    const GoalWriteGate::Lock lock = co_await std::move(locking);
    QCoro::Task<RedistributeGoalTasksResult> running = callLocked(std::move(goalId), adjustment);
    co_return co_await std::move(running);
}

QCoro::Task<RedistributeGoalTasksResult>
RedistributeGoalTasks::callLocked(QString goalId, std::optional<GoalReviewAdjustment> adjustment)
{
    // Members are read only here, before the first suspension; the rest of the coroutine uses
    // these copies.
    const std::shared_ptr<GoalRepository> goals = _goals;
    const std::shared_ptr<TaskRepository> tasks = _tasks;
    const std::shared_ptr<UuidService> uuid = _uuid;
    const std::shared_ptr<ClockService> clock = _clock;

    const std::optional<Goal> goal = goals->getById(goalId);
    if (!goal)
        throwGoalNotFound();
    if (!goal->targetDate())
        throw ValidationException(u"برای بازتوزیع، ابتدا مهلت هدف را مشخص کن."_s);
    const GoalStatus status = goal->status();
    if (status == GoalStatus::completed || status == GoalStatus::abandoned || status == GoalStatus::archived)
        throw ValidationException(
            u"فعالیت‌های هدف پایان‌یافته قابل بازتوزیع نیستند."_s);
    const DateTime now = clock->now();
    // The empty check below guarantees at least one day, which the index m - 1 in the loop depends
    // on.
    QList<DateTime> days = goalActiveDays(*goal, now);
    if (days.isEmpty())
        throw ValidationException(u"تا مهلت هدف هیچ روز فعالی وجود ندارد."_s);
    // Intensify keeps the front three quarters of the days, rounded up: 8 days become 6 and 5
    // become 4, while 3 stay 3. An empty adjustment compares unequal and keeps the full list.
    if (adjustment == GoalReviewAdjustment::intensify && days.size() > 2)
        days = days.mid(0, std::max<qsizetype>(1, qsizetype(std::ceil(double(days.size()) * 0.75))));

    QCoro::Task<QList<Task>> reading = tasks->getTasks(allTasks());
    const QList<Task> all = co_await std::move(reading);
    QList<Task> open;
    for (const Task &t : all)
        if (t.goalId() && *t.goalId() == goal->id() && movable(t.status()))
            open.push_back(t);
    if (open.isEmpty())
        throw ValidationException(u"این هدف کار فعال برای بازتوزیع ندارد."_s);
    // A stable sort leaves tasks that compare equal in the order the repository gave them.
    std::stable_sort(open.begin(), open.end(), goalTaskBefore);

    const qsizetype n = open.size();
    const qsizetype m = days.size();
    for (qsizetype i = 0; i < n; ++i) {
        const Task &t = open[i];
        // Integer division spreads the tasks evenly. With 5 tasks and 3 days the indexes are 0, 0,
        // 1, 1, 2; with 2 tasks and 7 days they are 0 and 3.
        const DateTime day = days[std::min(m - 1, i * m / n)];
        TaskPatch patch;
        std::optional<DateTime> scheduled;
        // A task with a time keeps its local hour and minute and changes only the day; one without
        // a time gets just a due date.
        if (t.scheduledAt()) {
            const DateTime at = t.scheduledAt()->toLocal();
            scheduled = DateTime::local(day.year(), day.month(), day.day(), at.hour(), at.minute());
            patch.scheduledAt = *scheduled;
        }
        // A start of 14:30 with an estimate of 90 minutes is due at 16:00. If either the start or
        // the estimate is missing, the task is due at 23:59 of its day.
        if (scheduled && t.estimatedDuration())
            patch.dueAt = scheduled->add(*t.estimatedDuration());
        else
            patch.dueAt = DateTime::local(day.year(), day.month(), day.day(), 23, 59);
        patch.updatedAt = now;
        patch.revision = t.revision() + 1;
        QCoro::Task<Task> writing = tasks->updateTask(t.copyWith(patch));
        co_await std::move(writing);
    }

    // m is the number of days available after the intensify cut, not of days that received a task:
    // 2 tasks over 7 days are recorded as 7.
    GoalChangeMetadata metadata{{u"taskCount"_s, QString::number(n)}, {u"activeDayCount"_s, QString::number(m)}};
    if (adjustment)
        metadata.append({u"adjustment"_s, enumName(*adjustment)});
    QList<GoalChangeRecord> history = goal->changeHistory();
    history.append(GoalChangeRecord(uuid->generateSortable(), now, u"کارهای آینده بازتوزیع شدند"_s,
                                    GoalChangeType::tasksRedistributed,
                                    StringX::toPersianDigits(QString::number(n)) + u" کار روی "_s
                                        + StringX::toPersianDigits(QString::number(m)) + u" روز فعال توزیع شد."_s,
                                    metadata));
    GoalPatch patch;
    patch.changeHistory = history;
    patch.updatedAt = now;
    patch.revision = goal->revision() + 1;
    const Goal stored = goals->update(goal->copyWith(patch));
    co_return RedistributeGoalTasksResult{stored, int(n), int(m)};
}

} // namespace vevuvi
