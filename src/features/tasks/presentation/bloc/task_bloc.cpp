/*
 * Drives the task screens: each event is matched to a handler that reads or changes tasks through
 * the use cases and emits a new state. Reads go through load or silentRefresh, changes through
 * mutate, which runs an action, plans reminders and alarms again and reads the lists anew.
 * Handlers overlap, so they rely on the load number, the saving status and isClosed(), checked
 * again after suspensions. Failures are mapped into the state instead of leaving the handler.
 */
#include "features/tasks/presentation/bloc/task_bloc.h"

#include "core/errors/app_exception.h"
#include "core/errors/error_mapper.h"
#include "core/events/event_bus.h"
#include "core/events/goal_connection_changed_event.h"
#include "core/shared/clock_service.h"
#include "core/shared/first_frame_gate.h"
#include "core/shared/stack_trace.h"
#include "features/goals/domain/usecases/link_task_to_goal.h"
#include "features/goals/domain/usecases/unlink_task_from_goal.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/services/task_alarm_coordinator.h"
#include "features/tasks/domain/services/task_reminder_coordinator.h"
#include "features/tasks/domain/usecases/change_task_version.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/create_task.h"
#include "features/tasks/domain/usecases/decompose_task.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/delete_task_activity_report.h"
#include "features/tasks/domain/usecases/get_task_activity_reports.h"
#include "features/tasks/domain/usecases/get_tasks.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"
#include "features/tasks/domain/usecases/reschedule_task.h"
#include "features/tasks/domain/usecases/save_task_activity_report.h"
#include "features/tasks/domain/usecases/task_validation.h"
#include "features/tasks/domain/usecases/update_task.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Tags with this prefix are treated as part of the goal link, not as the user's own tags.
const QString milestoneTagPrefix = u"milestone:"_s;

// Together with milestoneTags it splits a tag list in two; both keep order and duplicates.
QStringList withoutMilestoneTags(const QStringList &tags)
{
    QStringList kept;
    for (const QString &tag : tags) {
        if (!tag.startsWith(milestoneTagPrefix))
            kept << tag;
    }
    return kept;
}

QStringList milestoneTags(const QStringList &tags)
{
    QStringList found;
    for (const QString &tag : tags) {
        if (tag.startsWith(milestoneTagPrefix))
            found << tag;
    }
    return found;
}

// Inherits the call operator of each lambda, so std::visit picks the handler by event type. An
// event type that no lambda accepts is a compile error.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

} // namespace

// In concurrent mode another handler can run whenever one is suspended, so state read before a
// co_await may be out of date after it.
TaskBloc::TaskBloc(Dependencies dependencies) : Bloc(TaskState{}, BlocMode::concurrent), _d(std::move(dependencies))
{
    _goalConnections =
        _d.eventBus->on<GoalConnectionChangedEvent>().listen([this](const GoalConnectionChangedEvent &event) {
            // Links of other item types do not concern this list. The closed check keeps a late
            // event from being added to a closed bloc.
            if (event.itemType() == GoalConnectionItemType::task && !isClosed())
                add(TaskExternalRefreshRequested{});
        });
}

TaskBloc::~TaskBloc() = default;

void TaskBloc::onClose()
{
    // The listener captures this, so it must not be called once the bloc is gone.
    _goalConnections.cancel();
}

