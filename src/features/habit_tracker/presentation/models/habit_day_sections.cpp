/*
 * Sorts one day's habits into open and done, and does the clamped arithmetic for a day's progress.
 * forDate runs in three passes: it collects and orders the due habits, keeps one completion per
 * habit for that day, then splits the due habits by the value kept. The lookups afterwards read
 * that same hash.
 */
#include "features/habit_tracker/presentation/models/habit_day_sections.h"

#include <algorithm>

namespace vevuvi {

namespace {

// The better of two records of one day: the greater value, else the one created later.
bool replaces(const HabitCompletion &candidate, const HabitCompletion &kept)
{
    // With equal values and equal creation times the record already kept stays, so the first one
    // in the list wins.
    return candidate.value > kept.value
           || (candidate.value == kept.value && kept.createdAt.isBefore(candidate.createdAt));
}

} // namespace

bool HabitDaySections::compareHabits(const Habit &a, const Habit &b)
{
    const std::optional<Duration> &ra = a.schedule().reminderTime();
    const std::optional<Duration> &rb = b.schedule().reminderTime();
    if (ra.has_value() != rb.has_value())
        return ra.has_value();
    if (ra && *ra != *rb)
        return *ra < *rb;
    // Equal titles compare as equivalent, and the stable sort in forDate then leaves those habits
    // in their input order.
    return a.title() < b.title();
}

HabitDaySections HabitDaySections::forDate(const QList<HabitCompletion> &completions, const DateTime &date,
                                           const QList<Habit> &habits)
{
    const HabitDay day = HabitDay::of(date);
    HabitDaySections sections;
    for (const Habit &habit : habits) {
        if (!habit.isArchived() && habit.schedule().isScheduledOnDay(day))
            sections._scheduled.append(habit);
    }
    std::stable_sort(sections._scheduled.begin(), sections._scheduled.end(), compareHabits);
    for (const HabitCompletion &completion : completions) {
        if (completion.day() != day)
            continue;
        const auto kept = sections._byHabit.constFind(completion.habitId);
        if (kept == sections._byHabit.cend() || replaces(completion, *kept))
            sections._byHabit.insert(completion.habitId, completion);
    }
    // Has to follow the completion pass, since valueFor reads the hash filled there; a habit
    // without a record is judged with 0.
    for (const Habit &habit : std::as_const(sections._scheduled)) {
        if (habit.isMetBy(sections.valueFor(habit.id())))
            sections._completed.append(habit);
        else
            sections._pending.append(habit);
    }
    return sections;
}

std::optional<HabitCompletion> HabitDaySections::completionFor(const QString &habitId) const
{
    const auto found = _byHabit.constFind(habitId);
    if (found == _byHabit.cend())
        return std::nullopt;
    return *found;
}

double HabitDaySections::valueFor(const QString &habitId) const
{
    const auto found = _byHabit.constFind(habitId);
    return found == _byHabit.cend() ? 0.0 : found->value;
}

double HabitDailyProgress::applyDelta(int delta, double value, double target)
{
    const double top = target > 0.0 ? target : 1.0;
    // Clamping before the step makes an overshoot count as the target: 12 of 8 with −1 gives 7,
    // where stepping first would give 8.
    const double clamped = std::clamp(value, 0.0, top);
    if (delta == 0)
        return clamped;
    return std::clamp(clamped + delta, 0.0, top);
}

double HabitDailyProgress::fraction(double target, double value)
{
    // The negated test also catches a NaN target, which `target <= 0.0` would let through to the
    // division.
    if (!(target > 0.0))
        return 1.0;
    return std::clamp(value / target, 0.0, 1.0);
}

} // namespace vevuvi
