#include "features/habit_tracker/habit_tracker_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct HabitTrackerFeatureRegistered {};
} // namespace

void registerHabitTrackerFeature(ServiceLocator &container)
{
    if (container.isRegistered<HabitTrackerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<HabitTrackerFeatureRegistered>());
}

} // namespace vevuvi
