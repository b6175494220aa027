/*
 * Defines the requests the nutrition machine accepts, one small struct each, joined in a variant
 * that the machine's onEvent tells apart by type. They hold their data by value, so a handler can
 * keep using it across awaits.
 */
#pragma once

#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"
#include "features/nutrition/domain/food_entry.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Loads the day (the selected one, else today) and, without results, the suggestions.
struct NutritionStarted {};
struct NutritionDateChanged {
    DateTime date;
};
struct NutritionGoalChanged {
    double calories = 0;
};
// Sent by the machine itself when the weight behind the macro targets changes.
struct NutritionWellnessContextChanged {};
struct NutritionFoodSearchChanged {
    QString query;
};
struct NutritionFoodSelected {
    FoodItem food;
};
struct NutritionFoodSelectionCleared {};
struct NutritionDatabaseFoodAdded {
    FoodItem food;
    FoodServing serving;
    // Multiplies the serving. An event whose quantity is not above zero is ignored.
    double quantity = 1;
    MealType mealType = MealType::other;
};
struct NutritionManualFoodAdded {
    QString name;
    double calories = 0;
    MealType mealType = MealType::other;
    QString amountDescription;
    // Unset means not entered, which differs from an entered 0.
    std::optional<double> protein;
    std::optional<double> carbohydrate;
    std::optional<double> fat;
};
// The whole entry is carried, not just its id, because the machine keeps it as the offer to
// restore.
struct NutritionFoodDeleted {
    FoodEntry entry;
};
struct NutritionFoodRestoreRequested {
    FoodEntry entry;
};

using NutritionEvent = std::variant<NutritionStarted, NutritionDateChanged, NutritionGoalChanged,
                                    NutritionWellnessContextChanged, NutritionFoodSearchChanged, NutritionFoodSelected,
                                    NutritionFoodSelectionCleared, NutritionDatabaseFoodAdded, NutritionManualFoodAdded,
                                    NutritionFoodDeleted, NutritionFoodRestoreRequested>;

} // namespace vevuvi
