#pragma once

#include "core/shared/value.h"
#include "features/settings/domain/entities/app_settings.h"

namespace vevuvi {

// One settings record in its stored form (the map under "app:settings:v1").
struct SettingsModel {
    AppSettings settings;

    // The keys in record order, the theme by name, the three groups as nested maps and
    // "updatedAt" as UTC ISO-8601 text (null when absent).
    ValueMap toMap() const;
    // Absent or null entries give their defaults; the first day is clamped to 1 … 7 and the
    // focus length to 5 … 240, the reminder times are taken as they are; an unknown theme
    // name gives `system`. A present value of another type, a number that is not finite or
    // not whole-number sized, or an "updatedAt" that does not parse throws FormatError naming
    // the key.
    static SettingsModel fromMap(const ValueMap &map);
};

struct SettingsMapper {
    static SettingsModel toModel(const AppSettings &settings) { return SettingsModel{settings}; }
};

} // namespace vevuvi
