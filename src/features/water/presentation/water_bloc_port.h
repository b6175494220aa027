#pragma once

#include "core/shared/machine_port.h"

#include <variant>

namespace vevuvi {

// What the shell reads of the water machine.
struct WaterMachineState {
    bool featureEnabled = true;

    friend bool operator==(const WaterMachineState &, const WaterMachineState &) = default;
};

// The "water" feature was switched on or off in the registry.
struct WaterFeatureAvailabilityChanged {
    bool enabled = true;
};
using WaterEvent = std::variant<WaterFeatureAvailabilityChanged>;

class WaterBlocPort : public MachinePort<WaterMachineState, WaterEvent> {};

} // namespace vevuvi
