#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The alarm routes: the list and the editor of a new alarm (with the route's prefill), each on
// the container's alarm cubit, loaded and closed with the page.
void registerAlarmsPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
