#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the app updates feature's services; does nothing when they are registered already.
void registerAppUpdatesFeature(ServiceLocator &container);

} // namespace vevuvi
