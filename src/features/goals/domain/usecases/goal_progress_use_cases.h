#pragma once

#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class GoalRevisionRepository;
class HabitRepository;
class TaskRepository;
class UuidService;

struct RecordGoalProgressInput {
    QString goalId;
    std::optional<double> numericValue;
    std::optional<double> resultRatio;
    QString note;
};

// Appends a progress entry (a new current value or a manual ratio) to a goal whose criteria
// are measured that way; others say where their progress comes from.
class RecordGoalProgress {
public:
    RecordGoalProgress(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                       std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(RecordGoalProgressInput input);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

// The goal's 25 newest saved versions, newest first.
class GetGoalRevisions {
public:
    explicit GetGoalRevisions(std::shared_ptr<GoalRevisionRepository> revisions);

    QCoro::Task<QList<GoalRevision>> call(QString goalId);

private:
    std::shared_ptr<GoalRevisionRepository> _revisions;
};

// Brings a saved version back under the goal's id, creation time and history, and cuts the
// task and habit links to milestones it does not have.
class RestoreGoalRevision {
public:
    RestoreGoalRevision(std::shared_ptr<GoalRepository> goals, std::shared_ptr<GoalRevisionRepository> revisions,
                        std::shared_ptr<TaskRepository> tasks, std::shared_ptr<HabitRepository> habits,
                        std::shared_ptr<UuidService> uuid, std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(QString goalId, QString revisionId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<GoalRevisionRepository> _revisions;
    std::shared_ptr<TaskRepository> _tasks;
    std::shared_ptr<HabitRepository> _habits;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
