#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The water feature's part of the shell: its route (the placeholder in the water guide) and
// quick add's "آب", which logs an amount on the scope's water machine.
void registerWaterPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
