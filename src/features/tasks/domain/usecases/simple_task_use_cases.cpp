/*
 * Holds the bodies of the short task use cases. Deleting and reordering pass straight to the
 * repository; rescheduling and switching the version read the stored task, patch a copy and write
 * it with the next revision. The report and decompose calls throw StateError. The use cases share
 * no state beyond the repository they are given.
 */
#include "core/errors/app_exception.h"
#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "features/tasks/domain/repositories/task_repository.h"
#include "features/tasks/domain/usecases/change_task_version.h"
#include "features/tasks/domain/usecases/decompose_task.h"
#include "features/tasks/domain/usecases/delete_task.h"
#include "features/tasks/domain/usecases/delete_task_activity_report.h"
#include "features/tasks/domain/usecases/reorder_kanban_task.h"
#include "features/tasks/domain/usecases/reschedule_task.h"
#include "features/tasks/domain/usecases/save_task_activity_report.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Shared read for the use cases that need an existing task. The parameters are taken by value, so
// they live in the coroutine frame across the suspension.
QCoro::Task<Task> storedTask(std::shared_ptr<TaskRepository> repository, QString taskId)
{
    std::optional<Task> stored = co_await repository->getTaskById(std::move(taskId));
    if (!stored)
        throw NotFoundException(u"کار پیدا نشد."_s);
    co_return *stored;
}

} // namespace

QCoro::Task<void> DeleteTask::call(QString taskId)
{
    // The local copy outlives this object if it is destroyed during the await; the methods below
    // do the same.
    const std::shared_ptr<TaskRepository> repository = _repository;
    co_await repository->deleteTask(std::move(taskId));
}

QCoro::Task<Task> ReorderKanbanTask::call(TaskStatus status, QString taskId, double kanbanOrder)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    co_return co_await repository->reorderKanbanTask(status, std::move(taskId), kanbanOrder);
}

// Patches the scheduled time, change time and revision only, and does not run the validator.
QCoro::Task<Task> RescheduleTask::call(QString taskId, std::optional<DateTime> scheduledAt)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    const std::shared_ptr<ClockService> clock = _clock;
    const Task task = co_await storedTask(repository, std::move(taskId));
    TaskPatch patch;
    patch.scheduledAt = scheduledAt;
    patch.updatedAt = clock->utcNow();
    // Counted from the record just read: a stored revision 7 is written as 8.
    patch.revision = task.revision() + 1;
    co_return co_await repository->updateTask(task.copyWith(patch));
}

QCoro::Task<Task> ChangeTaskVersion::call(QString taskId, QString versionId)
{
    const std::shared_ptr<TaskRepository> repository = _repository;
    const std::shared_ptr<ClockService> clock = _clock;
    const Task task = co_await storedTask(repository, std::move(taskId));
    // With versions "a" and "b", asking for "c" throws before anything is written.
    const bool known = std::any_of(task.versions().begin(), task.versions().end(),
                                   [&](const TaskVersion &version) { return version.id == versionId; });
    if (!known)
        throw ArgumentError(u"Unknown task version: %1"_s.arg(versionId));
    TaskPatch patch;
    patch.activeVersionId = versionId;
    patch.updatedAt = clock->utcNow();
    patch.revision = task.revision() + 1;
    co_return co_await repository->updateTask(task.copyWith(patch));
}

QCoro::Task<void> SaveTaskActivityReport::call(QString, DateTime, int, QString)
{
    throw StateError(u"Activity reports cannot be saved yet"_s);
    // Not reached, but a co_ keyword makes this function a coroutine; without it the exception
    // would leave the call itself instead of the awaited task.
    co_return;
}

QCoro::Task<void> DeleteTaskActivityReport::call(QString)
{
    throw StateError(u"Activity reports cannot be deleted yet"_s);
    co_return;
}

QCoro::Task<Task> DecomposeTask::call(QString)
{
    throw StateError(u"Tasks cannot be decomposed yet"_s);
    // Only gives the coroutine a value of its return type; the throw above comes first.
    co_return Task(TaskFields{});
}

} // namespace vevuvi
