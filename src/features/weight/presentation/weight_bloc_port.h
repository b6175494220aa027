#pragma once

#include "core/shared/machine_port.h"

#include <variant>

namespace vevuvi {

// What the shell reads of the weight machine.
struct WeightMachineState {
    bool featureEnabled = true;

    friend bool operator==(const WeightMachineState &, const WeightMachineState &) = default;
};

// The "weight" feature was switched on or off in the registry.
struct WeightFeatureAvailabilityChanged {
    bool enabled = true;
};
using WeightEvent = std::variant<WeightFeatureAvailabilityChanged>;

class WeightBlocPort : public MachinePort<WeightMachineState, WeightEvent> {};

} // namespace vevuvi
