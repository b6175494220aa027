#pragma once

namespace vevuvi {

class PageRegistry;
class ServiceLocator;

// The nutrition feature's part of the shell: "/nutrition" with the nutrition page in the
// nutrition guide, and quick add's "غذا", which opens it.
void registerNutritionPages(ServiceLocator &container, PageRegistry &registry);

} // namespace vevuvi
