#include "features/fitness/fitness_feature.h"

#include "core/di/service_locator.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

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
    // Nothing recorded and no step sensor here.
    container.registerLazySingleton<FitnessRepository>([] { return std::make_shared<EmptyFitnessRepository>(); });
    container.registerLazySingleton<StepCounterPort>([] { return std::make_shared<UnsupportedStepCounter>(); });
    container.registerLazySingleton<RoutineScheduleResolver>(
        [] { return std::make_shared<RoutineScheduleResolver>(); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<FitnessActivityBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessActivityBlocPort>>(); });
    container.registerFactory<FitnessStepsBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessStepsBlocPort>>(); });
    container.registerFactory<FitnessWorkoutBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessWorkoutBlocPort>>(); });
    container.registerFactory<FitnessRoutineBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessRoutineBlocPort>>(); });
    container.registerFactory<FitnessHistoryBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessHistoryBlocPort>>(); });
    container.registerFactory<FitnessAnalyticsBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessAnalyticsBlocPort>>(); });
    container.registerFactory<FitnessSettingsBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessSettingsBlocPort>>(); });
    container.registerFactory<FitnessRoutineCalendarBlocPort>(
        [] { return std::make_shared<SilentMachine<FitnessRoutineCalendarBlocPort>>(); });
}

} // namespace vevuvi
