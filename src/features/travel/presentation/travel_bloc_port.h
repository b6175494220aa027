#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct TravelMachineState {
    friend bool operator==(const TravelMachineState &, const TravelMachineState &) = default;
};

struct TravelStarted {};
struct TravelTripRequested {
    QString tripId;
};

using TravelBlocEvent = std::variant<TravelStarted, TravelTripRequested>;
// The trips and one trip.
class TravelBlocPort : public MachinePort<TravelMachineState, TravelBlocEvent> {};

} // namespace vevuvi
