#include "features/focus_timer/focus_timer_feature.h"

#include "di/service_locator.h"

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
}

} // namespace vevuvi
