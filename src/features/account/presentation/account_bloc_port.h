#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct AccountMachineState {
    friend bool operator==(const AccountMachineState &, const AccountMachineState &) = default;
};

struct AccountStarted {};

using AccountBlocEvent = std::variant<AccountStarted>;
// The profile forms; the router sends it nothing.
class AccountBlocPort : public MachinePort<AccountMachineState, AccountBlocEvent> {};

} // namespace vevuvi
