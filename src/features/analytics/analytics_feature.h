#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the analytics feature's services and starts its daily-metric consumers, which
// the container keeps; does nothing when they are registered already.
void registerAnalyticsFeature(ServiceLocator &container);

} // namespace vevuvi
