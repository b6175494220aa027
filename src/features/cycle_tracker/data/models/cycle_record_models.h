#pragma once

#include "core/shared/value.h"
#include "features/cycle_tracker/domain/cycle_models.h"

namespace vevuvi {

// The stored maps of the four cycle records. fromMap builds the record or throws (the
// record's own check, FormatError for a bad day or timestamp, TypeError for an identity that
// is not text); it never gives a partial record. toMap writes the keys in their fixed order.

struct CycleProfileModel {
    static constexpr int schemaVersion = 2;
    static CycleProfile fromMap(const ValueMap &map);
    static ValueMap toMap(const CycleProfile &profile);
};

struct CycleSettingsModel {
    static constexpr int schemaVersion = 4;
    static CycleSettings fromMap(const ValueMap &map);
    static ValueMap toMap(const CycleSettings &settings);
};

struct MenstrualCycleModel {
    static constexpr int schemaVersion = 3;
    static MenstrualCycle fromMap(const ValueMap &map);
    static ValueMap toMap(const MenstrualCycle &cycle);
};

struct CycleDayLogModel {
    static constexpr int schemaVersion = 2;
    static CycleDayLog fromMap(const ValueMap &map);
    static ValueMap toMap(const CycleDayLog &log);
};

} // namespace vevuvi
