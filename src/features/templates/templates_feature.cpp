#include "features/templates/templates_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct TemplatesFeatureRegistered {};
} // namespace

void registerTemplatesFeature(ServiceLocator &container)
{
    if (container.isRegistered<TemplatesFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<TemplatesFeatureRegistered>());
}

} // namespace vevuvi
