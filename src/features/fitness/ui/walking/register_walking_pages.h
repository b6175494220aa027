#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// "/life/fitness/walks": the saved walks with their details, share and delete actions.
void registerWalkingPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
