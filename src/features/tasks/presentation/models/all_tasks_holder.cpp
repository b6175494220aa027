/*
 * Mirrors the unfiltered task store: each delivery of the watch replaces the whole list and then
 * emits `changed()`, so listeners already read the new tasks.
 */
#include "features/tasks/presentation/models/all_tasks_holder.h"

#include "features/tasks/domain/repositories/task_repository.h"

#include <QPointer>

namespace vevuvi {

AllTasksHolder::AllTasksHolder(std::shared_ptr<TaskRepository> repository, QObject *parent)
    : AllTasksHolder(std::move(repository), Start::now, parent)
{
}

AllTasksHolder::AllTasksHolder(std::shared_ptr<TaskRepository> repository, Start start, QObject *parent)
    : QObject(parent), _repository(std::move(repository))
{
    if (start == Start::now)
        this->start();
}

void AllTasksHolder::start()
{
    if (_started || !_repository)
        return;
    _started = true;
    // The callback may outlive this object; the pointer turns null on destruction.
    QPointer<AllTasksHolder> self(this);
    _watch = _repository->watchTasks(TaskFilter{}, [self](const QList<Task> &tasks) {
        if (!self)
            return;
        self->_tasks = tasks;
        Q_EMIT self->changed();
    });
}

// The pointer leads into `_tasks`, so don't keep it past the next delivery.
const Task *AllTasksHolder::find(const QString &id) const
{
    for (const Task &task : _tasks) {
        if (task.id() == id)
            return &task;
    }
    return nullptr;
}

} // namespace vevuvi
