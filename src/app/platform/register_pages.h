#pragma once

namespace vevuvi {

class ServiceLocator;

// Hands every feature's pages (and the main shell) to the container's page registry. The
// features' widget libraries sit above the router, so the program registers them here.
void registerApplicationPages(ServiceLocator &container);

} // namespace vevuvi
