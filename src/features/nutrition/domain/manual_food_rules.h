#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// The most one logged food may carry, whatever its source: more than a whole day's highest goal
// (or a kilogram of one macro) is a typing slip, not a meal.
inline constexpr double maxFoodCalories = 10000;
inline constexpr double maxMacroGrams = 1000;

// A food typed by hand, as the machine and the entry sheet check it.
struct ManualFoodInput {
    QString name;
    double calories = 0;
    std::optional<double> protein;
    std::optional<double> carbohydrate;
    std::optional<double> fat;
};

// What a manual food is logged with once it passes.
struct ManualFoodValues {
    QString name;
    double calories = 0;
    std::optional<double> protein;
    std::optional<double> carbohydrate;
    std::optional<double> fat;
};

// The refusal message of a manual food, or none: a given macro that is negative or not finite
// first (even without a name), then one over maxMacroGrams, then a missing name or no calories
// from the value or the macros, then calories over maxFoodCalories.
std::optional<QString> manualFoodRefusal(const ManualFoodInput &input);
// The trimmed name, the macros kept when valid, and the calories given or else worked out as
// 4 × protein + 4 × carbohydrate + 9 × fat. Only for input that manualFoodRefusal passes.
ManualFoodValues manualFoodValues(const ManualFoodInput &input);
// The refusal of calories worked out for a food from the database, or none.
std::optional<QString> foodCaloriesRefusal(double calories);

} // namespace vevuvi
