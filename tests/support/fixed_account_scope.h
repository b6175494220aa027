#pragma once

#include "core/shell_contracts/scoped_machines.h"

namespace vevuvi::testing {

// An account scope whose account is active or not, as the test sets it.
class FixedAccountScope final : public AccountScope {
public:
    explicit FixedAccountScope(bool active) : _active(active) {}
    bool hasActiveAccount() const override { return _active; }

private:
    bool _active;
};

} // namespace vevuvi::testing
