#pragma once

#include "core/datetime/date_time.h"

#include <QList>

#include <algorithm>

namespace vevuvi {

// One day of the seven-day summary.
struct BasicTrendDay {
    // Local midnight.
    DateTime date;
    // Tasks of the day, cancelled and archived ones left out; of those, the completed ones.
    int tasksPlanned = 0;
    int tasksCompleted = 0;
    // Active habits due this day and created on or before it.
    int habitsScheduled = 0;
    // Completions of active habits on this day that reach the habit's target.
    int habitCompletions = 0;
    // Whole minutes of completed focus sessions started this day.
    int focusMinutes = 0;

    // Completed over the larger of planned and completed, within 0..1; 0 when both are 0.
    double taskCompletionRate() const
    {
        const int base = std::max(tasksPlanned, tasksCompleted);
        return base <= 0 ? 0.0 : std::clamp(double(tasksCompleted) / base, 0.0, 1.0);
    }
    // Within 0..1; 0 when nothing was due.
    double habitCompletionRate() const
    {
        return habitsScheduled <= 0 ? 0.0 : std::clamp(double(habitCompletions) / habitsScheduled, 0.0, 1.0);
    }

    friend bool operator==(const BasicTrendDay &, const BasicTrendDay &) = default;
};

// The seven calendar days ending on a given day, oldest first.
struct BasicTrendSummary {
    DateTime from;
    // The given day.
    DateTime to;
    QList<BasicTrendDay> days;

    int tasksPlanned() const { return sum(&BasicTrendDay::tasksPlanned); }
    int tasksCompleted() const { return sum(&BasicTrendDay::tasksCompleted); }
    int habitsScheduled() const { return sum(&BasicTrendDay::habitsScheduled); }
    int habitCompletions() const { return sum(&BasicTrendDay::habitCompletions); }
    int focusMinutes() const { return sum(&BasicTrendDay::focusMinutes); }

    double taskCompletionRate() const
    {
        const int base = std::max(tasksPlanned(), tasksCompleted());
        return base <= 0 ? 0.0 : std::clamp(double(tasksCompleted()) / base, 0.0, 1.0);
    }
    double habitCompletionRate() const
    {
        const int due = habitsScheduled();
        return due <= 0 ? 0.0 : std::clamp(double(habitCompletions()) / due, 0.0, 1.0);
    }
    bool hasAnyData() const
    {
        return tasksPlanned() > 0 || tasksCompleted() > 0 || habitsScheduled() > 0 || habitCompletions() > 0
               || focusMinutes() > 0;
    }

    friend bool operator==(const BasicTrendSummary &, const BasicTrendSummary &) = default;

private:
    int sum(int BasicTrendDay::*field) const
    {
        int total = 0;
        for (const BasicTrendDay &day : days)
            total += day.*field;
        return total;
    }
};

} // namespace vevuvi
