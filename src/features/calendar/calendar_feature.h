#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the calendar feature's services; does nothing when they are registered already.
void registerCalendarFeature(ServiceLocator &container);

} // namespace vevuvi
