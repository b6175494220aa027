/*
 * Validates a whole changed task and writes it back as the next revision; a task that fails
 * validation is not written.
 */
#include "features/tasks/domain/usecases/update_task.h"

#include "core/shared/clock_service.h"
#include "core/validators/task_validator.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/task_validation.h"

namespace vevuvi {

UpdateTask::UpdateTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock,
                       std::shared_ptr<TaskValidator> validator)
    : _repository(std::move(repository)), _clock(std::move(clock)), _validator(std::move(validator))
{
}

QCoro::Task<Task> UpdateTask::call(Task task)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    // Runs on the title as given, before it is normalized.
    throwIfInvalid(_validator->validate(taskValidationInput(task)));
    // The revision is counted from the task passed in, not read again from the store: 3 becomes 4.
    Task changed = task.copyWith({
        .title = TaskValidator::normalizeTitle(task.title()),
        .description = task.description().trimmed(),
        .updatedAt = _clock->utcNow(),
        .revision = task.revision() + 1,
    });
    co_return co_await repository->updateTask(std::move(changed));
}

} // namespace vevuvi
