#include "features/partner/partner_feature.h"

#include "di/service_locator.h"

#include <memory>

namespace vevuvi {

namespace {
struct PartnerFeatureRegistered {};
} // namespace

void registerPartnerFeature(ServiceLocator &container)
{
    if (container.isRegistered<PartnerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<PartnerFeatureRegistered>());
}

} // namespace vevuvi
