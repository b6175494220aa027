#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The profile completion page, and the avatar's file picker and picture check that the avatar
// cubits of the account feature use.
void registerAccountPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
