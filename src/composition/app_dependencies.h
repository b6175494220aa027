#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the shell: the navigation service, the route guards, the router and the app
// status state machine (one instance). Returns at once when the router is registered.
void registerAppDependencies(ServiceLocator &container);

} // namespace vevuvi
