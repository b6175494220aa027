#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The education route: its page on the container's education machine, started, reloaded after
// a sync and closed with the page; and the focus follow-up of a study.
void registerEducationPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
