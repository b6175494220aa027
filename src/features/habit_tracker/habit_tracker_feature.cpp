#include "features/habit_tracker/habit_tracker_feature.h"

#include "di/service_locator.h"
#include "features/habit_tracker/presentation/habit_bloc_port.h"
#include "features/habit_tracker/presentation/habit_machine_ports.h"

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
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<HabitBlocPort>([] { return std::make_shared<SilentMachine<HabitBlocPort>>(); });
    container.registerFactory<HabitPartnerCubitPort>(
        [] { return std::make_shared<SilentCubit<HabitPartnerCubitPort>>(); });
}

} // namespace vevuvi
