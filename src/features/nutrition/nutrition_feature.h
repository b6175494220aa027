#pragma once

namespace vevuvi {

class ServiceLocator;

// Registers the nutrition feature's services; does nothing when they are registered already.
void registerNutritionFeature(ServiceLocator &container);

} // namespace vevuvi