// Builds the copy of a task for a new status, with the timestamps and reminder that go with it.
// The revision and change time are left to UpdateTask, so the result has to go through it.
Task TaskBloc::withStatus(const Task &task, TaskStatus status, const DateTime &now)
{
    TaskPatch patch;
    patch.status = status;
    switch (status) {
    case TaskStatus::inbox:
        patch.scheduledAt = std::nullopt;
        // Only a move to the inbox disables the reminder; the other statuses leave it as it was.
        patch.reminder = task.reminder().withEnabled(false);
        patch.startedAt = std::nullopt;
        patch.completedAt = std::nullopt;
        patch.cancelledAt = std::nullopt;
        break;
    case TaskStatus::planned:
    case TaskStatus::notCompleted:
        patch.startedAt = std::nullopt;
        patch.completedAt = std::nullopt;
        patch.cancelledAt = std::nullopt;
        break;
    case TaskStatus::inProgress:
        // Starting again replaces an earlier start time.
        patch.startedAt = now;
        patch.completedAt = std::nullopt;
        patch.cancelledAt = std::nullopt;
        break;
    case TaskStatus::completed:
        // A task started at 10:00 and completed at 11:00 keeps 10:00 as its start; one without a
        // start gets 11:00 for both.
        patch.startedAt = task.startedAt().value_or(now);
        patch.completedAt = now;
        patch.cancelledAt = std::nullopt;
        break;
    case TaskStatus::cancelled:
        // startedAt is left out of the patch, so a cancelled task still shows when work on it
        // began.
        patch.completedAt = std::nullopt;
        patch.cancelledAt = now;
        break;
    case TaskStatus::archived:
        // Archiving changes the status alone and keeps the recorded times.
        break;
    }
    return task.copyWith(patch);
}

// The event is held by value in this frame until the handler ends. The handlers return their
// coroutine instead of awaiting it, because std::visit needs one common return type.
QCoro::Task<> TaskBloc::onEvent(TaskEvent event)
{
    // Each handler is started here and awaited; the Bloc runs handlers side by side.
    auto handle = Overloaded{
        [this](TaskStarted &) { return load(state().filter); },
        [this](TaskFilterChanged &e) { return load(std::move(e.filter)); },
        [this](TaskSearchChanged &e) {
            // Starts from the current filter, so a new search text keeps the other conditions and
            // the sort order.
            TaskFilter filter = state().filter;
            filter.query = e.query;
            return load(std::move(filter));
        },
        [this](TaskExternalRefreshRequested &) { return silentRefresh(); },
        [this](TaskCreateRequested &e) {
            std::optional<QString> requestId = e.requestId;
            // Filled by createWithGoalLink once the task is stored. mutate holds the same pointer
            // and can then plan reminders for the new task alone, whose id is not known yet at
            // this point.
            auto createdId = std::make_shared<QString>();
            return mutate(
                true, true, u"کار ساخته شد."_s, std::move(requestId),
                [this, e, createdId]() { return createWithGoalLink(e, createdId); }, std::nullopt, createdId);
        },
        [this](TaskUpdateRequested &e) {
            std::optional<QString> requestId = e.requestId;
            return mutate(
                true, true, u"کار ذخیره شد."_s, std::move(requestId), [this, e]() { return updateWithGoalLink(e); },
                e.task.id());
        },
        [this](TaskBlocksUpdateRequested &e) {
            return mutate(true, false, u"بخش‌ها به‌روزرسانی شدند."_s, std::nullopt,
                          [this, e]() { return updateBlocks(e); });
        },
        [this](TaskStatusChangeRequested &e) {
            const QString message = u"وضعیت کار به «"_s + taskStatusLabel(e.status) + u"» تغییر کرد."_s;
            return mutate(
                true, true, message, std::nullopt, [this, e]() { return changeStatus(e); }, e.task.id());
        },
        [this](TaskDeleteRequested &e) {
            // The id still serves after the deletion: reconciling a task whose record is gone
            // cancels its reminders.
            return mutate(
                true, true, u"کار حذف شد."_s, std::nullopt, [this, e]() { return deleteWithGoalLink(e); }, e.taskId);
        },
        [this](TaskReorderRequested &e) {
            // The action holds its own copies of the use case and the event, so it depends on
            // neither this bloc nor the event's lifetime.
            return mutate(
                true, true, u"ستون کار تغییر کرد."_s, std::nullopt,
                [use = _d.reorderKanbanTask, e]() -> QCoro::Task<void> {
                    co_await use->call(e.status, e.taskId, e.kanbanOrder);
                },
                e.taskId);
        },
        [this](TaskCompleteRequested &e) {
            return mutate(
                true, true, u"کار انجام شد."_s, std::nullopt,
                [use = _d.completeTask, e]() -> QCoro::Task<void> { co_await use->call(e.taskId); }, e.taskId);
        },
        [this](TaskRescheduleRequested &e) {
            return mutate(
                true, true, u"زمان کار تغییر کرد."_s, std::nullopt,
                [use = _d.rescheduleTask, e]() -> QCoro::Task<void> { co_await use->call(e.taskId, e.scheduledAt); },
                e.taskId);
        },
        [this](TaskVersionChangeRequested &e) {
            return mutate(
                false, false, u"نسخهٔ کار تغییر کرد."_s, std::nullopt,
                [use = _d.changeTaskVersion, e]() -> QCoro::Task<void> { co_await use->call(e.taskId, e.versionId); });
        },
        [this](TaskActivitySaveRequested &e) {
            return mutate(false, false, u"گزارش فعالیت ذخیره شد."_s, std::nullopt,
                          [use = _d.saveActivityReport, e]() -> QCoro::Task<void> {
                              co_await use->call(e.taskId, e.occurredAt, e.durationMinutes, e.note);
                          });
        },
        [this](TaskActivityDeleteRequested &e) {
            return mutate(
                false, false, u"گزارش فعالیت حذف شد."_s, std::nullopt,
                [use = _d.deleteActivityReport, e]() -> QCoro::Task<void> { co_await use->call(e.reportId); });
        },
        [this](TaskDecomposeRequested &e) {
            return mutate(true, true, u"کار ذخیره شد."_s, std::nullopt,
                          [use = _d.decomposeTask, e]() -> QCoro::Task<void> { co_await use->call(e.taskId); });
        },
    };
    QCoro::Task<> running = std::visit(handle, event);
    co_await running;
}

