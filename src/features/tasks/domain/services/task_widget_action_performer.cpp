/*
 * Runs a task action from a home widget: loads the task, completes it or takes it back to the list
 * through the use cases, then has its reminders planned again. The result tells the widget whether
 * something was performed and which message to show. Errors from the use cases pass through to the
 * caller, and then the reconcile step is not reached.
 */
#include "features/tasks/domain/services/task_widget_action_performer.h"

#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/complete_task.h"
#include "features/tasks/domain/usecases/update_task.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

const QString TaskWidgetActionPerformer::completedMessage = u"کار انجام شد."_s;
const QString TaskWidgetActionPerformer::reopenedMessage = u"کار به فهرست برگشت."_s;

TaskWidgetActionPerformer::TaskWidgetActionPerformer(std::shared_ptr<TaskRepository> tasks,
                                                     std::shared_ptr<CompleteTask> completeTask,
                                                     std::shared_ptr<UpdateTask> updateTask,
                                                     std::function<QCoro::Task<void>(QString)> reconcile)
    : _tasks(std::move(tasks)),
      _completeTask(std::move(completeTask)),
      _updateTask(std::move(updateTask)),
      _reconcile(std::move(reconcile))
{
}

// A missing task or a changed account gives the default result instead of an exception.
QCoro::Task<HomeWidgetActionResult> TaskWidgetActionPerformer::perform(HomeWidgetActionPayload action,
                                                                       std::function<bool()> accountStillCurrent)
{
    const QString type = action.type.trimmed();
    const QString itemId = action.itemId.trimmed();
    QCoro::Task<std::optional<Task>> loading = _tasks->getTaskById(itemId);
    const std::optional<Task> task = co_await loading;
    if (!task)
        co_return HomeWidgetActionResult{};

    // Decided from the record just loaded, not from what the widget last showed.
    const bool completed = task->status() == TaskStatus::completed;
    HomeWidgetActionResult result{.performed = true};
    // A completed task with a type other than "toggle_task" takes neither branch: the result is
    // performed without a message, and the reconcile below still runs.
    if (completed && type == u"toggle_task"_s) {
        // Asked after the load and right before the write, because the account can change while
        // the load is suspended.
        if (!accountStillCurrent())
            co_return HomeWidgetActionResult{};
        const TaskStatus back = task->scheduledAt() ? TaskStatus::planned : TaskStatus::inbox;
        // UpdateTask validates the whole task, so this can throw for a record that no longer
        // passes the rules.
        QCoro::Task<Task> updating = _updateTask->call(task->copyWith({.status = back, .completedAt = std::nullopt}));
        co_await updating;
        result.message = reopenedMessage;
    } else if (!completed) {
        if (!accountStillCurrent())
            co_return HomeWidgetActionResult{};
        QCoro::Task<Task> completing = _completeTask->call(itemId);
        co_await completing;
        result.message = completedMessage;
    }
    // An empty function means no planning is wanted; calling it would throw
    // std::bad_function_call.
    if (_reconcile) {
        QCoro::Task<void> reconciling = _reconcile(task->id());
        co_await reconciling;
    }
    co_return result;
}

} // namespace vevuvi
