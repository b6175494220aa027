#include "features/feature_manager/feature_manager_feature.h"

#include "di/service_locator.h"
#include "features/feature_manager/presentation/feature_manager_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct FeatureManagerFeatureRegistered {};
} // namespace

void registerFeatureManagerFeature(ServiceLocator &container)
{
    if (container.isRegistered<FeatureManagerFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<FeatureManagerFeatureRegistered>());
    // A feature manager that knows no features.
    container.registerFactory<FeatureManagerBlocPort>([] { return std::make_shared<EmptyFeatureManagerBloc>(); });
}

} // namespace vevuvi
