/*
 * Brings the platform's scheduled task reminders in line with the stored tasks and settings, for
 * all tasks or for one. One run goes at a time: the first request starts drive(), and requests
 * made meanwhile are merged into a queue that drive() empties before it stops. Each caller waits
 * on a shared future that completes when a run covering its request has ended. Failures inside a
 * run are mostly swallowed, so completion means the run ended, not that every reminder was set.
 */
#include "features/tasks/domain/services/task_reminder_coordinator.h"

#include "core/errors/core_error.h"
#include "core/notifications/notification_copy.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/clock_service.h"
#include "core/shared/shared_future.h"
#include "core/shared/spawn.h"
#include "features/settings/domain/repositories/settings_repository.h"
#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <QSet>

#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace vevuvi {

// Held by shared pointer and copied into the coroutines, so a run can finish after the coordinator
// is destroyed.
struct TaskReminderCoordinator::State {
    std::shared_ptr<TaskRepository> tasks;
    std::shared_ptr<SettingsRepository> settings;
    std::shared_ptr<NotificationScheduler> scheduler;
    std::shared_ptr<ClockService> clock;
    // True from the first request until drive() has emptied the queue; it decides whether a
    // request starts a run or joins one.
    bool running = false;
    // The run asked for while one was going; it starts when that one ends.
    std::optional<SharedFuture<void>> queued;
    // The tasks asked for one by one while a run was going, planned after it.
    QSet<QString> queuedIds;
    std::optional<SharedFuture<void>> queuedIdsDone;
};

namespace {

using StatePtr = std::shared_ptr<TaskReminderCoordinator::State>;

// Must use the same midnight test as TaskReminder::resolve(), or the body text would disagree with
// the moment chosen.
bool hasTimeOfDay(const DateTime &scheduledAt)
{
    const DateTime local = scheduledAt.toLocal();
    return local.hour() != 0 || local.minute() != 0 || local.second() != 0;
}

// Schedules, asks the platform whether the reminder is pending, and tries once more after a cancel
// if it is not. The task must have a scheduled time, since it is dereferenced below; both callers
// ensure this by coming here only after resolve() gave a moment.
QCoro::Task<void> scheduleVerified(std::shared_ptr<NotificationScheduler> scheduler, Task task, DateTime at)
{
    const QString body =
        NotificationCopy::taskBody(hasTimeOfDay(*task.scheduledAt()), task.reminder().offsetMinutes, task.id());
    co_await scheduler->scheduleTaskReminder(task.id(), task.title(), body, at);
    const bool pending = co_await scheduler->isTaskReminderPending(task.id());
    if (pending)
        co_return;
    co_await scheduler->cancelTaskReminder(task.id());
    co_await scheduler->scheduleTaskReminder(task.id(), task.title(), body, at);
    const bool pendingNow = co_await scheduler->isTaskReminderPending(task.id());
    // A second miss throws; both callers catch it per task, so the remaining tasks are still
    // planned.
    if (!pendingNow)
        throw StateError(u"Task reminder was not registered by the platform."_s);
}

// Replaces every task reminder: drops them all, then schedules those of open tasks whose moment is
// still ahead.
QCoro::Task<void> runOnce(StatePtr state)
{
    const std::shared_ptr<NotificationScheduler> scheduler = state->scheduler;
    QList<Task> tasks;
    try {
        const AppSettings settings = co_await state->settings->getSettings();
        if (!settings.notificationPreferences.enabled || !settings.notificationPreferences.taskReminders) {
            // Switching off either preference also removes the reminders already scheduled.
            co_await scheduler->cancelAllTaskReminders();
            co_return;
        }
        QCoro::Task<QList<Task>> reading = state->tasks->getTasks();
        // The tasks are read before anything is cancelled, so a failed read leaves the existing
        // reminders in place.
        tasks = co_await std::move(reading);
        co_await scheduler->cancelAllTaskReminders();
    } catch (...) {
        co_return;
    }
    for (const Task &task : std::as_const(tasks)) {
        if (task.isClosed() || !task.reminder().enabled)
            continue;
        const std::optional<DateTime> at = task.reminder().resolve(task.scheduledAt());
        // A moment already past is skipped: for a 10:00 schedule with offset 15, a run at 09:50
        // sets nothing, as 09:45 is gone.
        if (!at || !at->isAfter(state->clock->now()))
            continue;
        try {
            co_await scheduleVerified(scheduler, task, *at);
        } catch (...) {
        }
    }
}

// Cancels and schedules again the reminders of the named tasks alone, from their stored
// records.
QCoro::Task<void> runFor(StatePtr state, QSet<QString> ids)
{
    const std::shared_ptr<NotificationScheduler> scheduler = state->scheduler;
    const std::shared_ptr<TaskRepository> tasks = state->tasks;
    if (!scheduler || !tasks || !state->settings)
        co_return;
    bool enabled = false;
    try {
        const AppSettings settings = co_await state->settings->getSettings();
        enabled = settings.notificationPreferences.enabled && settings.notificationPreferences.taskReminders;
    } catch (...) {
        co_return;
    }
    for (const QString &id : std::as_const(ids)) {
        try {
            std::optional<Task> task;
            // With reminders off the task is not read and stays empty, so the steps below only
            // cancel.
            if (enabled)
                task = co_await tasks->getTaskById(id);
            // Cancelling comes before the checks, so a deleted, closed or unscheduled task loses
            // its old reminder. If the read above throws, this is skipped and the old one stays.
            co_await scheduler->cancelTaskReminder(id);
            if (!task || task->isClosed() || !task->reminder().enabled)
                continue;
            const std::optional<DateTime> at = task->reminder().resolve(task->scheduledAt());
            if (at && at->isAfter(state->clock->now()))
                co_await scheduleVerified(scheduler, *task, *at);
        } catch (...) {
        }
    }
}

// Runs the first reconcile, completes its callers, then each queued one in turn: a full run
// first (it covers the tasks queued one by one), else the queued tasks.
QCoro::Task<void> drive(StatePtr state, SharedFuture<void> first, std::optional<QSet<QString>> ids)
{
    if (ids)
        co_await runFor(state, std::move(*ids));
    else
        co_await runOnce(state);
    // Completed before the queue is served, so the first caller does not wait for later requests.
    first.complete();
    while (state->queued || state->queuedIdsDone) {
        if (state->queued) {
            SharedFuture<void> next = *state->queued;
            // The queue is cleared before the run, not after it. A request that arrives while the
            // run is suspended may concern a change the run has already read past, so it must open
            // a new batch.
            state->queued.reset();
            std::optional<SharedFuture<void>> covered = std::exchange(state->queuedIdsDone, std::nullopt);
            state->queuedIds.clear();
            co_await runOnce(state);
            next.complete();
            // Callers who queued single tasks before this full run are released by it too.
            if (covered)
                covered->complete();
        } else {
            SharedFuture<void> next = *state->queuedIdsDone;
            state->queuedIdsDone.reset();
            // The ids are taken out as the run starts; tasks named during it collect in a fresh
            // set with a new future.
            co_await runFor(state, std::exchange(state->queuedIds, {}));
            next.complete();
        }
    }
    // No suspension lies between the loop's last test and this line, so on one thread no request
    // can be queued and then missed.
    state->running = false;
}

} // namespace

