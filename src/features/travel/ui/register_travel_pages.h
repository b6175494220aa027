#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The trip routes: the list, a new trip, a trip's details and its editor, on the container's
// travel machine (the list and the details reloaded after a sync, closed with the page).
void registerTravelPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
