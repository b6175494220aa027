#include "features/home_widgets/home_widgets_feature.h"

#include "core/di/service_locator.h"
#include "features/home_widgets/domain/home_widget_action_performer.h"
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

std::shared_ptr<HomeWidgetActionPerformers> homeWidgetActionPerformers(ServiceLocator &container)
{
    if (!container.isRegistered<HomeWidgetActionPerformers>())
        container.registerSingleton(std::make_shared<HomeWidgetActionPerformers>());
    return container.get<HomeWidgetActionPerformers>();
}

void offerHomeWidgetActionPerformer(ServiceLocator &container, const QString &type,
                                    std::function<std::shared_ptr<HomeWidgetActionPerformer>()> build)
{
    homeWidgetActionPerformers(container)->byType.insert(
        type, std::make_shared<DeferredHomeWidgetActionPerformer>(std::move(build)));
}

} // namespace vevuvi
