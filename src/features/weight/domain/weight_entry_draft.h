#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/enum_names.h"

#include <QString>

namespace vevuvi {

enum class WeightUnit { kilogram, pound };
constexpr auto enumNameTable(WeightUnit)
{
    return enumNames(u"kilogram", u"pound");
}

struct WeightSettings {
    WeightUnit unit = WeightUnit::kilogram;

    friend bool operator==(const WeightSettings &, const WeightSettings &) = default;
};

// What the weight form hands back: the weight in kilograms whatever unit it was entered in.
struct WeightEntryDraft {
    double weightKg = 0;
    DateTime recordedAt;
    QString note;

    friend bool operator==(const WeightEntryDraft &, const WeightEntryDraft &) = default;
};

} // namespace vevuvi
