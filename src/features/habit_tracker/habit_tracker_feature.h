#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the habit tracker feature's services; does nothing when they are registered already.
void registerHabitTrackerFeature(ServiceLocator &container);

} // namespace vevuvi
