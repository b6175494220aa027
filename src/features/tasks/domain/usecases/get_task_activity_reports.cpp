/*
 * Hands on the repository's full report list unchanged.
 */
#include "features/tasks/domain/usecases/get_task_activity_reports.h"

#include "features/tasks/domain/repositories/task_activity_repository.h"

namespace vevuvi {

QCoro::Task<QList<TaskActivityReport>> GetTaskActivityReports::call()
{
    // Keeps the repository alive if this object goes while the read is suspended.
    const std::shared_ptr<TaskActivityRepository> repository = _repository;
    co_return co_await repository->getAll();
}

} // namespace vevuvi
