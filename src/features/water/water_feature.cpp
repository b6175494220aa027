#include "features/water/water_feature.h"

#include "core/di/service_locator.h"
#include "features/water/presentation/water_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct WaterFeatureRegistered {};
} // namespace

void registerWaterFeature(ServiceLocator &container)
{
    if (container.isRegistered<WaterFeatureRegistered>())
        return;
    // A stand-in machine: it keeps its first state and ignores what it is sent.
    container.registerFactory<WaterBlocPort>([] { return std::make_shared<SilentMachine<WaterBlocPort>>(); });
    container.registerSingleton(std::make_shared<WaterFeatureRegistered>());
}

} // namespace vevuvi
