/*
 * Completes a stored task in one read and at most one write; the title and other fields are not
 * validated on this path, unlike in UpdateTask.
 */
#include "features/tasks/domain/usecases/complete_task.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/tasks/domain/repositories/task_repository.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

CompleteTask::CompleteTask(std::shared_ptr<TaskRepository> repository, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
}

QCoro::Task<Task> CompleteTask::call(QString taskId)
{
    // The local copies keep both services alive if this object is destroyed while the read is
    // suspended.
    const std::shared_ptr<TaskRepository> repository = _repository;
    const std::shared_ptr<ClockService> clock = _clock;
    std::optional<Task> task = co_await repository->getTaskById(taskId);
    if (!task)
        throw NotFoundException(u"کار پیدا نشد."_s);
    if (task->status() == TaskStatus::completed)
        co_return *task;
    // One instant serves as completion and change time, so the two are equal; revision 4 becomes
    // 5.
    const DateTime now = clock->utcNow();
    Task completed = task->copyWith(
        {.status = TaskStatus::completed, .completedAt = now, .updatedAt = now, .revision = task->revision() + 1});
    co_return co_await repository->updateTask(std::move(completed));
}

} // namespace vevuvi
