#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the support feature's services; does nothing when they are registered already.
void registerSupportFeature(ServiceLocator &container);

} // namespace vevuvi
