#pragma once

#include "features/nutrition/domain/daily_calorie_summary.h"
#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"
#include "features/nutrition/domain/food_entry.h"
#include "features/wellness/domain/nutrition_macro_targets.h"

#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

enum class NutritionStatus { initial, loading, ready, saving, saved, failure };
enum class FoodSearchStatus { idle, searching, ready, failure };

// What the nutrition screens draw. No value equality: every emission is a new state.
struct NutritionState {
    NutritionStatus status = NutritionStatus::initial;
    FoodSearchStatus searchStatus = FoodSearchStatus::idle;
    // The day shown; until set, handlers use the current time.
    std::optional<DateTime> selectedDate;
    double targetCalories = 2000;
    NutritionMacroTargets macroTargets;
    // The selected day's entries, newest first.
    QList<FoodEntry> entries;
    // Calories of the 7 days ending today, oldest first.
    QList<double> weeklyCalories;
    // Trimmed.
    QString searchQuery;
    QList<FoodItem> searchResults;
    std::optional<FoodItem> selectedFood;
    QList<FoodServing> servings;
    // The last deleted entry, which can be restored.
    std::optional<FoodEntry> undoableDeletedEntry;
    // A one-shot Persian message for the screen.
    std::optional<QString> message;

    DailyCalorieSummary summary() const { return DailyCalorieSummary(targetCalories, entries); }
};

} // namespace vevuvi
