#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The page of "/settings/help" (with a guide controller of its own) and the shell's help
// surface (on the shell's controller).
void registerHelpCenterPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
