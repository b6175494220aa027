#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <optional>

namespace vevuvi {

enum class GoalForecastStatus { completed, insufficientData, stalled, onTime, late, noDeadline };
constexpr auto enumNameTable(GoalForecastStatus)
{
    return enumNames(u"completed", u"insufficientData", u"stalled", u"onTime", u"late", u"noDeadline");
}
// Weakest first.
enum class GoalForecastConfidence { insufficient, low, medium, high };
constexpr auto enumNameTable(GoalForecastConfidence)
{
    return enumNames(u"insufficient", u"low", u"medium", u"high");
}

struct GoalForecast {
    GoalForecastStatus status = GoalForecastStatus::insufficientData;
    GoalForecastConfidence confidence = GoalForecastConfidence::insufficient;
    int sampleWeeks = 0;
    double averageWeeklyProgress = 0.0;
    std::optional<DateTime> estimatedCompletionDate;
    std::optional<int> estimatedDaysRemaining;
    // Days from the estimate to the deadline; negative when the estimate is after it.
    std::optional<int> deadlineMarginDays;
};

// Estimates a goal's finishing day from the growth of its last weeks.
class GoalForecastService {
public:
    GoalForecastService() = default;
    explicit GoalForecastService(int velocityWeeks) : _velocityWeeks(velocityWeeks) {}

    GoalForecast calculate(const Goal &goal, const DateTime &now, const GoalProgress &progress) const;

private:
    int _velocityWeeks = 4;
};

} // namespace vevuvi
