#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The energy routes: the map with its setup and check-in actions, the setup and the check-in.
void registerEnergyMapPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
