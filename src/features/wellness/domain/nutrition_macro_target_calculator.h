#pragma once

#include "features/water_weight/domain/entities/weight_settings.h"
#include "features/wellness/domain/nutrition_macro_targets.h"

#include <optional>

namespace vevuvi {

// Gram targets from a calorie goal, a weight goal mode and an optional reference weight.
// Protein 25 % of the calories, or by body weight and mode and never above 35 %; fat 30 %;
// carbohydrate what remains.
class NutritionMacroTargetCalculator {
public:
    struct Weights {
        std::optional<double> latestWeightKg;
        std::optional<double> targetWeightMinKg;
        std::optional<double> targetWeightMaxKg;
    };

    // A calorie goal that is not a finite number above 0 counts as 2000.
    NutritionMacroTargets calculate(WeightGoalMode mode, double calories, const Weights &weights = {}) const;
};

} // namespace vevuvi
