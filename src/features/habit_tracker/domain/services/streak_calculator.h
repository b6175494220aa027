#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QList>

#include <memory>

namespace vevuvi {

class ClockService;

// The streak the habit screens show: completed due days counted back from today. Today,
// when due and not done yet, does not break it; days that are not due are passed over.
class StreakCalculator {
public:
    // The longest walk back, in days.
    static constexpr int maxDays = 3660;

    explicit StreakCalculator(std::shared_ptr<ClockService> clock) : _clock(std::move(clock)) {}

    HabitStreak calculate(const QList<HabitCompletion> &completions, const HabitSchedule &schedule,
                          double targetValue) const;
    // As above, with today given.
    static HabitStreak calculateOn(const QList<HabitCompletion> &completions, const HabitSchedule &schedule,
                                   double targetValue, HabitDay today);

private:
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
