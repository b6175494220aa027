#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_filter.h"
#include "features/tasks/domain/repositories/task_watch.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The one store of tasks. Every write is followed by its events, each dispatched and
// awaited in turn, before the operation completes.
class TaskRepository {
public:
    using TasksListener = std::function<void(const QList<Task> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~TaskRepository() = default;

    // The stored tasks that pass the filter, in its order. The default filter hides
    // archived tasks.
    virtual QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) = 0;
    // getTasks' result at once and after every change of the task box; a record that
    // cannot form a task goes to `onError`.
    [[nodiscard]] virtual TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) = 0;
    virtual QCoro::Task<std::optional<Task>> getTaskById(QString id) = 0;
    // ConflictException when the id is taken.
    virtual QCoro::Task<Task> createTask(Task task) = 0;
    // NotFoundException "کار پیدا نشد." when there is no such task.
    virtual QCoro::Task<Task> updateTask(Task task) = 0;
    // An unknown id does nothing.
    virtual QCoro::Task<void> deleteTask(QString id) = 0;
    // A board move: the status and order key given, the completion time kept, set or
    // cleared to match, stored through updateTask.
    virtual QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) = 0;
};

} // namespace vevuvi
