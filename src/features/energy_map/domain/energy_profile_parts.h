#pragma once

#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

// When in the day a person has the most energy; stored by name.
enum class Chronotype { earlyBird, balanced, nightOwl };

constexpr auto enumNameTable(Chronotype)
{
    return enumNames(u"earlyBird", u"balanced", u"nightOwl");
}

// One block of the day: minutes after midnight from `startMinute` (included) to `endMinute`
// (excluded), with its energy on 1 … 10 and a label.
struct EnergyTimeBlock {
    int startMinute = 0;
    int endMinute = 0;
    int energyScore = 0;
    QString label;

    bool operator==(const EnergyTimeBlock &) const = default;
};

} // namespace vevuvi