// Reads the three lists a state shows, one after another. An error in one read throws away the
// others, so callers get a complete set or an exception.
QCoro::Task<TaskBloc::Lists> TaskBloc::readLists(TaskFilter filter)
{
    // Copied because the reads below continue after suspensions, when the bloc may be gone.
    const std::shared_ptr<GetTasks> getTasks = _d.getTasks;
    const std::shared_ptr<GetTaskActivityReports> getReports = _d.getActivityReports;
    Lists lists;
    // Without a condition and in board order, the list holds every completed task in the order
    // of their own list.
    const bool holdsCompleted = filter.isEmpty() && filter.sortField == TaskSortField::manual;
    // Moves the filter away, which is why holdsCompleted is worked out before this line.
    lists.tasks = co_await getTasks->call(std::move(filter));
    if (holdsCompleted) {
        for (const Task &task : std::as_const(lists.tasks)) {
            if (task.status() == TaskStatus::completed)
                lists.completed.append(task);
        }
    } else {
        // Asks for completed tasks without the caller's conditions, so a search for "milk" narrows
        // the main list but not the completed one.
        TaskFilter completedOnly;
        completedOnly.statuses = EnumSet<TaskStatus>{TaskStatus::completed};
        lists.completed = co_await getTasks->call(completedOnly);
    }
    lists.reports = co_await getReports->call();
    co_return lists;
}

// Brings reminders and alarms in line with the stored tasks, for one task or, without an id, for
// all. It reads stored records, so it has to run after the change has been written.
QCoro::Task<void> TaskBloc::reconcile(std::optional<QString> taskId)
{
    const std::shared_ptr<TaskReminderCoordinator> reminders = _d.reminders;
    const std::shared_ptr<TaskAlarmCoordinator> alarms = _d.alarms;
    if (taskId) {
        co_await reminders->reconcileTask(*taskId);
        co_await alarms->reconcileTask(*taskId);
    } else {
        co_await reminders->reconcileAll();
        co_await alarms->reconcileAll();
    }
}

// Starts from the current state, so the lists already shown stay in view beside the failure.
void TaskBloc::emitFailure(std::exception_ptr error, std::optional<QString> requestId)
{
    TaskState next = state();
    next.status = TaskViewStatus::failure;
    next.failure = ErrorMapper::map(error, StackTrace::current());
    next.message.reset();
    next.requestId = std::move(requestId);
    emitState(std::move(next));
}

