#pragma once

#include "features/goals/domain/usecases/goal_forecast_service.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/goals/domain/usecases/goal_schedule_planner.h"

#include <QCoroTask>
#include <QString>

#include <memory>

namespace vevuvi {

class CalculateGoalProgress;
class ClockService;
class GetGoalConnections;
class GoalRepository;

struct GoalAdvancedSummary {
    GoalProgress progress;
    GoalForecast forecast;
    GoalSchedulePlan schedulePlan;
};

// A goal's progress, forecast and required pace together.
class BuildGoalAdvancedSummary {
public:
    BuildGoalAdvancedSummary(std::shared_ptr<GoalRepository> goals, std::shared_ptr<CalculateGoalProgress> progress,
                             std::shared_ptr<ClockService> clock, GoalForecastService forecast = GoalForecastService(),
                             GoalSchedulePlanner planner = GoalSchedulePlanner());

    // NotFoundException "هدف پیدا نشد." for an unknown id.
    QCoro::Task<GoalAdvancedSummary> call(QString goalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<CalculateGoalProgress> _progress;
    std::shared_ptr<ClockService> _clock;
    GoalForecastService _forecast;
    GoalSchedulePlanner _planner;
};

// One goal's numbers, linked items, reviews and history as an indented JSON text.
class ExportGoalReport {
public:
    ExportGoalReport(std::shared_ptr<GoalRepository> goals, std::shared_ptr<BuildGoalAdvancedSummary> summary,
                     std::shared_ptr<GetGoalConnections> connections, std::shared_ptr<ClockService> clock);

    // NotFoundException "هدف پیدا نشد." for an unknown id, before anything else is read.
    QCoro::Task<QString> call(QString goalId);

private:
    std::shared_ptr<GoalRepository> _goals;
    std::shared_ptr<BuildGoalAdvancedSummary> _summary;
    std::shared_ptr<GetGoalConnections> _connections;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
