#include "features/water/water_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct WaterFeatureRegistered {};
} // namespace

void registerWaterFeature(ServiceLocator &container)
{
    if (container.isRegistered<WaterFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<WaterFeatureRegistered>());
}

} // namespace vevuvi
