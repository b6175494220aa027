#pragma once

#include "core/datetime/date_time.h"

#include <QString>

#include <optional>

namespace vevuvi {

// One food logged on a day, as the today card reads it.
struct FoodEntry {
    QString id;
    QString name;
    double calories = 0;
    // Grams, when known.
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    DateTime consumedAt;

    friend bool operator==(const FoodEntry &, const FoodEntry &) = default;
};

} // namespace vevuvi
