#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The medications route: its page on the container's cubit, loaded and closed with the page.
void registerMedicationsPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
