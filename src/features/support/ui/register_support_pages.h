#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The support routes: the ticket list (started), a new ticket and a ticket's conversation
// (started for its id), each machine closed with the page.
void registerSupportPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
