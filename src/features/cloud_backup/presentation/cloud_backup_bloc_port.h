#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct CloudBackupMachineState {
    friend bool operator==(const CloudBackupMachineState &, const CloudBackupMachineState &) = default;
};

struct CloudBackupStarted {};

using CloudBackupBlocEvent = std::variant<CloudBackupStarted>;
// The backup settings.
class CloudBackupBlocPort : public MachinePort<CloudBackupMachineState, CloudBackupBlocEvent> {};

} // namespace vevuvi
