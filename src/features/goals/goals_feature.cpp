#include "features/goals/goals_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct GoalsFeatureRegistered {};
} // namespace

void registerGoalsFeature(ServiceLocator &container)
{
    if (container.isRegistered<GoalsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<GoalsFeatureRegistered>());
}

} // namespace vevuvi
