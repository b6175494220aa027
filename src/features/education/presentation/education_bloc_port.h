/*
 * Defines the state and event types of the education home's machine. The state has no fields, so
 * any two states compare equal, and the events are plain tags.
 */
#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct EducationMachineState {
    friend bool operator==(const EducationMachineState &, const EducationMachineState &) = default;
};

struct EducationStarted {};
struct EducationRefreshRequested {};

using EducationBlocEvent = std::variant<EducationStarted, EducationRefreshRequested>;
// The education home.
class EducationBlocPort : public MachinePort<EducationMachineState, EducationBlocEvent> {};

} // namespace vevuvi
