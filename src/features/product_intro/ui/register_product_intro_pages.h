#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// Puts the product intro gate around the sign-in entry.
void registerProductIntroPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
