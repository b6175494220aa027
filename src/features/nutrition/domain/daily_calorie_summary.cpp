/*
 * Works out a day's figures on request from the goal and the entries; no total is cached, so each
 * figure that needs the sum walks the list again.
 */
#include "features/nutrition/domain/daily_calorie_summary.h"

#include <algorithm>

namespace vevuvi {

DailyCalorieSummary::DailyCalorieSummary(double targetCalories, QList<FoodEntry> entries)
    : _target(targetCalories), _entries(std::move(entries))
{
}

double DailyCalorieSummary::consumedCalories() const noexcept
{
    double sum = 0;
    for (const FoodEntry &entry : _entries)
        sum += entry.calories;
    return sum;
}

double DailyCalorieSummary::exceededCalories() const noexcept
{
    const double remaining = remainingCalories();
    // With a goal of 2000 and 2300 eaten, remaining is -300 and this gives 300.
    return remaining >= 0 ? 0 : -remaining;
}

double DailyCalorieSummary::progress() const noexcept
{
    // Written as a negation so that a NaN goal also gives 0.
    if (!(_target > 0))
        return 0;
    return std::clamp(consumedCalories() / _target, 0.0, 1.25);
}

} // namespace vevuvi
