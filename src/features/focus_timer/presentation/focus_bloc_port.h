#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct FocusMachineState {
    friend bool operator==(const FocusMachineState &, const FocusMachineState &) = default;
};

// Reload the focus sessions.
struct FocusStarted {};

using FocusBlocEvent = std::variant<FocusStarted>;
// The shell-wide focus machine.
class FocusBlocPort : public MachinePort<FocusMachineState, FocusBlocEvent> {};

} // namespace vevuvi
