#pragma once

#include "features/habit_tracker/domain/entities/habit.h"

namespace vevuvi {

// What the editor or a template hands to CreateHabit, as typed.
struct CreateHabitInput {
    QString title;
    QString description;
    QString unit;
    HabitSchedule schedule;
    double targetValue = 1.0;
    std::optional<MinimumHabitVersion> minimumVersion;
    qint64 colorValue = 0xFF4F8F87;
    int iconCodePoint = 59500;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
};

// Trimmed; blank counts as none.
std::optional<QString> normalizedHabitId(const std::optional<QString> &id);

} // namespace vevuvi
