#include "features/alarms/alarms_feature.h"

#include "di/service_locator.h"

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
}

} // namespace vevuvi
