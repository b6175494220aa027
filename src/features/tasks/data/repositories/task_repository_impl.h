#pragma once

#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

class ClockService;
class EventDispatcher;
class TaskLocalDataSource;
class TaskRemoteDataSource;

// Tasks over the local data source; publishes the change, task and goal events after
// each write. Keeps no cache.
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
    static QList<Task> applyFilter(QList<Task> tasks, const TaskFilter &filter);
    // Scheduled, else due, else creation time.
    static DateTime effectiveTime(const Task &task);

private:
    std::shared_ptr<TaskLocalDataSource> _local;
    std::shared_ptr<TaskRemoteDataSource> _remote;
    std::shared_ptr<EventDispatcher> _dispatcher;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
