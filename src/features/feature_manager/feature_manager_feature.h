#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the feature flags' data source and repository (lazy singletons) and the feature
// manager machine (a factory), each only when not registered yet.
void registerFeatureManagerFeature(ServiceLocator &container);

} // namespace vevuvi
