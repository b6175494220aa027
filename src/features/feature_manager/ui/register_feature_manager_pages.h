#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The feature management page for "/settings/features" and the quick-add sheet the main
// shell opens.
void registerFeatureManagerPages(ServiceLocator &container, PageRegistry &registry);

// The Life hub as the main shell's "life" destination, on the scope's feature list (part of
// registerFeatureManagerPages).
void registerLifeDestination(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
