#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the analytics feature's services; does nothing when they are registered already.
void registerAnalyticsFeature(ServiceLocator &container);

} // namespace vevuvi
