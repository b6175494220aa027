#pragma once

#include "core/shared/enum_names.h"

#include <optional>

namespace vevuvi {

enum class WeightGoalMode { none, lose, maintain, gain };
constexpr auto enumNameTable(WeightGoalMode)
{
    return enumNames(u"none", u"lose", u"maintain", u"gain");
}

enum class WeightUnit { kilogram, pound };
constexpr auto enumNameTable(WeightUnit)
{
    return enumNames(u"kilogram", u"pound");
}

// Pounds in one kilogram.
inline constexpr double poundsPerKilogram = 2.2046226218;

constexpr double kilogramsToUnit(double kg, WeightUnit unit)
{
    return unit == WeightUnit::pound ? kg * poundsPerKilogram : kg;
}
constexpr double unitToKilograms(double value, WeightUnit unit)
{
    return unit == WeightUnit::pound ? value / poundsPerKilogram : value;
}

// The goal, the unit weights are typed and shown in, the body height and the reminders.
// Nothing is enforced here: the weight machine refuses settings out of range.
struct WeightSettings {
    WeightGoalMode goalMode = WeightGoalMode::none;
    WeightUnit unit = WeightUnit::kilogram;
    std::optional<double> targetMinKg;
    std::optional<double> targetMaxKg;
    std::optional<double> heightCm;
    bool remindersEnabled = false;
    int reminderEveryDays = 7;

    struct Changes {
        std::optional<WeightGoalMode> goalMode;
        std::optional<WeightUnit> unit;
        std::optional<double> targetMinKg;
        std::optional<double> targetMaxKg;
        std::optional<double> heightCm;
        std::optional<bool> remindersEnabled;
        std::optional<int> reminderEveryDays;
        // Removes both bounds, whatever bounds are given beside it.
        bool clearTargetRange = false;
        // Removes the height, whatever height is given beside it.
        bool clearHeight = false;
    };
    WeightSettings copyWith(const Changes &changes) const;
};

} // namespace vevuvi
