#pragma once

#include "features/nutrition/domain/entities/food_item.h"
#include "features/nutrition/domain/entities/food_serving.h"

#include <QVariantMap>

namespace vevuvi {

// Rows of the food database as foods and servings. A required column that is missing, or a
// text column holding another type, throws FormatError; numbers of another type read as absent.
struct FoodMapper {
    FoodMapper() = delete;

    static FoodItem foodFromMap(const QVariantMap &row);
    static FoodServing servingFromMap(const QVariantMap &row);
};

} // namespace vevuvi
