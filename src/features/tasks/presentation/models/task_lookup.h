#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QString>

#include <optional>

namespace vevuvi {

struct TaskState;

// The task of `id` as the task screens see it: the first in `tasks`, else in `completedTasks`.
std::optional<Task> findTask(const TaskState &state, const QString &id);

} // namespace vevuvi
