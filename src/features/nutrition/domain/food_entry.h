#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

#include <optional>

namespace vevuvi {

// The meal an entry is listed under; stored by name.
enum class MealType { breakfast, snack, lunch, afternoonSnack, dinner, other };
constexpr auto enumNameTable(MealType)
{
    return enumNames(u"breakfast", u"snack", u"lunch", u"afternoonSnack", u"dinner", u"other");
}

// The one Persian label every screen shows for a meal.
QString mealTypeLabel(MealType meal);

// One food logged on a day. Calories are those of this entry, not per 100 g.
struct FoodEntry {
    // A random UUID, also the record key (trimmed).
    QString id;
    QString name;
    double calories = 0;
    MealType mealType = MealType::other;
    // Local; its day decides the day the entry counts on.
    DateTime consumedAt;
    // The food database's id and source tag; none for a food typed by hand.
    std::optional<QString> foodId;
    std::optional<QString> source;
    // Persian text of the amount eaten.
    std::optional<QString> amountDescription;
    std::optional<double> grams;
    std::optional<double> protein;
    std::optional<double> fat;
    std::optional<double> carbohydrate;
    std::optional<double> fiber;
    std::optional<double> sugar;

    friend bool operator==(const FoodEntry &, const FoodEntry &) = default;
};

} // namespace vevuvi
