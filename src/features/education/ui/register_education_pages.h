#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The education route: its page on the container's education machine, started, reloaded after
// a sync and closed with the page.
void registerEducationPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
