#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class TaskRepository;

// Completes a task by id, now; a completed task is returned as it is, without a write.
class CompleteTask {
public:
    CompleteTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock);

    // NotFoundException "کار پیدا نشد." for an unknown id.
    QCoro::Task<Task> call(QString taskId);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
