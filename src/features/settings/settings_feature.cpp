#include "features/settings/settings_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct SettingsFeatureRegistered {};
} // namespace

void registerSettingsFeature(ServiceLocator &container)
{
    if (container.isRegistered<SettingsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<SettingsFeatureRegistered>());
}

} // namespace vevuvi
