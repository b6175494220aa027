#pragma once

namespace vevuvi {

class ServiceLocator;

// Runs every feature's registration of services in the feature table's order. Returns at once
// when done before.
void registerFeatureDependencies(ServiceLocator &container);

} // namespace vevuvi
