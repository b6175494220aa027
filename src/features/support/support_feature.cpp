#include "features/support/support_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct SupportFeatureRegistered {};
} // namespace

void registerSupportFeature(ServiceLocator &container)
{
    if (container.isRegistered<SupportFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<SupportFeatureRegistered>());
}

} // namespace vevuvi
