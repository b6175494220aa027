#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the dashboard feature's services; does nothing when they are registered already.
void registerDashboardFeature(ServiceLocator &container);

} // namespace vevuvi
