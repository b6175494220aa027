#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class HabitRepository;
class TaskRepository;
class UuidService;

// Appends a not-started milestone of weight 0 to a goal.
class CreateMilestone {
public:
    CreateMilestone(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                    std::shared_ptr<ClockService> clock);

    QCoro::Task<Milestone> call(QString goalId, QString title, QString description, std::optional<DateTime> targetDate);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

// Ticks a milestone off or reopens it, unless open tasks decide its progress.
class ToggleMilestoneCompletion {
public:
    ToggleMilestoneCompletion(std::shared_ptr<GoalRepository> goals, std::shared_ptr<TaskRepository> tasks,
                              std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(QString goalId, QString milestoneId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<ClockService> _clock;
};

// Milestones are edited, reordered and removed through UpdateGoal; these are built from
// their collaborators and offer nothing else.
class UpdateMilestone {
public:
    UpdateMilestone(std::shared_ptr<GoalRepository>, std::shared_ptr<ClockService>) {}
};

class DeleteMilestone {
public:
    DeleteMilestone(std::shared_ptr<GoalRepository>, std::shared_ptr<TaskRepository>, std::shared_ptr<HabitRepository>,
                    std::shared_ptr<ClockService>)
    {
    }
};

// LinkTaskToGoal with a milestone links a task to a milestone.
class LinkTaskToMilestone {
public:
    LinkTaskToMilestone(std::shared_ptr<GoalRepository>, std::shared_ptr<TaskRepository>, std::shared_ptr<ClockService>)
    {
    }
};

} // namespace vevuvi
