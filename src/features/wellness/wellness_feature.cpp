#include "features/wellness/wellness_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct WellnessFeatureRegistered {};
} // namespace

void registerWellnessFeature(ServiceLocator &container)
{
    if (container.isRegistered<WellnessFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<WellnessFeatureRegistered>());
}

} // namespace vevuvi
