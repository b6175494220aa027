#include "features/feature_manager/feature_manager_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct FeatureManagerFeatureRegistered {};
} // namespace

void registerFeatureManagerFeature(ServiceLocator &container)
{
    if (container.isRegistered<FeatureManagerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<FeatureManagerFeatureRegistered>());
}

} // namespace vevuvi
