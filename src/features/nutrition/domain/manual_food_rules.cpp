/*
 * Decides whether a food typed by hand may be logged and works out the values to log. The macro
 * checks look at the raw input; the name and calorie checks look at the result of
 * manualFoodValues, so they judge the very values that get logged.
 */
#include "features/nutrition/domain/manual_food_rules.h"

#include "features/nutrition/presentation/bloc/nutrition_messages.h"

#include <cmath>

namespace vevuvi {

namespace {

bool isInvalidMacro(const std::optional<double> &value)
{
    return value && (!std::isfinite(*value) || *value < 0);
}

bool isOverMacro(const std::optional<double> &value)
{
    // Exactly maxMacroGrams still passes.
    return value && *value > maxMacroGrams;
}

std::optional<double> validMacro(const std::optional<double> &value)
{
    return value && std::isfinite(*value) && *value >= 0 ? value : std::nullopt;
}

} // namespace

ManualFoodValues manualFoodValues(const ManualFoodInput &input)
{
    ManualFoodValues values;
    values.name = input.name.trimmed();
    values.protein = validMacro(input.protein);
    values.carbohydrate = validMacro(input.carbohydrate);
    values.fat = validMacro(input.fat);
    // Given calories win even when the macros add up to something else. Without them, 10 g
    // protein, 20 g carbohydrate and 5 g fat give 40 + 80 + 45 = 165.
    values.calories = input.calories > 0 ? input.calories
                                         : 4 * values.protein.value_or(0) + 4 * values.carbohydrate.value_or(0)
                                               + 9 * values.fat.value_or(0);
    return values;
}

std::optional<QString> manualFoodRefusal(const ManualFoodInput &input)
{
    // Has to look at the raw input, because manualFoodValues silently drops invalid macros. It
    // also comes before the limit check, so an infinite macro is reported as invalid, not as too
    // much.
    if (isInvalidMacro(input.protein) || isInvalidMacro(input.carbohydrate) || isInvalidMacro(input.fat))
        return nutrition_messages::invalidMacro;
    if (isOverMacro(input.protein) || isOverMacro(input.carbohydrate) || isOverMacro(input.fat))
        return nutrition_messages::tooMuchMacro;
    const ManualFoodValues values = manualFoodValues(input);
    if (values.name.isEmpty() || !std::isfinite(values.calories) || values.calories <= 0)
        return nutrition_messages::manualFoodIncomplete;
    return foodCaloriesRefusal(values.calories);
}

std::optional<QString> foodCaloriesRefusal(double calories)
{
    if (calories > maxFoodCalories)
        return nutrition_messages::tooManyCalories;
    return std::nullopt;
}

} // namespace vevuvi
