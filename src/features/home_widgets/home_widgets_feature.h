#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the home widgets feature's services; does nothing when they are registered already.
void registerHomeWidgetsFeature(ServiceLocator &container);

} // namespace vevuvi
