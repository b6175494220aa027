#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"

namespace vevuvi {

QCoro::Task<void> DeleteTask::call(QString taskId)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    co_await repository->deleteTask(std::move(taskId));
}

QCoro::Task<Task> ReorderKanbanTask::call(TaskStatus status, QString taskId, double kanbanOrder)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    co_return co_await repository->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
}

} // namespace vevuvi