TaskReminderCoordinator::TaskReminderCoordinator(std::shared_ptr<TaskRepository> tasks,
                                                 std::shared_ptr<SettingsRepository> settings,
                                                 std::shared_ptr<NotificationScheduler> scheduler,
                                                 std::shared_ptr<ClockService> clock)
    : _state(std::make_shared<State>(
        State{std::move(tasks), std::move(settings), std::move(scheduler), std::move(clock), false, std::nullopt}))
{
}

TaskReminderCoordinator::~TaskReminderCoordinator() = default;

QCoro::Task<void> TaskReminderCoordinator::reconcileAll()
{
    const StatePtr state = _state;
    if (state->running) {
        // All full requests made during a run share one follow-up: three calls cause one more run,
        // not three.
        if (!state->queued)
            state->queued = SharedFuture<void>();
        const SharedFuture<void> next = *state->queued;
        co_await next;
        co_return;
    }
    // Set before drive() starts, so a request made while it is suspended joins the queue instead
    // of starting a second run.
    state->running = true;
    const SharedFuture<void> mine;
    spawnReported(drive(state, mine, std::nullopt));
    // Waits for this request's run alone, while drive() may go on with queued ones.
    co_await mine;
}

QCoro::Task<void> TaskReminderCoordinator::reconcileTask(QString taskId)
{
    const StatePtr state = _state;
    if (state->running) {
        // A full run already waiting will read this task as well, so the request just joins it.
        if (state->queued) {
            const SharedFuture<void> next = *state->queued;
            co_await next;
            co_return;
        }
        // A set, so repeated requests for the same task are planned once; tasks queued together
        // share one future.
        state->queuedIds.insert(taskId);
        if (!state->queuedIdsDone)
            state->queuedIdsDone = SharedFuture<void>();
        const SharedFuture<void> next = *state->queuedIdsDone;
        co_await next;
        co_return;
    }
    state->running = true;
    const SharedFuture<void> mine;
    spawnReported(drive(state, mine, QSet<QString>{taskId}));
    co_await mine;
}

} // namespace vevuvi
