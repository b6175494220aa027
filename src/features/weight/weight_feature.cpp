#include "features/weight/weight_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct WeightFeatureRegistered {};
} // namespace

void registerWeightFeature(ServiceLocator &container)
{
    if (container.isRegistered<WeightFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<WeightFeatureRegistered>());
}

} // namespace vevuvi