// Shows the loading status, reads the lists for the filter and, once they are shown, plans
// reminders and alarms. An error in that last step also ends in the failure status, with the new
// lists kept.
QCoro::Task<> TaskBloc::load(TaskFilter filter)
{
    // The latest load wins: one started after this one takes over its result.
    const quint64 number = ++_loads;
    TaskState loading = state();
    loading.status = TaskViewStatus::loading;
    // Stored before the read, so a search change arriving meanwhile builds on this filter and not
    // on the previous one.
    loading.filter = filter;
    loading.failure.reset();
    loading.requestId.reset();
    emitState(std::move(loading));
    std::exception_ptr error;
    try {
        Lists lists = co_await readLists(filter);
        // If load 5 starts while load 4 is reading, load 4 finds 5 in _loads and drops its lists.
        if (isClosed() || number != _loads)
            co_return;
        TaskState ready = state();
        ready.status = TaskViewStatus::ready;
        ready.tasks = std::move(lists.tasks);
        ready.completedTasks = std::move(lists.completed);
        ready.activityReports = std::move(lists.reports);
        ready.filter = std::move(filter);
        ready.failure.reset();
        ready.requestId.reset();
        emitState(std::move(ready));
        // Every reminder is planned again once the window has shown its first frame.
        QCoro::Task<void> frame = FirstFrameGate::shared().passed();
        co_await std::move(frame);
        // Waiting for the frame is another suspension, so the bloc may have closed or a newer load
        // may have taken over.
        if (isClosed() || number != _loads)
            co_return;
        co_await reconcile();
    } catch (...) {
        error = std::current_exception();
    }
    // An outdated load keeps quiet about its error, too: the newer one decides what is shown.
    if (error && !isClosed() && number == _loads)
        emitFailure(error, std::nullopt);
}

// Reads the lists again with the current filter without showing a loading status, for changes made
// outside this bloc.
QCoro::Task<> TaskBloc::silentRefresh()
{
    // A running change reads the lists itself at its end, so a refresh now would be extra work.
    if (state().status == TaskViewStatus::saving)
        co_return;
    std::exception_ptr error;
    try {
        Lists lists = co_await readLists(state().filter);
        if (isClosed())
            co_return;
        co_await reconcile();
        // A save can have begun during the awaits above. These lists were read before it and must
        // not replace its saving state.
        if (isClosed() || state().status == TaskViewStatus::saving)
            co_return;
        TaskState next = state();
        next.tasks = std::move(lists.tasks);
        next.completedTasks = std::move(lists.completed);
        next.activityReports = std::move(lists.reports);
        next.failure.reset();
        emitState(std::move(next));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed() && state().status != TaskViewStatus::saving) {
        TaskState next = state();
        // Only the failure is set; the status and the lists stay as they were.
        next.failure = ErrorMapper::map(error, StackTrace::current());
        emitState(std::move(next));
    }
}

// Common path of the changes: show saving, run the action, plan reminders when asked, read the
// lists, show ready with the message. A guarded change is dropped while another is being saved; an
// unguarded one runs anyway. The request id goes into the saving, ready and failure states, so
// whoever sent the request can find its outcome. Planning covers taskId, else the created id, else
// all tasks.
QCoro::Task<> TaskBloc::mutate(bool guarded, bool reconcileAfter, QString message, std::optional<QString> requestId,
                               Action action, std::optional<QString> taskId, std::shared_ptr<QString> createdId)
{
    // The saving status is set below before the first suspension, so of two quick taps the second
    // one ends here without changing the state.
    if (guarded && state().status == TaskViewStatus::saving)
        co_return;
    TaskState saving = state();
    saving.status = TaskViewStatus::saving;
    saving.failure.reset();
    saving.message.reset();
    saving.requestId = requestId;
    emitState(std::move(saving));
    std::exception_ptr error;
    try {
        // The actions are lambda coroutines that read their captures after suspending. They stay
        // valid because action is a parameter and lives in this frame.
        co_await action();
        if (isClosed())
            co_return;
        if (reconcileAfter) {
            // Takes the new id once the action has run; an empty string means none was recorded,
            // and all tasks are reconciled.
            if (!taskId && createdId && !createdId->isEmpty())
                taskId = *createdId;
            co_await reconcile(taskId);
            if (isClosed())
                co_return;
        }
        // Uses the filter of this moment, so one chosen while the change was being saved is
        // respected.
        Lists lists = co_await readLists(state().filter);
        if (isClosed())
            co_return;
        TaskState ready = state();
        ready.status = TaskViewStatus::ready;
        ready.tasks = std::move(lists.tasks);
        ready.completedTasks = std::move(lists.completed);
        ready.activityReports = std::move(lists.reports);
        ready.failure.reset();
        ready.message = message;
        ready.requestId = requestId;
        emitState(std::move(ready));
    } catch (...) {
        error = std::current_exception();
    }
    if (error && !isClosed())
        emitFailure(error, requestId);
}

