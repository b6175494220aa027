#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/usecases/create_task_input.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class TaskRepository;
class TaskValidator;
class UuidService;

// Creates a task from what the user gave: validated, with a new time-ordered id, the
// title and tags tidied, planned when scheduled (else in the inbox) and ordered on the
// board by its creation instant.
class CreateTask {
public:
    CreateTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<UuidService> uuids,
               std::shared_ptr<ClockService> clock, std::shared_ptr<TaskValidator> validator);

    // ValidationException for a milestone without a goal or an invalid input.
    QCoro::Task<Task> call(CreateTaskInput input);

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<UuidService> _uuids;
    std::shared_ptr<ClockService> _clock;
    std::shared_ptr<TaskValidator> _validator;
};

} // namespace vevuvi
