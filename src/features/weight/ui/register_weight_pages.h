#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The weight feature's part of the shell: its route (the tracker in the weight guide) and
// quick add's "وزن", which logs a weigh-in on the scope's weight machine.
void registerWeightPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
