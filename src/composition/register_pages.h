#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// Hands every feature's routes and pages to the container's page registry, with the feature
// guides' hosts, and registers the main shell's builder. The features' widget libraries sit above the router, so the
// program registers them here.
void registerApplicationPages(ServiceLocator &container);

// Runs every feature's page registration in the feature table's order.
void registerFeaturePages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
