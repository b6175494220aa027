#include "features/energy_map/energy_map_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct EnergyMapFeatureRegistered {};
} // namespace

void registerEnergyMapFeature(ServiceLocator &container)
{
    if (container.isRegistered<EnergyMapFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<EnergyMapFeatureRegistered>());
}

} // namespace vevuvi
