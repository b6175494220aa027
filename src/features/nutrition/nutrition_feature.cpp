#include "features/nutrition/nutrition_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct NutritionFeatureRegistered {};
} // namespace

void registerNutritionFeature(ServiceLocator &container)
{
    if (container.isRegistered<NutritionFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<NutritionFeatureRegistered>());
}

} // namespace vevuvi
