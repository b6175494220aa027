#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The budget routes: the overview and its lists, the transaction editor and the month pages
// (category budgets and reports), each on the container's budget machines, reloaded after a
// sync and closed with the page.
void registerBudgetPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
