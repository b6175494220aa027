#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The analytics route, with the analytics guide: its report and correlation actions and the
// routes of its recommendations.
void registerAnalyticsPages(ServiceLocator &container, PageRegistry &registry);

// The trend page as the main shell's "analytics" destination, without the guide (part of
// registerAnalyticsPages).
void registerAnalyticsDestination(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
