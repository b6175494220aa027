#pragma once

#include "core/shared/enum_names.h"

#include <optional>

namespace vevuvi {

enum class WeightUnit { kilogram, pound };
constexpr auto enumNameTable(WeightUnit)
{
    return enumNames(u"kilogram", u"pound");
}

enum class WeightGoalMode { none, lose, maintain, gain };
constexpr auto enumNameTable(WeightGoalMode)
{
    return enumNames(u"none", u"lose", u"maintain", u"gain");
}

// How weights are shown and what the user aims at; no goal and no target range by default.
struct WeightSettings {
    WeightUnit unit = WeightUnit::kilogram;
    WeightGoalMode goalMode = WeightGoalMode::none;
    std::optional<double> targetMinKg;
    std::optional<double> targetMaxKg;

    friend bool operator==(const WeightSettings &, const WeightSettings &) = default;
};

} // namespace vevuvi
