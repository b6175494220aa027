#include "features/app_updates/app_updates_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct AppUpdatesFeatureRegistered {};
} // namespace

void registerAppUpdatesFeature(ServiceLocator &container)
{
    if (container.isRegistered<AppUpdatesFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<AppUpdatesFeatureRegistered>());
}

} // namespace vevuvi
