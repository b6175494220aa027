#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the travel feature's services; does nothing when they are registered already.
void registerTravelFeature(ServiceLocator &container);

} // namespace vevuvi
