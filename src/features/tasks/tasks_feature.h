#pragma once

namespace vevuvi {

class ServiceLocator;

// Wires the task data sources, repositories, coordinators, services, use cases and the
// task state machine. Builds nothing while registering; a second call changes nothing.
void registerTasksFeature(ServiceLocator &container);

} // namespace vevuvi
