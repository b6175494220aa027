/*
 * Works out how much of a goal must be done on each active day to finish by its deadline.
 * `calculate` first picks the measure and the amount left, then leaves early for a finished goal,
 * a missing deadline, a past deadline or a lack of active days, in that order. What gets through
 * is divided evenly over the days from `goalActiveDays`. Dates are compared as local calendar
 * days, so the time of day plays no part.
 */
#include "features/goals/domain/usecases/goal_schedule_planner.h"

#include "features/habit_tracker/domain/entities/habit.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

HabitDay dayOf(const DateTime &t)
{
    return HabitDay::of(t.isUtc() ? t.toLocal() : t);
}

} // namespace

QList<DateTime> goalActiveDays(const Goal &goal, const DateTime &now)
{
    QList<DateTime> days;
    if (!goal.targetDate())
        return days;
    const HabitDay end = dayOf(*goal.targetDate());
    for (HabitDay d = dayOf(now); d <= end; d = d.plusDays(1))
        if (goal.activeWeekdays().contains(d.weekday()))
            days.push_back(d.start());
    return days;
}

GoalSchedulePlan GoalSchedulePlanner::calculate(const Goal &goal, const DateTime &now,
                                                const GoalProgress &progress) const
{
    GoalSchedulePlan plan;
    double remaining = 0.0;
    if (goal.targetValue()) {
        plan.measure = GoalPlanMeasure::numericValue;
        remaining = *goal.targetValue() - goal.currentValue();
        plan.measureLabel = goal.unit().trimmed().isEmpty() ? u"واحد"_s : goal.unit();
    } else if (goal.targetActivityCount()) {
        plan.measure = GoalPlanMeasure::activityCount;
        remaining = double(*goal.targetActivityCount() - progress.completedTasks);
        plan.measureLabel = u"فعالیت"_s;
    } else {
        plan.measure = GoalPlanMeasure::resultPercent;
        remaining = (1.0 - progress.resultRatio) * 100.0;
        plan.measureLabel = u"درصد پیشرفت"_s;
    }
    remaining = std::max(0.0, remaining);

    // Treats a tiny rounding remainder as done. The amount and quotas then keep their zero
    // defaults.
    if (remaining <= 0.000001) {
        plan.status = GoalSchedulePlanStatus::completed;
        return plan;
    }
    plan.remainingAmount = remaining;
    if (!goal.targetDate()) {
        plan.status = GoalSchedulePlanStatus::noDeadline;
        return plan;
    }
    // Must come before the active days are listed: a past deadline gives an empty list and would
    // be reported as `noActiveDays`.
    if (dayOf(*goal.targetDate()) < dayOf(now)) {
        plan.status = GoalSchedulePlanStatus::overdue;
        plan.dailyQuota = remaining;
        plan.weeklyQuota = remaining;
        return plan;
    }
    const QList<DateTime> days = goalActiveDays(goal, now);
    if (days.isEmpty()) {
        plan.status = GoalSchedulePlanStatus::noActiveDays;
        return plan;
    }
    plan.status = GoalSchedulePlanStatus::ready;
    // With 30 left, 10 active days and 5 active weekdays, the daily quota is 3 and the weekly one
    // 15.
    plan.dailyQuota = remaining / double(days.size());
    plan.weeklyQuota = double(goal.activeWeekdays().size()) * plan.dailyQuota;
    plan.activeDaysRemaining = int(days.size());
    // Caps only the listed days, 14 by default; the quota still counts all active days.
    for (qsizetype i = 0; i < days.size() && i < _allocationDays; ++i)
        plan.allocations.push_back({days[i], plan.dailyQuota});
    return plan;
}

} // namespace vevuvi
