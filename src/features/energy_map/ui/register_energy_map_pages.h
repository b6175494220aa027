#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The energy map route: its page with the setup and the morning check-in actions.
void registerEnergyMapPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
