#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the energy map feature's services; does nothing when they are registered already.
void registerEnergyMapFeature(ServiceLocator &container);

} // namespace vevuvi
