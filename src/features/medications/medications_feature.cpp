#include "features/medications/medications_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct MedicationsFeatureRegistered {};
} // namespace

void registerMedicationsFeature(ServiceLocator &container)
{
    if (container.isRegistered<MedicationsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<MedicationsFeatureRegistered>());
}

} // namespace vevuvi
