#include "features/partner/partner_feature.h"

#include "core/di/service_locator.h"
#include "features/partner/shared/presentation/partner_shared_life_cubit_port.h"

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
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<PartnerSharedLifeCubitPort>(
        [] { return std::make_shared<SilentCubit<PartnerSharedLifeCubitPort>>(); });
}

} // namespace vevuvi
