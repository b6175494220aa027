#pragma once

#include "core/shared/machine_port.h"
#include "features/water/domain/health_record_source.h"
#include "features/weight/domain/weight_entry_draft.h"

#include <variant>

namespace vevuvi {

// What the shell reads of the weight machine.
struct WeightMachineState {
    bool featureEnabled = true;
    WeightSettings weightSettings;

    friend bool operator==(const WeightMachineState &, const WeightMachineState &) = default;
};

// The "weight" feature was switched on or off in the registry.
struct WeightFeatureAvailabilityChanged {
    bool enabled = true;
};
struct WeightEntryAdded {
    double weightKg = 0;
    DateTime recordedAt;
    QString note;
    HealthRecordSource source = HealthRecordSource::manual;
};
using WeightEvent = std::variant<WeightFeatureAvailabilityChanged, WeightEntryAdded>;

class WeightBlocPort : public MachinePort<WeightMachineState, WeightEvent> {};

} // namespace vevuvi
