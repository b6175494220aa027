#pragma once

#include "core/shared/value.h"
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/water_weight/domain/entities/weight_settings.h"

namespace vevuvi {

// The stored maps of the water and weight records. toMap writes exactly the record's keys, times
// as UTC ISO 8601; fromMap reads leniently and throws FormatError or TypeError for a record it
// cannot read at all (the stores skip such an intake or entry and fall back to the default
// settings).

struct WaterIntakeModel {
    static WaterIntake fromMap(const ValueMap &map);
    static ValueMap toMap(const WaterIntake &intake);
};

struct HydrationSettingsModel {
    static HydrationSettings fromMap(const ValueMap &map);
    static ValueMap toMap(const HydrationSettings &settings);
};

struct WeightEntryModel {
    static WeightEntry fromMap(const ValueMap &map);
    static ValueMap toMap(const WeightEntry &entry);
};

struct WeightSettingsModel {
    static WeightSettings fromMap(const ValueMap &map);
    static ValueMap toMap(const WeightSettings &settings);
};

} // namespace vevuvi
