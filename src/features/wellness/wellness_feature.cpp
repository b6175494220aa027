#include "features/wellness/wellness_feature.h"

#include "core/di/service_locator.h"
#include "features/wellness/presentation/wellness_overview_cubit_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct WellnessFeatureRegistered {};
} // namespace

void registerWellnessFeature(ServiceLocator &container)
{
    if (container.isRegistered<WellnessFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<WellnessFeatureRegistered>());
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<WellnessOverviewCubitPort>(
        [] { return std::make_shared<SilentCubit<WellnessOverviewCubitPort>>(); });
}

} // namespace vevuvi
