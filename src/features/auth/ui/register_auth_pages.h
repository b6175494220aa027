#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The sign-in, sign-up and password reset pages, over the shell's one sign-in machine. A route
// without that machine keeps the router's placeholder.
void registerAuthPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
