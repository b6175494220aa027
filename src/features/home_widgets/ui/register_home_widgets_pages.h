#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// Serves the widgets page of the settings ("/settings/widgets").
void registerHomeWidgetsPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
