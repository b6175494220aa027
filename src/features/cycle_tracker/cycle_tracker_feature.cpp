#include "features/cycle_tracker/cycle_tracker_feature.h"

#include "di/service_locator.h"
#include "features/cycle_tracker/presentation/cycle_tracking_bloc_port.h"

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
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<CycleTrackingBlocPort>([] { return std::make_shared<SilentMachine<CycleTrackingBlocPort>>(); });
}

} // namespace vevuvi
