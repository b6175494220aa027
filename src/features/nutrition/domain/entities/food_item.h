#pragma once

#include <QString>

#include <optional>

namespace vevuvi {

// One food of the food database; nutrients per 100 g.
struct FoodItem {
    QString id;
    QString source;
    // The Persian name, else the English one, else "بدون نام".
    QString name;
    std::optional<QString> persianName;
    std::optional<QString> englishName;
    std::optional<QString> persianCategory;
    std::optional<QString> englishCategory;
    std::optional<double> caloriesPer100g;
    std::optional<double> proteinPer100g;
    std::optional<double> fatPer100g;
    std::optional<double> carbohydratePer100g;
    std::optional<double> fiberPer100g;
    std::optional<double> sugarPer100g;
};

} // namespace vevuvi
