#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The Life hub as the page of the main shell's "life" destination.
void registerLifeOsPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
