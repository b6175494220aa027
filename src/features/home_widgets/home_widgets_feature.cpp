#include "features/home_widgets/home_widgets_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct HomeWidgetsFeatureRegistered {};
} // namespace

void registerHomeWidgetsFeature(ServiceLocator &container)
{
    if (container.isRegistered<HomeWidgetsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<HomeWidgetsFeatureRegistered>());
}

} // namespace vevuvi
