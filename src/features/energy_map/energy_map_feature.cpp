#include "features/energy_map/energy_map_feature.h"

#include "di/service_locator.h"
#include "features/energy_map/domain/save_energy_profile.h"

#include <memory>

namespace vevuvi {

void registerEnergyMapFeature(ServiceLocator &container)
{
    if (container.isRegistered<SaveEnergyProfile>())
        return;
    container.registerLazySingleton<SaveEnergyProfile>([] { return std::make_shared<SaveEnergyProfile>(); });
}

} // namespace vevuvi
