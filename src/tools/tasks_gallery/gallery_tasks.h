#pragma once

#include "features/tasks/domain/entities/task.h"

#include <QList>

#include <memory>

namespace vevuvi {

class ClockService;
class TaskBloc;

// The gallery's tasks, seen from 2025-06-15 10:00 local time.
QList<Task> galleryTasks();

// A state machine over the tasks in memory, with the real use cases, loaded; reminders and
// alarms go nowhere.
std::shared_ptr<TaskBloc> makeGalleryBloc(const QList<Task> &tasks, std::shared_ptr<ClockService> clock);

} // namespace vevuvi
