#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The partner routes: the partner space, for the session's user ("local-user" without an id),
// with the calendar and the shared task list as their routes build them (without their guides)
// and the shared growth cubit; and the shared life page with its initial action.
void registerPartnerPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
