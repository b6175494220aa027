#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the cycle tracker with the adapters that join it to the other features: its
// life-data port over their repositories and, when no other one is registered, the energy
// map's daily-capacity port. Harmless when called again.
void registerCycleTrackerWithAdapters(ServiceLocator &container);

} // namespace vevuvi
