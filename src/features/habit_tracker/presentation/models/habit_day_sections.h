#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

#include <QHash>
#include <QList>

namespace vevuvi {

// One day's habits: those due, split into open and done, and each habit's record of the
// day (the best value; the newest record on a tie), due or not.
class HabitDaySections {
public:
    static HabitDaySections forDate(const QList<HabitCompletion> &completions, const DateTime &date,
                                    const QList<Habit> &habits);

    // Due and not archived, in display order (_compareHabits).
    const QList<Habit> &scheduled() const noexcept { return _scheduled; }
    const QList<Habit> &pending() const noexcept { return _pending; }
    const QList<Habit> &completed() const noexcept { return _completed; }
    const QHash<QString, HabitCompletion> &completionsByHabitId() const noexcept { return _byHabit; }

    std::optional<HabitCompletion> completionFor(const QString &habitId) const;
    // 0 without a record.
    double valueFor(const QString &habitId) const;

    // Reminder first, earlier reminder first, then by title's code units.
    static bool compareHabits(const Habit &a, const Habit &b);

private:
    QList<Habit> _scheduled;
    QList<Habit> _pending;
    QList<Habit> _completed;
    QHash<QString, HabitCompletion> _byHabit;
};

// The arithmetic of one day's progress, shared by the stored step and the drawn ring.
struct HabitDailyProgress {
    HabitDailyProgress() = delete;

    // The value after one step: clamped into 0..target first, then moved and clamped again.
    // A target not above 0 counts as 1.
    static double applyDelta(int delta, double value, double target);
    // The share of the target reached, 0..1; 1 for a target not above 0.
    static double fraction(double target, double value);
};

} // namespace vevuvi
