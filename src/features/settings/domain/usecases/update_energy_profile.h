#pragma once

namespace vevuvi {

// The energy profile from the settings; nothing resolves it.
class UpdateEnergyProfile {};

} // namespace vevuvi
