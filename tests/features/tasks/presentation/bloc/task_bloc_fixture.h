/*
 * Wires a TaskBloc to its use cases over the store's repository, with scripted doubles where a
 * test has to steer or observe. The bloc, its use cases and the link doubles reach tasks through
 * GatedTaskRepository, which can hold a read or refuse deletions. Creates, updates, deletes, alarm
 * upserts and link calls are appended to one log, so their order can be checked across objects.
 * Tests seed and inspect tasks through the inner repository, which leaves that log and the gate
 * untouched. SetUp creates the doubles before the bloc that takes them, and then send feeds in
 * events while states collects the results.
 */
#pragma once

#include "core/errors/app_exception.h"
#include "core/notifications/local_notification_service.h"
#include "core/notifications/notification_scheduler.h"
#include "core/shared/shared_future.h"
#include "core/validators/task_validator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
#include "features/settings/data/in_memory_settings_repository.h"
#include "features/tasks/data/repositories/task_activity_repository_impl.h"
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
#include "features/tasks/domain/usecases/update_task.h"
#include "features/tasks/presentation/bloc/task_bloc.h"
#include "features/tasks/task_repository_fixture.h"
#include "support/fake_notification_facility.h"
#include "support/fake_uuid_service.h"
#include "support/goal_doubles.h"

#include <QCoreApplication>
#include <QStringList>

#include <stdexcept>

namespace vevuvi::testing {

// The store's repository, whose reads by id wait for a gate once one is set.
class GatedTaskRepository final : public TaskRepository {
public:
    explicit GatedTaskRepository(std::shared_ptr<TaskRepository> inner) : _inner(std::move(inner)) {}

    // Works for one read: the next getTaskById takes the gate and clears it, so a test sets it
    // again for another hold.
    std::optional<SharedFuture<void>> byIdGate;
    // Not owned; it points at the fixture's list. While null, nothing is logged.
    QStringList *log = nullptr;

    QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) override { return _inner->getTasks(std::move(filter)); }
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) override
    {
        return _inner->watchTasks(std::move(filter), std::move(onData), std::move(onError));
    }
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override
    {
        // The inner repository is copied into the coroutine before it may suspend, so nothing
        // after the wait depends on this object still existing.
        const std::shared_ptr<TaskRepository> inner = _inner;
        // The gate is taken out before waiting. A second read that starts while the first is held
        // therefore finds no gate and runs straight through.
        const std::optional<SharedFuture<void>> held = std::exchange(byIdGate, std::nullopt);
        if (held)
            co_await *held;
        co_return co_await inner->getTaskById(std::move(id));
    }
    QCoro::Task<Task> createTask(Task task) override
    {
        // Logged at the call, before the inner repository has done its work, so the log gives the
        // order of requests and not of completions. Updates and deletes do the same.
        if (log)
            log->append(QStringLiteral("create"));
        return _inner->createTask(std::move(task));
    }
    QCoro::Task<Task> updateTask(Task task) override
    {
        if (log)
            log->append(QStringLiteral("update"));
        return _inner->updateTask(std::move(task));
    }
    // Deletions fail with this message once set.
    std::optional<QString> failDeletes;

    QCoro::Task<void> deleteTask(QString id) override
    {
        // A deletion that is about to be refused is logged too.
        if (log)
            log->append(QStringLiteral("delete"));
        // The refusal arrives through the returned task, as a failure of the real deletion would
        // when awaited, and the inner repository is not touched.
        if (failDeletes)
            return failingDelete(*failDeletes);
        return _inner->deleteTask(std::move(id));
    }
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override
    {
        // Board moves pass through without a log entry, as do reads.
        return _inner->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
    }

private:
    static QCoro::Task<void> failingDelete(QString message)
    {
        throw NotFoundException(message);
        // Not reached, but it makes the function a coroutine. Without it the exception would leave
        // the call itself instead of being kept in the returned task until it is awaited.
        co_return;
    }

    std::shared_ptr<TaskRepository> _inner;
};

// Activity reports that can fail or hold a read until released.
class ScriptedActivities final : public TaskActivityRepository {
public:
    bool fail = false;
    // Holds a single read, like byIdGate above.
    std::optional<SharedFuture<void>> gate;
    QCoro::Task<QList<TaskActivityReport>> getAll() override
    {
        const std::optional<SharedFuture<void>> held = std::exchange(gate, std::nullopt);
        // Read before the wait, so the outcome is fixed when the read starts. A test can set fail,
        // start a held read, clear fail for the next one, and the held read still throws once
        // released.
        const bool failing = fail;
        if (held)
            co_await *held;
        if (failing)
            throw std::runtime_error("reports unreadable");
        co_return QList<TaskActivityReport>{};
    }
};

