#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The feature management page for "/settings/features" and the quick-add sheet the main
// shell opens.
void registerFeatureManagerPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
