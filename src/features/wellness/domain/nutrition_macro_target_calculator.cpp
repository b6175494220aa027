/*
 * Splits a day's calories into grams of protein, fat and carbohydrate. A reference weight is
 * chosen first, protein and fat follow, and carbohydrate takes the calories left over. Rounding
 * comes last, so the steps before it work on exact values.
 */
#include "features/wellness/domain/nutrition_macro_target_calculator.h"

#include <algorithm>
#include <cmath>

namespace vevuvi {

namespace {

constexpr double proteinKcal = 4;
constexpr double carbohydrateKcal = 4;
constexpr double fatKcal = 9;

bool validWeight(const std::optional<double> &kg)
{
    // Both bounds are exclusive: 20 and 400 themselves are refused.
    return kg && std::isfinite(*kg) && *kg > 20 && *kg < 400;
}

double round1(double value)
{
    return std::round(value * 10) / 10;
}

double proteinFactor(WeightGoalMode mode)
{
    switch (mode) {
    case WeightGoalMode::lose:
    case WeightGoalMode::gain:
        return 1.6;
    case WeightGoalMode::maintain:
        return 1.4;
    case WeightGoalMode::none:
        break;
    }
    return 1.2;
}

} // namespace

NutritionMacroTargets NutritionMacroTargetCalculator::calculate(WeightGoalMode mode, double calories,
                                                                const Weights &weights) const
{
    const double k = std::isfinite(calories) && calories > 0 ? calories : 2000;
    std::optional<double> reference;
    // A valid latest weight wins; otherwise both ends of the target range must be valid, and 70
    // and 74 give 72.
    if (validWeight(weights.latestWeightKg))
        reference = weights.latestWeightKg;
    else if (validWeight(weights.targetWeightMinKg) && validWeight(weights.targetWeightMaxKg))
        reference = (*weights.targetWeightMinKg + *weights.targetWeightMaxKg) / 2;
    // At 2000 kcal the cap is 175 g: 80 kg in lose mode gives 128 g, while 120 kg would give 192 g
    // and is cut to 175. Without a weight it is 125 g.
    const double protein =
        reference ? std::clamp(*reference * proteinFactor(mode), 0.0, 0.35 * k / proteinKcal) : 0.25 * k / proteinKcal;
    const double fat = 0.3 * k / fatKcal;
    // Protein takes at most 35 % and fat 30 %, so at least 35 % is left. For 2000 kcal without a
    // weight that is 2000 - 500 - 600 = 900 kcal, or 225 g.
    const double carbohydrate = std::clamp(k - proteinKcal * protein - fatKcal * fat, 0.0, k) / carbohydrateKcal;
    NutritionMacroTargets targets;
    targets.proteinGrams = round1(protein);
    targets.carbohydrateGrams = round1(carbohydrate);
    targets.fatGrams = round1(fat);
    targets.basis = reference ? NutritionMacroTargetBasis::weightAndGoal : NutritionMacroTargetBasis::calorieGoal;
    if (reference)
        targets.referenceWeightKg = round1(*reference);
    return targets;
}

} // namespace vevuvi