// Records what the alarm side is asked.
class RecordingAlarms final : public TaskAlarmCoordinator {
public:
    // The base gets null collaborators, which is enough because the overrides below do not call
    // into it. The log must not be null, as upsert writes to it unchecked.
    explicit RecordingAlarms(QStringList *log) : TaskAlarmCoordinator(nullptr, nullptr, nullptr), _log(log) {}
    // Whole re-plans and one-task re-plans alike; the tasks re-planned alone by id.
    int reconciles = 0;
    QStringList reconciledIds;
    QList<std::pair<Task, LinkedAlarmDraft>> upserts;
    QCoro::Task<void> reconcileAll() override
    {
        ++reconciles;
        co_return;
    }
    QCoro::Task<void> reconcileTask(QString taskId) override
    {
        ++reconciles;
        // Filled for one-task re-plans alone, so comparing this list also shows that no whole
        // re-plan took their place.
        reconciledIds << taskId;
        co_return;
    }
    QCoro::Task<void> upsert(Task task, LinkedAlarmDraft draft) override
    {
        _log->append(QStringLiteral("alarm upsert"));
        // Keeps the task as it was handed over, so a test can see which goal link it had at that
        // moment.
        upserts.append({task, draft});
        co_return;
    }

private:
    QStringList *_log;
};

// A goal link as the goal model stores it on the task; refuses on request.
class ScriptedLink final : public LinkTaskToGoal {
public:
    ScriptedLink(std::shared_ptr<TaskRepository> tasks, QStringList *log) : _tasks(std::move(tasks)), _log(log) {}
    std::optional<QString> refuseWith;
    QCoro::Task<void> call(QString goalId, std::optional<QString> milestoneId, QString taskId) override
    {
        // Logged before a refusal can be thrown. A missing milestone is written as a dash, so
        // linking task a to g1 alone gives "link g1 - a".
        _log->append(QStringLiteral("link %1 %2 %3").arg(goalId, milestoneId.value_or(QStringLiteral("-")), taskId));
        // Thrown ahead of any write, so a refused link leaves the task as stored.
        if (refuseWith)
            throw NotFoundException(*refuseWith);
        const std::shared_ptr<TaskRepository> tasks = _tasks;
        // Reads the task anew, so the link is laid over the latest stored fields and an edit saved
        // just before is kept.
        const std::optional<Task> task = co_await tasks->getTaskById(taskId);
        TaskPatch patch;
        patch.goalId = goalId;
        patch.milestoneId = milestoneId;
        // A task keeps at most one milestone tag. Linking to m2 with the tags x, y and
        // milestone:m1 leaves x, y and milestone:m2; linking without a milestone leaves x and y.
        QStringList tags;
        for (const QString &tag : task->tags())
            if (!tag.startsWith(QStringLiteral("milestone:")))
                tags << tag;
        if (milestoneId)
            tags << QStringLiteral("milestone:") + *milestoneId;
        patch.tags = tags;
        // A link counts as a change of its own: a task created at revision 1 is at 2 once linked.
        patch.revision = task->revision() + 1;
        Task linked = task->copyWith(patch);
        co_await tasks->updateTask(std::move(linked));
    }

private:
    std::shared_ptr<TaskRepository> _tasks;
    QStringList *_log;
};

// The counterpart of ScriptedLink: clears goal and milestone, strips milestone tags and raises the
// revision. The goal id it is given goes into the log and is not compared with the one on the
// task.
class ScriptedUnlink final : public UnlinkTaskFromGoal {
public:
    ScriptedUnlink(std::shared_ptr<TaskRepository> tasks, QStringList *log) : _tasks(std::move(tasks)), _log(log) {}
    QCoro::Task<void> call(QString goalId, QString taskId) override
    {
        _log->append(QStringLiteral("unlink %1 %2").arg(goalId, taskId));
        const std::shared_ptr<TaskRepository> tasks = _tasks;
        const std::optional<Task> task = co_await tasks->getTaskById(taskId);
        TaskPatch patch;
        // An assigned nullopt clears the field, whereas a patch field left alone keeps the task's
        // value.
        patch.goalId = std::nullopt;
        patch.milestoneId = std::nullopt;
        QStringList tags;
        for (const QString &tag : task->tags())
            if (!tag.startsWith(QStringLiteral("milestone:")))
                tags << tag;
        patch.tags = tags;
        patch.revision = task->revision() + 1;
        Task unlinked = task->copyWith(patch);
        co_await tasks->updateTask(std::move(unlinked));
    }

private:
    std::shared_ptr<TaskRepository> _tasks;
    QStringList *_log;
};

using NoGoals = testing::MemoryGoalRepository;

// Handles pending events several times over, because a coroutine resumed in one turn may queue
// work for the next. It does not wait for time to pass, so a handler held at a gate stays held.
inline void runLoop(int turns = 5)
{
    for (int i = 0; i < turns; ++i)
        QCoreApplication::processEvents();
}

