#include "features/alarms/alarms_feature.h"

#include "di/service_locator.h"
#include "features/alarms/domain/alarm_account_coordinator.h"
#include "features/alarms/domain/alarm_platform_bridge.h"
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
    if (!container.isRegistered<AlarmAccountCoordinator>())
        container.registerLazySingleton<AlarmAccountCoordinator>(
            [] { return std::make_shared<AlarmAccountCoordinator>(); });
    if (!container.isRegistered<AlarmPlatformBridge>())
        container.registerLazySingleton<AlarmPlatformBridge>([] { return std::make_shared<AlarmPlatformBridge>(); });
    container.registerSingleton(std::make_shared<AlarmsFeatureRegistered>());
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<AlarmCubitPort>([] { return std::make_shared<SilentCubit<AlarmCubitPort>>(); });
}

} // namespace vevuvi
