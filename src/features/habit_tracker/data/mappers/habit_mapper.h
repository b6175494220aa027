#pragma once

#include "features/habit_tracker/data/models/habit_model.h"
#include "features/habit_tracker/domain/entities/habit.h"

namespace vevuvi {

class ClockService;

// Habit and completion ↔ stored record.
struct HabitMapper {
    HabitMapper() = delete;

    // The version this writer stores.
    static constexpr int schemaVersion = 5;

    // Reads leniently (defaults for missing or unreadable fields), then builds through the
    // entity constructors: a record that breaks their rules throws their ArgumentError.
    // Missing times read as the clock's now.
    static Habit toEntity(const HabitModel &model, const ClockService &clock);
    static HabitModel toModel(const Habit &habit);
    static HabitCompletion completionToEntity(const HabitCompletionModel &model, const ClockService &clock);
    static HabitCompletionModel completionToModel(const HabitCompletion &completion);
    // The completion's value alone, read as completionToEntity reads it.
    static double completionValue(const HabitCompletionModel &model);
};

} // namespace vevuvi
