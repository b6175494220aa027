#include "features/app_updates/app_updates_feature.h"

#include "core/di/service_locator.h"
#include "features/app_updates/domain/app_update_controller.h"

#include <memory>

namespace vevuvi {

namespace {
struct AppUpdatesFeatureRegistered {};
} // namespace

void registerAppUpdatesFeature(ServiceLocator &container)
{
    if (container.isRegistered<AppUpdatesFeatureRegistered>())
        return;
    container.registerLazySingleton<AppUpdateController>([] { return std::make_shared<AppUpdateController>(); });
    container.registerSingleton(std::make_shared<AppUpdatesFeatureRegistered>());
}

} // namespace vevuvi
