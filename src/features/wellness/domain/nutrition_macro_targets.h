#pragma once

#include <optional>

namespace vevuvi {

// What the macro targets rest on: the calorie goal alone, or a reference weight and the goal.
enum class NutritionMacroTargetBasis { calorieGoal, weightAndGoal };

// Daily protein, carbohydrate and fat targets in grams, one decimal each.
struct NutritionMacroTargets {
    double proteinGrams = 125;
    double carbohydrateGrams = 225;
    double fatGrams = 67;
    NutritionMacroTargetBasis basis = NutritionMacroTargetBasis::calorieGoal;
    // The body weight used, one decimal; absent on the calorie goal alone.
    std::optional<double> referenceWeightKg;
};

} // namespace vevuvi