// Stores the task without its goal, then links it, and deletes it again when linking fails, so a
// failed link is not meant to leave a half-made task behind. The linked alarm follows once the
// link stands.
QCoro::Task<void> TaskBloc::createWithGoalLink(TaskCreateRequested event, std::shared_ptr<QString> createdId)
{
    const std::shared_ptr<CreateTask> createTask = _d.createTask;
    const std::shared_ptr<DeleteTask> deleteTask = _d.deleteTask;
    const std::shared_ptr<LinkTaskToGoal> link = _d.linkTaskToGoal;
    const std::shared_ptr<TaskAlarmCoordinator> alarms = _d.alarms;
    const std::optional<QString> goalId = normalizedId(event.input.goalId);
    const std::optional<QString> milestoneId = normalizedId(event.input.milestoneId);
    CreateTaskInput input = event.input;
    // The link step is given goal and milestone separately. A milestone without a goal stays in
    // the input, and CreateTask refuses it.
    if (goalId) {
        input.goalId.reset();
        input.milestoneId.reset();
        input.tags = withoutMilestoneTags(input.tags);
    }
    const Task created = co_await createTask->call(std::move(input));
    if (isClosed())
        co_return;
    if (goalId) {
        // The error is carried out of the handler because co_await is not allowed inside a catch
        // block, and the deletion has to be awaited.
        std::exception_ptr linkError;
        try {
            co_await link->call(*goalId, milestoneId, created.id());
        } catch (...) {
            linkError = std::current_exception();
        }
        if (linkError) {
            try {
                co_await deleteTask->call(created.id());
            } catch (...) {
                // The link's failure is the one to report.
            }
            std::rethrow_exception(linkError);
        }
        if (isClosed())
            co_return;
    }
    // Without a draft from the event a default one is passed, so the alarm step runs for each
    // created task.
    const LinkedAlarmDraft draft = event.linkedAlarm.value_or(LinkedAlarmDraft{});
    co_await alarms->upsert(created, draft);
    *createdId = created.id();
}

