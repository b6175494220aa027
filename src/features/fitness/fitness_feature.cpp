#include "features/fitness/fitness_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/account_hooks.h"
#include "features/fitness/data/datasources/vorrel_fitness_local_data_source.h"
#include "features/fitness/data/repositories/fitness_repository_impl.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/step_counter_account_coordinator.h"
#include "features/fitness/domain/step_counter_port.h"
#include "features/fitness/presentation/fitness_machine_ports.h"

#include <memory>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {
struct FitnessFeatureRegistered {};

// The step counter and the walk tracker for the user (none for the guest); both start before
// either is awaited.
QCoro::Task<void> activateTrackers(ServiceLocator *c, std::optional<QString> userId)
{
    QCoro::Task<void> steps = c->get<StepCounterAccountCoordinator>()->activate(userId);
    QCoro::Task<void> walks = c->get<WalkingTrackingAccountCoordinator>()->activate(userId);
    co_await std::move(steps);
    co_await std::move(walks);
}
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
    // The step counter follows the account's shell and its returns; both trackers follow the
    // active account.
    ServiceLocator *c = &container;
    const auto both = [c](std::optional<QString> userId) { return activateTrackers(c, std::move(userId)); };
    AccountHooks::of(container)->add({
        .featureId = u"fitness"_s,
        .activate = [both](QString userId) { return both(userId); },
        .deactivate = [both] { return both(std::nullopt); },
        .shellStarted =
            [c](std::optional<QString> userId) { return c->get<StepCounterAccountCoordinator>()->activate(userId); },
        .resumed = [c](QString userId) { return c->get<StepCounterAccountCoordinator>()->activate(userId); },
    });
    // Each only when missing: a test or another feature may bring its own. No step sensor here.
    container.registerIfAbsent<FitnessLocalDataSource>(
        [c] { return std::make_shared<VorrelFitnessLocalDataSource>(c->get<AppDatabase>(), c->get<UuidService>()); });
    container.registerIfAbsent<FitnessRepository>([c] {
        return std::make_shared<FitnessRepositoryImpl>(c->get<FitnessLocalDataSource>(),
                                                       std::make_shared<const FitnessDataIntegrityService>(),
                                                       c->get<EventDispatcher>());
    });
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
