#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class TaskRepository;

// Moves a task on the board: into the status' column at the order key given.
class ReorderKanbanTask {
public:
    explicit ReorderKanbanTask(std::shared_ptr<TaskRepository> repository) : _repository(std::move(repository)) {}

    QCoro::Task<Task> call(TaskStatus status, QString taskId, double kanbanOrder);

private:
    std::shared_ptr<TaskRepository> _repository;
};

} // namespace vevuvi
