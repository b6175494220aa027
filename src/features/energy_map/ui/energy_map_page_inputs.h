/*
 * Bundles the page context with the setup and check-in actions.
 */
#pragma once

#include "core/shell_contracts/page_inputs.h"

namespace vevuvi {

struct EnergyPageInputs {
    PageContext context;
    OpenAction onSetup;
    OpenAction onCheckIn;
};

} // namespace vevuvi
