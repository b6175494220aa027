#include "features/alarms/alarms_feature.h"

#include "di/service_locator.h"
#include "features/alarms/presentation/alarm_cubit_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct AlarmsFeatureRegistered {};
} // namespace

void registerAlarmsFeature(ServiceLocator &container)
{
    if (container.isRegistered<AlarmsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<AlarmsFeatureRegistered>());
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<AlarmCubitPort>([] { return std::make_shared<SilentCubit<AlarmCubitPort>>(); });
}

} // namespace vevuvi
