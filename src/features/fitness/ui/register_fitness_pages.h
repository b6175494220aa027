#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The fitness routes: each starts the machines its page shows for the user ("local-user"
// without a session id), reloads them after a sync and closes them with the page.
void registerFitnessPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
