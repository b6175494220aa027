#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>

#include <memory>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;
class TaskRepository;
class UuidService;

// Saves a goal edited in the goal editor: records which sections changed, trims the texts
// and tags, raises the stored revision, checks the goal and detaches tasks and habits from
// milestones the edit removed. Progress entries, weekly reviews and each kept milestone's
// linked tasks come from the stored goal, which the editor never edits.
class UpdateGoal {
public:
    UpdateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
               std::shared_ptr<HabitRepository> habits, std::shared_ptr<UuidService> uuid,
               std::shared_ptr<ClockService> clock);
    virtual ~UpdateGoal() = default;

    virtual QCoro::Task<Goal> call(Goal goal);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
