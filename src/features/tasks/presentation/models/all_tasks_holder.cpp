#include "features/calendar/presentation/models/calendar_task_holder.h"

#include "features/tasks/domain/repositories/task_repository.h"

#include <QPointer>

namespace vevuvi {

CalendarTaskHolder::CalendarTaskHolder(std::shared_ptr<TaskRepository> repository, QObject *parent)
    : QObject(parent), _repository(std::move(repository))
{
    if (!_repository)
        return;
    QPointer<CalendarTaskHolder> self(this);
    _watch = _repository->watchTasks(TaskFilter{}, [self](const QList<Task> &tasks) {
        if (!self)
            return;
        self->_tasks = tasks;
        Q_EMIT self->changed();
    });
}

const Task *CalendarTaskHolder::find(const QString &id) const
{
    for (const Task &task : _tasks) {
        if (task.id() == id)
            return &task;
    }
    return nullptr;
}

} // namespace vevuvi
