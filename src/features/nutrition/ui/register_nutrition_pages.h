#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The nutrition feature's part of the shell: quick add's "غذا", which opens the nutrition route.
void registerNutritionPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
