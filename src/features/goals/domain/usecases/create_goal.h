#pragma once

#include "core/datetime/date_time.h"
#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class UuidService;

struct CreateGoalMilestoneInput {
    QString title;
    QString description;
    std::optional<DateTime> startDate;
    std::optional<DateTime> targetDate;
    MilestoneStatus status = MilestoneStatus::notStarted;
    double weight = 0.0;
    double progress = 0.0;
};

// What the goal editor collects for a new goal.
struct CreateGoalInput {
    QString title;
    QString description;
    QString importanceReason;
    GoalType type = GoalType::milestoneBased;
    GoalCategory category = GoalCategory::other;
    GoalStatus status = GoalStatus::active;
    std::optional<DateTime> startDate;
    std::optional<DateTime> targetDate;
    QList<GoalSuccessCriterion> successCriteria;
    GoalCriteriaMatchPolicy criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    double startValue = 0.0;
    double currentValue = 0.0;
    std::optional<double> targetValue;
    QString unit;
    std::optional<int> targetActivityCount;
    std::optional<int> targetHabitDays;
    std::optional<double> targetHabitAdherencePercent;
    QList<CreateGoalMilestoneInput> milestones;
    QStringList tags;
    qint64 colorValue = 0xFF6C9A8B;
    int iconCodePoint = 0xE153;
};

// Creates a goal: texts and tags trimmed, a non-draft without criteria gets its type's
// default and starts now, one "created" record.
class CreateGoal {
public:
    CreateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
               std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(CreateGoalInput input);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

// A draft copy of a goal under a new id: "کپی " and the title, values back at the start,
// milestones reset, no dates, entries or reviews; tagged "copiedFrom:" and the source id.
class DuplicateGoal {
public:
    DuplicateGoal(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                  std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(QString sourceGoalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
