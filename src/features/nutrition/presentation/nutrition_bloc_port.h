#pragma once

#include "core/shared/machine_port.h"
#include "features/nutrition/domain/food_entry.h"

#include <QList>

#include <variant>

namespace vevuvi {

enum class NutritionStatus { initial, loading, ready, failure };

// What the today page reads of the nutrition machine: the day's calorie target and food.
struct NutritionMachineState {
    NutritionStatus status = NutritionStatus::initial;
    double targetCalories = 0;
    QList<FoodEntry> entries;

    friend bool operator==(const NutritionMachineState &, const NutritionMachineState &) = default;
};

// Loads the selected day.
struct NutritionStarted {};
using NutritionEvent = std::variant<NutritionStarted>;

class NutritionBlocPort : public MachinePort<NutritionMachineState, NutritionEvent> {};

} // namespace vevuvi
