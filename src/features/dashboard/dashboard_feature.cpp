#include "features/dashboard/dashboard_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct DashboardFeatureRegistered {};
} // namespace

void registerDashboardFeature(ServiceLocator &container)
{
    if (container.isRegistered<DashboardFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<DashboardFeatureRegistered>());
}

} // namespace vevuvi
