#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the wellness feature's services; does nothing when they are registered already.
void registerWellnessFeature(ServiceLocator &container);

} // namespace vevuvi
