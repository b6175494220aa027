#pragma once

#include "core/shared/kept_mappings.h"
#include "features/tasks/data/models/task_model.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class EventDispatcher;
class TaskLocalDataSource;
class TaskRemoteDataSource;

// Tasks over the local data source; publishes the change, task and goal events after
// each write. Keeps the tasks it mapped from the stored records and maps again only the
// records that changed since (reads and watch emissions alike); forgets them when another
// account's data becomes active.
class TaskRepositoryImpl final : public TaskRepository {
public:
    TaskRepositoryImpl(std::shared_ptr<TaskLocalDataSource> local, std::shared_ptr<TaskRemoteDataSource> remote,
                       std::shared_ptr<EventDispatcher> dispatcher, std::shared_ptr<ClockService> clock);

    QCoro::Task<QList<Task>> getTasks(TaskFilter filter = {}) override;
    TaskWatch watchTasks(TaskFilter filter, TasksListener onData, ErrorListener onError = {}) override;
    QCoro::Task<std::optional<Task>> getTaskById(QString id) override;
    QCoro::Task<Task> createTask(Task task) override;
    QCoro::Task<Task> updateTask(Task task) override;
    QCoro::Task<void> deleteTask(QString id) override;
    QCoro::Task<Task> reorderKanbanTask(TaskStatus status, QString taskId, double kanbanOrder) override;

    // The tasks that pass the filter, sorted by its field (ascending, stable).
    static QList<Task> applyFilter(const QList<Task> &tasks, const TaskFilter &filter);
    // Scheduled, else due, else creation time.
    static DateTime effectiveTime(const Task &task);

private:
    using KeptTasks = KeptMappings<TaskModel, Task>;

    std::shared_ptr<TaskLocalDataSource> _local;
    std::shared_ptr<TaskRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<ClockService> _clock;
    // Shared with the watches' listeners, which may outlive a call.
    std::shared_ptr<KeptTasks> _kept = std::make_shared<KeptTasks>();
    TaskWatch _scopeWatch;
};

} // namespace vevuvi
