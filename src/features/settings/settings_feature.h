#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the settings feature's services; does nothing when they are registered already.
void registerSettingsFeature(ServiceLocator &container);

} // namespace vevuvi
