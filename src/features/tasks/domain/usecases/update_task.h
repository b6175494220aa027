#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class TaskRepository;
class TaskValidator;

// Validates a changed task and stores it with a tidied title and description, the
// current time as its change time and the next revision.
class UpdateTask {
public:
    UpdateTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock,
               std::shared_ptr<TaskValidator> validator);

    QCoro::Task<Task> call(Task task);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TaskValidator> _validator;
};

} // namespace vevuvi
