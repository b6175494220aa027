#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the medications feature's services; does nothing when they are registered already.
void registerMedicationsFeature(ServiceLocator &container);

} // namespace vevuvi
