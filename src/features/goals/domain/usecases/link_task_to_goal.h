#pragma once

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class TaskRepository;

// Links a task to a goal and, optionally, one of its milestones (also moves it from another
// goal or milestone), keeping the milestones' task lists and the task's "milestone:" tag in
// step. A failed write restores what was loaded and passes the error on.
class LinkTaskToGoal {
public:
    LinkTaskToGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                   std::shared_ptr<ClockService> clock);
    virtual ~LinkTaskToGoal() = default;

    virtual QCoro::Task<void> call(QString goalId, std::optional<QString> milestoneId, QString taskId);

protected:
    // For scripted doubles, which replace call.
    LinkTaskToGoal() = default;

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
