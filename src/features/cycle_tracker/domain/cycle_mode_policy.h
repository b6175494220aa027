#pragma once

#include "core/datetime/date_time.h"
#include "features/cycle_tracker/domain/cycle_models.h"

namespace vevuvi {

// What a tracking mode adds to the settings and how it stamps the profile. Stateless; no mode
// removes a tracked field or switches a display off.
class CycleModePolicy {
public:
    CycleSettings settingsForMode(const CycleSettings &settings, CycleTrackingMode mode) const;
    // The copy is stamped with the day itself (its midnight), not the current time.
    CycleProfile profileForMode(const CycleProfile &profile, CycleTrackingMode mode, const DateTime &day) const;
};

} // namespace vevuvi
