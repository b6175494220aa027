#include "features/fitness/fitness_feature.h"

#include "di/service_locator.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"

#include <memory>

namespace vevuvi {

namespace {
struct FitnessFeatureRegistered {};
} // namespace

void registerFitnessFeature(ServiceLocator &container)
{
    if (container.isRegistered<FitnessFeatureRegistered>())
        return;
    container.registerLazySingleton<StepCounterAccountCoordinator>(
        [] { return std::make_shared<StepCounterAccountCoordinator>(); });
    container.registerLazySingleton<WalkingTrackingAccountCoordinator>(
        [] { return std::make_shared<WalkingTrackingAccountCoordinator>(); });
    container.registerSingleton(std::make_shared<FitnessFeatureRegistered>());
}

} // namespace vevuvi
