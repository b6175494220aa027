#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;
class TaskRepository;

// Unlinks the goal's tasks (dropping their "milestone:" tags) and habits one by one, then
// deletes the goal and its revisions. No rollback: a failed write leaves the earlier
// unlinks and the goal; calling again finishes the job.
class DeleteGoal {
public:
    DeleteGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
               std::shared_ptr<HabitRepository> habits, std::shared_ptr<ClockService> clock);

    QCoro::Task<void> call(QString goalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
