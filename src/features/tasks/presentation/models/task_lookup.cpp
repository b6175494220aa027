/*
 * Scans the open list and then the completed one by id and returns a copy of the first match,
 * which stays valid when the state changes.
 */
#include "features/tasks/presentation/models/task_lookup.h"

#include "features/tasks/presentation/bloc/task_state.h"

namespace vevuvi {

std::optional<Task> findTask(const TaskState &state, const QString &id)
{
    for (const QList<Task> *list : {&state.tasks, &state.completedTasks})
        for (const Task &task : *list)
            if (task.id() == id)
                return task;
    return std::nullopt;
}

} // namespace vevuvi
