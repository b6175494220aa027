#include "features/analytics/analytics_feature.h"

#include "core/di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct AnalyticsFeatureRegistered {};
} // namespace

void registerAnalyticsFeature(ServiceLocator &container)
{
    if (container.isRegistered<AnalyticsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<AnalyticsFeatureRegistered>());
}

} // namespace vevuvi
