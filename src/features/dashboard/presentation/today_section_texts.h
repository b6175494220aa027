#pragma once

#include "features/nutrition/presentation/bloc/nutrition_state.h"
#include "features/water/presentation/water_bloc_port.h"
#include "features/weight/presentation/weight_bloc_port.h"

#include <QString>

#include <optional>

namespace vevuvi {

// What the today summary cards show, worked out from their feature's state or reads.

// --- Nutrition ---
struct NutritionCardTexts {
    // "750 / 600 kcal", ordinary digits.
    QString amounts;
    QString entriesLine;
    double progress = 0;
    bool overTarget = false;
};
NutritionCardTexts nutritionCardTexts(const NutritionState &state);

// --- Water ---
// Litres in Persian digits: whole ones without decimals, others with two ("۱.۵۰").
QString waterLiters(double millilitres);
struct WaterCardTexts {
    // "۰.۷۵ / ۲ لیتر".
    QString amounts;
    double progress = 0;
    double quickAmountMl = 250;
    // The quick add's amount and unit, kept left to right.
    QString quickAddLabel;
    bool saving = false;
};
WaterCardTexts waterCardTexts(const WaterMachineState &state);
// Whether a quick add begun while `noted` was the undoable entry has come to its end.
bool waterAddSettled(const WaterMachineState &state, const std::optional<QString> &noted);
// The message after a saved add, or none when the state reports something else.
std::optional<QString> waterAddedMessage(const WaterMachineState &settled, double amountMl);

// --- Weight ---
struct WeightCardTexts {
    QString value;
    QString detail;
};
WeightCardTexts weightCardTexts(const WeightMachineState &state);

} // namespace vevuvi
