/*
 * Reduces a habit's records to the set of days that reach the target, then counts due days back
 * from today until one is missing from that set; several records on one day count once.
 */
#include "features/habit_tracker/domain/services/streak_calculator.h"

#include "core/shared/clock_service.h"

#include <QSet>

namespace vevuvi {

HabitStreak StreakCalculator::calculate(const QList<HabitCompletion> &completions, const HabitSchedule &schedule,
                                        double targetValue) const
{
    return calculateOn(completions, schedule, targetValue, HabitDay::of(_clock->now()));
}

HabitStreak StreakCalculator::calculateOn(const QList<HabitCompletion> &completions, const HabitSchedule &schedule,
                                          double targetValue, HabitDay today)
{
    QSet<HabitDay> done;
    std::optional<HabitDay> latest;
    for (const HabitCompletion &completion : completions) {
        if (!meetsTarget(completion.value, targetValue))
            continue;
        const HabitDay day = completion.day();
        done.insert(day);
        if (!latest || *latest < day)
            latest = day;
    }
    HabitStreak streak;
    if (latest)
        streak.lastCompletedDate = latest->start();
    if (done.isEmpty())
        return streak;
    HabitDay day = today;
    // Example: due daily, done on the 8th and 9th, today the 10th still open: the walk starts at
    // the 9th and gives 2.
    if (schedule.isScheduledOnDay(day) && !done.contains(day))
        day = day.plusDays(-1);
    // Days that are not due use up steps too, so the walk ends even for a schedule without due
    // days.
    for (int i = 0; i < maxDays; ++i, day = day.plusDays(-1)) {
        if (!schedule.isScheduledOnDay(day))
            continue;
        if (!done.contains(day))
            break;
        ++streak.current;
    }
    return streak;
}

} // namespace vevuvi
