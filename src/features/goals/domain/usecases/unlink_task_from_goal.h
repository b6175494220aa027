#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class ClockService;
class GoalRepository;
class TaskRepository;

// Takes a task off its goal and out of the goal's milestones. A failed write restores what
// was loaded and passes the error on.
class UnlinkTaskFromGoal {
public:
    UnlinkTaskFromGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                       std::shared_ptr<ClockService> clock);
    virtual ~UnlinkTaskFromGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, QString taskId);

protected:
    // For scripted doubles, which replace call.
    UnlinkTaskFromGoal() = default;

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
