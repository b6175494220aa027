#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the alarms feature's services; does nothing when they are registered already.
void registerAlarmsFeature(ServiceLocator &container);

} // namespace vevuvi
