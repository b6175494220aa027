#pragma once

#include "core/shared/value.h"
#include "features/nutrition/domain/food_entry.h"

namespace vevuvi {

// The stored map of a food entry: 14 keys, absent values as null.
struct FoodEntryModel {
    FoodEntryModel() = delete;

    static ValueMap toMap(const FoodEntry &entry);
    // Throws TypeError or FormatError for a map that is no entry: a required key missing or of
    // another type, an optional text of another type, an unparsable "consumedAt".
    static FoodEntry fromMap(const ValueMap &map);
};

} // namespace vevuvi
