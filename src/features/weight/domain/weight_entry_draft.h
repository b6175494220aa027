#pragma once

#include "core/datetime/date_time.h"
#include "features/water_weight/domain/entities/weight_settings.h"

#include <QString>

namespace vevuvi {

// What the weight form hands back: the weight in kilograms whatever unit it was entered in.
struct WeightEntryDraft {
    double weightKg = 0;
    DateTime recordedAt;
    QString note;

    friend bool operator==(const WeightEntryDraft &, const WeightEntryDraft &) = default;
};

} // namespace vevuvi
