#include "features/cycle_tracker/cycle_tracker_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct CycleTrackerFeatureRegistered {};
} // namespace

void registerCycleTrackerFeature(ServiceLocator &container)
{
    if (container.isRegistered<CycleTrackerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<CycleTrackerFeatureRegistered>());
}

} // namespace vevuvi
