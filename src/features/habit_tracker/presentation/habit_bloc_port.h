#pragma once

#include "core/shared/machine_port.h"

#include <variant>

namespace vevuvi {

struct HabitMachineState {
    friend bool operator==(const HabitMachineState &, const HabitMachineState &) = default;
};

// Load the habits and today's completions.
struct HabitStarted {};
// The habits changed outside the screens (a sync pass, the widget); load them again.
struct HabitExternalRefreshRequested {};

using HabitBlocEvent = std::variant<HabitStarted, HabitExternalRefreshRequested>;
// The account's habit machine.
class HabitBlocPort : public MachinePort<HabitMachineState, HabitBlocEvent> {};

} // namespace vevuvi