// A TaskBloc over the store's repository and the real use cases, recording every state.
class TaskBlocFixture : public TaskRepositoryFixture {
protected:
    void SetUp() override
    {
        TaskRepositoryFixture::SetUp();
        // Stops the clock from moving by itself and pins it, so times written during a test can be
        // compared with fixed dates.
        clock->setAutoAdvance(Duration(0));
        clock->setNow(DateTime::utc(2024, 3, 20, 8, 0));
        // Finished before the bloc exists, so no load can reach the notification service earlier.
        testing::waitFor(notifications->initialize());
        gated = std::make_shared<GatedTaskRepository>(repository);
        gated->log = &log;
        // Linking goes through the gated repository, so the write inside a link or unlink shows up
        // in the log as an extra "update".
        link = std::make_shared<ScriptedLink>(gated, &log);
        unlink = std::make_shared<ScriptedUnlink>(gated, &log);
        alarms = std::make_shared<RecordingAlarms>(&log);
        // The real coordinator is used here, so reminders end up in the facility, where a test can
        // look them up.
        reminders = std::make_shared<TaskReminderCoordinator>(gated, settings, scheduler, clock);
        bloc = makeBloc();
        // Connected once the bloc is built, so states begins with the first change and does not
        // hold the initial state.
        QObject::connect(bloc.get(), &StateMachineBase::changed, [this] { states.append(bloc->state()); });
    }

    void TearDown() override
    {
        // A test may have let go of the bloc already. The turns after closing let handlers that
        // can still proceed end while the fixture's members exist.
        if (bloc)
            bloc->close();
        runLoop();
    }

    std::shared_ptr<TaskBloc> makeBloc()
    {
        auto validator = std::make_shared<TaskValidator>();
        TaskBloc::Dependencies d;
        // The goal repository is empty, so searches in these tests match by task title alone.
        d.getTasks = std::make_shared<GetTasks>(gated, std::make_shared<NoGoals>());
        d.createTask = std::make_shared<CreateTask>(gated, uuids, clock, validator);
        d.updateTask = std::make_shared<UpdateTask>(gated, clock, validator);
        d.deleteTask = std::make_shared<DeleteTask>(gated);
        d.completeTask = std::make_shared<CompleteTask>(gated, clock);
        d.rescheduleTask = std::make_shared<RescheduleTask>(gated, clock);
        d.reorderKanbanTask = std::make_shared<ReorderKanbanTask>(gated);
        d.decomposeTask = std::make_shared<DecomposeTask>(gated, nullptr, clock);
        d.changeTaskVersion = std::make_shared<ChangeTaskVersion>(gated, clock);
        d.getActivityReports = std::make_shared<GetTaskActivityReports>(activities);
        d.saveActivityReport = std::make_shared<SaveTaskActivityReport>(activities, gated, uuids, clock);
        d.deleteActivityReport = std::make_shared<DeleteTaskActivityReport>(activities, gated, clock);
        d.repository = gated;
        d.linkTaskToGoal = link;
        d.unlinkTaskFromGoal = unlink;
        d.eventBus = bus;
        d.reminders = reminders;
        d.alarms = alarms;
        d.clock = clock;
        return std::make_shared<TaskBloc>(std::move(d));
    }

    // Seeds past the gated repository, so the log counts only what the bloc caused.
    Task store(TaskFields fields)
    {
        Task task(std::move(fields));
        testing::waitFor(repository->createTask(task));
        return task;
    }

    // Reads past the gate as well; going through it would use up a gate meant for the bloc.
    std::optional<Task> stored(const QString &id) { return testing::waitFor(repository->getTaskById(id)); }

    // Adds the event and runs the loop until the handlers are idle.
    void send(TaskEvent event)
    {
        bloc->add(std::move(event));
        runLoop();
    }

    QList<TaskViewStatus> statuses() const
    {
        QList<TaskViewStatus> out;
        for (const TaskState &s : states)
            out << s.status;
        return out;
    }

    // Declared ahead of the doubles that point to it, so it is destroyed after them.
    QStringList log;
    std::shared_ptr<FakeUuidService> uuids = std::make_shared<FakeUuidService>();
    // The order of these members counts: the facility feeds the notification service, which in
    // turn feeds the scheduler, and initialisers run in declaration order.
    std::shared_ptr<FakeNotificationFacility> facility = std::make_shared<FakeNotificationFacility>();
    std::shared_ptr<LocalNotificationService> notifications =
        std::make_shared<LocalNotificationService>(facility, clock);
    std::shared_ptr<NotificationScheduler> scheduler = std::make_shared<NotificationScheduler>(notifications, clock);
    std::shared_ptr<InMemorySettingsRepository> settings = std::make_shared<InMemorySettingsRepository>();
    std::shared_ptr<ScriptedActivities> activities = std::make_shared<ScriptedActivities>();
    // Empty from here to bloc until SetUp fills them.
    std::shared_ptr<GatedTaskRepository> gated;
    std::shared_ptr<ScriptedLink> link;
    std::shared_ptr<ScriptedUnlink> unlink;
    std::shared_ptr<RecordingAlarms> alarms;
    std::shared_ptr<TaskReminderCoordinator> reminders;
    std::shared_ptr<TaskBloc> bloc;
    QList<TaskState> states;
};

} // namespace vevuvi::testing
