#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the weight feature's services; does nothing when they are registered already.
void registerWeightFeature(ServiceLocator &container);

} // namespace vevuvi
