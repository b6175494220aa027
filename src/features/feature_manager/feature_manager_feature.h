#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the feature manager feature's services; does nothing when they are registered already.
void registerFeatureManagerFeature(ServiceLocator &container);

} // namespace vevuvi
