#include "features/tasks/presentation/models/all_tasks_holder.h"

#include "features/tasks/domain/repositories/task_repository.h"

#include <QPointer>

namespace vevuvi {

AllTasksHolder::AllTasksHolder(std::shared_ptr<TaskRepository> repository, QObject *parent)
    : QObject(parent), _repository(std::move(repository))
{
    if (!_repository)
        return;
    QPointer<AllTasksHolder> self(this);
    _watch = _repository->watchTasks(TaskFilter{}, [self](const QList<Task> &tasks) {
        if (!self)
            return;
        self->_tasks = tasks;
        Q_EMIT self->changed();
    });
}

const Task *AllTasksHolder::find(const QString &id) const
{
    for (const Task &task : _tasks) {
        if (task.id() == id)
            return &task;
    }
    return nullptr;
}

} // namespace vevuvi
