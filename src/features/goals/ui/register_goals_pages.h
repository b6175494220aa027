#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The goal routes: the list (of the route's ownership scope, with the partner cubit loaded and
// the goals guide), a new goal, a goal's editor by its id on the scope's goal machine and a
// goal's details with its connections.
void registerGoalsPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
