#include "features/fitness/fitness_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct FitnessFeatureRegistered {};
} // namespace

void registerFitnessFeature(ServiceLocator &container)
{
    if (container.isRegistered<FitnessFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<FitnessFeatureRegistered>());
}

} // namespace vevuvi
