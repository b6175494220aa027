#pragma once

#include "features/tasks/domain/entities/task.h"
#include "features/tasks/domain/entities/task_filter.h"

#include <QCoroTask>
#include <QList>

#include <memory>

namespace vevuvi {

class GoalRepository;
class TaskRepository;

// Lists tasks with a filter. A query also finds the tasks of goals and milestones whose
// title holds it, after the direct matches.
class GetTasks {
public:
    GetTasks(std::shared_ptr<TaskRepository> repository, std::shared_ptr<GoalRepository> goals);

    QCoro::Task<QList<Task>> call(TaskFilter filter = {});

private:
    std::shared_ptr<TaskRepository> _repository;
    std::shared_ptr<GoalRepository> _goals;
};

} // namespace vevuvi
