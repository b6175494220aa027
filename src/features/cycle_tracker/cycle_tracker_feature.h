#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the cycle tracker feature's services; does nothing when they are registered already.
void registerCycleTrackerFeature(ServiceLocator &container);

} // namespace vevuvi
