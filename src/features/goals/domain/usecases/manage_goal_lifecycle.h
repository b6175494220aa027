#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/goals/domain/entities/goal.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class GoalRepository;
class UuidService;

enum class GoalLifecycleAction { pause, resume, complete, abandon, archive, extendDeadline };
constexpr auto enumNameTable(GoalLifecycleAction)
{
    return enumNames(u"pause", u"resume", u"complete", u"abandon", u"archive", u"extendDeadline");
}

struct ManageGoalLifecycleInput {
    QString goalId;
    GoalLifecycleAction action = GoalLifecycleAction::pause;
    // The new deadline of extendDeadline; its calendar day counts.
    std::optional<DateTime> newTargetDate;
    QString note;
};

// Moves a goal through its life (pause, resume, complete, abandon, archive) or extends its
// deadline, with one change record each time.
class ManageGoalLifecycle {
public:
    ManageGoalLifecycle(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                        std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(ManageGoalLifecycleInput input);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

struct UpdateGoalPlanningPreferencesInput {
    QString goalId;
    QList<int> activeWeekdays;
    int preferredSessionMinutes = 45;
    bool autoRedistribute = false;
};

// The goal's working days, session length and automatic spreading, checked before the goal
// is read.
class UpdateGoalPlanningPreferences {
public:
    UpdateGoalPlanningPreferences(std::shared_ptr<GoalRepository> goals, std::shared_ptr<UuidService> uuid,
                                  std::shared_ptr<ClockService> clock);

    QCoro::Task<Goal> call(UpdateGoalPlanningPreferencesInput input);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<UuidService> _uuid;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
