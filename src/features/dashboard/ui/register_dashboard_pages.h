#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;
struct DashboardPageInputs;

// The data sources of the features the today page shows, from the container (each none while
// its feature is hidden there), for every place that builds the today page.
void fillTodayDataSources(ServiceLocator &container, DashboardPageInputs &inputs);

// The today route: built again whenever the scope's settings or feature switches change, with
// the user's display name, the features shown in today and their data.
void registerDashboardPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
