#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The templates route: its page with the create action.
void registerTemplatesPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
