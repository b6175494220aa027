#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"
#include "features/goals/domain/entities/goal.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"

#include <QList>
#include <QString>

namespace vevuvi {

enum class GoalPlanMeasure { numericValue, activityCount, resultPercent };
constexpr auto enumNameTable(GoalPlanMeasure)
{
    return enumNames(u"numericValue", u"activityCount", u"resultPercent");
}
enum class GoalSchedulePlanStatus { ready, completed, noDeadline, noActiveDays, overdue };
constexpr auto enumNameTable(GoalSchedulePlanStatus)
{
    return enumNames(u"ready", u"completed", u"noDeadline", u"noActiveDays", u"overdue");
}

struct GoalDayAllocation {
    DateTime date;
    double quota = 0.0;
};

struct GoalSchedulePlan {
    GoalSchedulePlanStatus status = GoalSchedulePlanStatus::completed;
    GoalPlanMeasure measure = GoalPlanMeasure::resultPercent;
    QString measureLabel;
    double remainingAmount = 0.0;
    double dailyQuota = 0.0;
    double weeklyQuota = 0.0;
    int activeDaysRemaining = 0;
    QList<GoalDayAllocation> allocations;
};

// The goal's active weekdays from today's date to the target date's, both included.
QList<DateTime> goalActiveDays(const Goal &goal, const DateTime &now);

// Spreads what is left of a goal evenly over its active days until the deadline.
class GoalSchedulePlanner {
public:
    GoalSchedulePlanner() = default;
    explicit GoalSchedulePlanner(int allocationDays) : _allocationDays(allocationDays) {}

    GoalSchedulePlan calculate(const Goal &goal, const DateTime &now, const GoalProgress &progress) const;

private:
    int _allocationDays = 14;
};

} // namespace vevuvi
