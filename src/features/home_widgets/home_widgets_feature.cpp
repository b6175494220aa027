#include "features/home_widgets/home_widgets_feature.h"

#include "di/service_locator.h"
#include "features/home_widgets/domain/home_widget_coordinator.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"

#include <memory>

namespace vevuvi {

namespace {
struct HomeWidgetsFeatureRegistered {};
} // namespace

void registerHomeWidgetsFeature(ServiceLocator &container)
{
    if (container.isRegistered<HomeWidgetsFeatureRegistered>())
        return;
    container.registerLazySingleton<HomeWidgetCoordinator>([] { return std::make_shared<HomeWidgetCoordinator>(); });
    container.registerLazySingleton<HomeWidgetPlatformBridge>(
        [] { return std::make_shared<HomeWidgetPlatformBridge>(); });
    container.registerSingleton(std::make_shared<HomeWidgetsFeatureRegistered>());
}

} // namespace vevuvi
