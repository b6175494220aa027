#include "features/focus_timer/focus_timer_feature.h"

#include "di/service_locator.h"
#include "features/focus_timer/presentation/focus_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct FocusTimerFeatureRegistered {};
} // namespace

void registerFocusTimerFeature(ServiceLocator &container)
{
    if (container.isRegistered<FocusTimerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<FocusTimerFeatureRegistered>());
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<FocusBlocPort>([] { return std::make_shared<SilentMachine<FocusBlocPort>>(); });
}

} // namespace vevuvi
