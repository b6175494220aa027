#pragma once

#include "core/shared/broadcast.h"
#include "core/shared/message_number.h"
#include "core/shared/state_machine.h"
#include "features/tasks/presentation/bloc/task_event.h"
#include "features/tasks/presentation/bloc/task_state.h"

#include <functional>
#include <memory>

namespace vevuvi {

class ChangeTaskVersion;
class ClockService;
class CompleteTask;
class CreateTask;
class DecomposeTask;
class DeleteTask;
class DeleteTaskActivityReport;
class EventBus;
class GetTaskActivityReports;
class GetTasks;
class LinkTaskToGoal;
class ReorderKanbanTask;
class RescheduleTask;
class SaveTaskActivityReport;
class TaskAlarmCoordinator;
class TaskReminderCoordinator;
class TaskRepository;
class UnlinkTaskFromGoal;
class UpdateTask;

// Drives the task screens: loads the lists, runs the task use cases, reconciles reminders
// and linked alarms after changes that can move one, and reloads.
//
// Handlers run side by side (a waiting one does not hold back the next event). `saving` is
// the only exclusion: guarded mutations and silent refreshes give way while it is set.
class TaskBloc final : public Bloc<TaskState, TaskEvent> {
    Q_OBJECT

public:
    struct Dependencies {
        std::shared_ptr<GetTasks> getTasks;
        std::shared_ptr<CreateTask> createTask;
        std::shared_ptr<UpdateTask> updateTask;
        std::shared_ptr<DeleteTask> deleteTask;
        std::shared_ptr<CompleteTask> completeTask;
        std::shared_ptr<RescheduleTask> rescheduleTask;
        std::shared_ptr<ReorderKanbanTask> reorderKanbanTask;
        std::shared_ptr<DecomposeTask> decomposeTask;
        std::shared_ptr<ChangeTaskVersion> changeTaskVersion;
        std::shared_ptr<GetTaskActivityReports> getActivityReports;
        std::shared_ptr<SaveTaskActivityReport> saveActivityReport;
        std::shared_ptr<DeleteTaskActivityReport> deleteActivityReport;
        std::shared_ptr<TaskRepository> repository;
        std::shared_ptr<LinkTaskToGoal> linkTaskToGoal;
        std::shared_ptr<UnlinkTaskFromGoal> unlinkTaskFromGoal;
        std::shared_ptr<EventBus> eventBus;
        std::shared_ptr<TaskReminderCoordinator> reminders;
        std::shared_ptr<TaskAlarmCoordinator> alarms;
        std::shared_ptr<ClockService> clock;
    };

    explicit TaskBloc(Dependencies dependencies);
    ~TaskBloc() override;

    const Dependencies &dependencies() const noexcept { return _d; }

    // The status table applied to a task at `now` (UTC).
    static Task withStatus(const Task &task, TaskStatus status, const DateTime &now);

protected:
    QCoro::Task<> onEvent(TaskEvent event) override;
    void onClose() override;

private:
    // Every state goes out with its message number (see nextMessageNumber).
    void emitState(TaskState next)
    {
        next.messageNumber = nextMessageNumber(state(), next);
        Bloc::emitState(std::move(next));
    }

    struct Lists {
        QList<Task> tasks;
        QList<Task> completed;
        QList<TaskActivityReport> reports;
    };
    using Action = std::function<QCoro::Task<void>()>;

    QCoro::Task<> load(TaskFilter filter);
    QCoro::Task<> silentRefresh();
    // `taskId` names the one task the action changes, whose reminder alone is planned again; an
    // action that makes the task names it in `createdId` once it is stored.
    QCoro::Task<> mutate(bool guarded, bool reconcile, QString message, std::optional<QString> requestId, Action action,
                         std::optional<QString> taskId = std::nullopt, std::shared_ptr<QString> createdId = nullptr);
    QCoro::Task<Lists> readLists(TaskFilter filter);
    // Every task's reminder, or that of the one named.
    QCoro::Task<void> reconcile(std::optional<QString> taskId = std::nullopt);

    QCoro::Task<void> createWithGoalLink(TaskCreateRequested event, std::shared_ptr<QString> createdId);
    QCoro::Task<void> updateWithGoalLink(TaskUpdateRequested event);
    QCoro::Task<void> changeStatus(TaskStatusChangeRequested event);
    QCoro::Task<void> updateBlocks(TaskBlocksUpdateRequested event);
    QCoro::Task<void> deleteWithGoalLink(TaskDeleteRequested event);

    void emitFailure(std::exception_ptr error, std::optional<QString> requestId);

    Dependencies _d;
    Subscription _goalConnections;
    // Counts the loads started; a load whose number is no longer the last drops its result.
    quint64 _loads = 0;
};

} // namespace vevuvi