// Stores the edited fields first and moves the goal link afterwards, and only if it changed. In
// the other order, the plain update would write the old link back over the new one.
QCoro::Task<void> TaskBloc::updateWithGoalLink(TaskUpdateRequested event)
{
    const std::shared_ptr<TaskRepository> repository = _d.repository;
    const std::shared_ptr<UpdateTask> updateTask = _d.updateTask;
    const std::shared_ptr<LinkTaskToGoal> link = _d.linkTaskToGoal;
    const std::shared_ptr<UnlinkTaskFromGoal> unlink = _d.unlinkTaskFromGoal;
    const std::shared_ptr<TaskAlarmCoordinator> alarms = _d.alarms;
    // Refers into the event parameter, which lives in the coroutine frame across the awaits.
    const Task &task = event.task;
    const std::optional<Task> stored = co_await repository->getTaskById(task.id());
    if (isClosed())
        co_return;
    if (!stored) {
        co_await updateTask->call(task); // fails with not-found
        co_return;
    }
    const std::optional<QString> requestedGoal = normalizedId(task.goalId());
    // A milestone counts only together with a goal; without one it is treated as absent on both
    // sides of the comparison.
    const std::optional<QString> requestedMilestone =
        requestedGoal ? normalizedId(task.milestoneId()) : std::optional<QString>();
    const std::optional<QString> storedGoal = normalizedId(stored->goalId());
    const std::optional<QString> storedMilestone =
        storedGoal ? normalizedId(stored->milestoneId()) : std::optional<QString>();

    // A plain update never moves the goal link: stored goal, milestone and milestone tags.
    TaskPatch keepLink;
    keepLink.goalId = stored->goalId();
    keepLink.milestoneId = stored->milestoneId();
    // With edited tags "home", "milestone:a" and stored tags "old", "milestone:b", the result is
    // "home", "milestone:b".
    keepLink.tags = withoutMilestoneTags(task.tags()) + milestoneTags(stored->tags());
    Task toStore = task.copyWith(keepLink);
    const Task updated = co_await updateTask->call(std::move(toStore));
    if (isClosed())
        co_return;
    if (event.linkedAlarm) {
        co_await alarms->upsert(updated, *event.linkedAlarm);
        if (isClosed())
            co_return;
    }
    // Ids are compared in normalized form, so added spaces alone do not cause a new link.
    if (requestedGoal == storedGoal && requestedMilestone == storedMilestone)
        co_return;
    // A move from one goal to another, or to another milestone, is a single link call; unlink is
    // called only when the task is left without a goal.
    if (requestedGoal)
        co_await link->call(*requestedGoal, requestedMilestone, task.id());
    else if (storedGoal)
        co_await unlink->call(*storedGoal, task.id());
}

// Applies the new status to the stored record. Only the id is taken from the event's task, so
// other edits in it are not saved here.
QCoro::Task<void> TaskBloc::changeStatus(TaskStatusChangeRequested event)
{
    const std::shared_ptr<TaskRepository> repository = _d.repository;
    const std::shared_ptr<UpdateTask> updateTask = _d.updateTask;
    const DateTime now = _d.clock->utcNow();
    const std::optional<Task> stored = co_await repository->getTaskById(event.task.id());
    if (!stored)
        throw NotFoundException(u"کار پیدا نشد."_s);
    if (isClosed())
        co_return;
    // UpdateTask validates the whole record, so a status change can be refused because of another
    // field.
    Task changed = withStatus(*stored, event.status, now);
    co_await updateTask->call(std::move(changed));
}

// Replaces the whole block list of the stored task; the event must carry the blocks that are to
// stay as well.
QCoro::Task<void> TaskBloc::updateBlocks(TaskBlocksUpdateRequested event)
{
    const std::shared_ptr<TaskRepository> repository = _d.repository;
    const std::shared_ptr<UpdateTask> updateTask = _d.updateTask;
    const std::optional<Task> stored = co_await repository->getTaskById(event.taskId);
    if (!stored)
        throw NotFoundException(u"کار پیدا نشد."_s);
    if (isClosed())
        co_return;
    TaskPatch patch;
    patch.blocks = event.blocks;
    Task changed = stored->copyWith(patch);
    co_await updateTask->call(std::move(changed));
}

// Unlinks the task from its goal while its record still exists, then deletes it. If unlinking
// throws, the task is not deleted.
QCoro::Task<void> TaskBloc::deleteWithGoalLink(TaskDeleteRequested event)
{
    const std::shared_ptr<TaskRepository> repository = _d.repository;
    const std::shared_ptr<UnlinkTaskFromGoal> unlink = _d.unlinkTaskFromGoal;
    const std::shared_ptr<DeleteTask> deleteTask = _d.deleteTask;
    const std::optional<Task> stored = co_await repository->getTaskById(event.taskId);
    if (isClosed())
        co_return;
    // Without a record there is no goal to look up; the deletion below then does nothing for the
    // unknown id.
    if (stored) {
        if (const std::optional<QString> goal = normalizedId(stored->goalId())) {
            co_await unlink->call(*goal, event.taskId);
            if (isClosed())
                co_return;
        }
    }
    co_await deleteTask->call(event.taskId);
}

} // namespace vevuvi
