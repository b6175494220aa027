#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the tasks feature's services; does nothing when they are registered already.
void registerTasksFeature(ServiceLocator &container);

} // namespace vevuvi
