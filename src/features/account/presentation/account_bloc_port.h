#pragma once

#include "core/shared/machine_port.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct AccountMachineState {
    friend bool operator==(const AccountMachineState &, const AccountMachineState &) = default;
};

// The router starts nothing on it.
struct AccountPortStarted {};

using AccountBlocEvent = std::variant<AccountPortStarted>;
// The profile forms; the router sends it nothing.
class AccountBlocPort : public MachinePort<AccountMachineState, AccountBlocEvent> {};

} // namespace vevuvi
