#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The cycle route, for the session's user ("local-user" without an id): the owner's home on the
// container's tracking machine, started for the user, behind the privacy gate (the container's app
// lock; open at once without one), reloaded after a sync for the day it shows and closed with the
// home.
void registerCycleTrackerPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
