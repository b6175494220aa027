#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class TaskRepository;
class UuidService;

struct RedistributeGoalTasksResult {
    Goal goal;
    int taskCount = 0;
    int activeDayCount = 0;
};

// Spreads the goal's open linked tasks over its active days until the deadline, moving
// only their dates, and notes the change in the goal's history.
class RedistributeGoalTasks {
public:
    RedistributeGoalTasks(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                          std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock);

    // NotFoundException for an unknown goal; ValidationException without a deadline, for a
    // finished goal, without active days or without open tasks. A failing task write stops
    // the run: the tasks stored before it keep their new dates.
    QCoro::Task<RedistributeGoalTasksResult> call(QString goalId,
                                                  std::optional<GoalReviewAdjustment> adjustment = std::nullopt);
    // The same for a caller that already holds the goal's write lock.
    QCoro::Task<RedistributeGoalTasksResult> callLocked(QString goalId, std::optional<GoalReviewAdjustment> adjustment);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
