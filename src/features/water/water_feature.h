#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the water feature's services; does nothing when they are registered already.
void registerWaterFeature(ServiceLocator &container);

} // namespace vevuvi
