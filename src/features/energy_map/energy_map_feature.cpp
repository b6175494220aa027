/*
 * Wires the energy map into the service container, from the data sources through the repository
 * and the use cases up to the bloc. The registrations hold lambdas that fetch their dependencies
 * from the container when they run, so an object is built from whatever is registered at that
 * moment. The use cases share one repository registration, and the bloc receives the finished use
 * cases along with the repository and the clock.
 */
#include "features/energy_map/energy_map_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_dispatcher.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/daily_capacity_context_port.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "features/energy_map/presentation/energy_bloc.h"
#include "features/tasks/domain/repositories/task_repository.h"

#include <memory>

namespace vevuvi {

void registerEnergyMapFeature(ServiceLocator &container)
{
    // Started by the energy screens for their user; a sync pass reloads it when it shows the
    // account's user.
    ScopedMachines::of(container)->add<EnergyBloc>({
        .synced =
            [](EnergyBloc &bloc, const QString &userId) {
                // EnergyRefreshRequested carries no user and reloads the one in the bloc's state.
                // The comparison keeps a sync for one account from reloading a bloc that shows
                // another.
                if (bloc.state().userId == userId)
                    bloc.add(EnergyRefreshRequested{});
            },
    });
    // EnergyBloc is the last registration below, so finding it means the ones before it were made
    // too. Keep it last, or this check could skip a half-registered feature.
    if (container.isRegistered<EnergyBloc>())
        return;
    // The lambdas below copy this pointer and use it long after this function has returned, so the
    // container must outlive them.
    ServiceLocator *c = &container;
    c->registerLazySingleton<EnergyLocalDataSource>(
        [c] { return std::make_shared<VorrelEnergyLocalDataSource>(c->get<AppDatabase>()); });
    c->registerLazySingleton<EnergyRemoteDataSource>([] { return std::make_shared<DisabledEnergyRemoteDataSource>(); });
    c->registerLazySingleton<EnergyRepository>([c] {
        return std::make_shared<EnergyRepositoryImpl>(c->get<EnergyLocalDataSource>(), c->get<EnergyRemoteDataSource>(),
                                                      c->get<EventDispatcher>(), c->get<ClockService>());
    });
    c->registerLazySingleton<FatigueEstimator>([] { return std::make_shared<FatigueEstimator>(); });
    c->registerLazySingleton<EnergyCalculator>([] { return std::make_shared<EnergyCalculator>(); });
    c->registerLazySingleton<EnergyTaskMatcher>([] { return std::make_shared<EnergyTaskMatcher>(); });
    c->registerLazySingleton<GetEnergyProfile>(
        [c] { return std::make_shared<GetEnergyProfile>(c->get<EnergyRepository>()); });
    c->registerLazySingleton<SaveEnergyProfile>([c] {
        return std::make_shared<SaveEnergyProfile>(c->get<EnergyRepository>(), c->get<UuidService>(),
                                                   c->get<ClockService>());
    });
    c->registerLazySingleton<SubmitMorningCheckIn>([c] {
        return std::make_shared<SubmitMorningCheckIn>(c->get<EnergyRepository>(), c->get<UuidService>(),
                                                      c->get<ClockService>());
    });
    // The capacity port is looked up once, when the estimate is first built.
    c->registerLazySingleton<CalculateCurrentEnergy>([c] {
        // The port is optional: without a registration the estimate gets null and works without a
        // capacity context. A port registered after the estimate is built does not reach that
        // instance.
        return std::make_shared<CalculateCurrentEnergy>(
            c->get<EnergyRepository>(), c->get<ClockService>(),
            c->isRegistered<DailyCapacityContextPort>() ? c->get<DailyCapacityContextPort>() : nullptr);
    });
    c->registerLazySingleton<GetEnergyRecommendation>([c] {
        return std::make_shared<GetEnergyRecommendation>(c->get<CalculateCurrentEnergy>(), c->get<TaskRepository>());
    });
    // Registered as a factory, unlike the lazy singletons above: the bloc holds the state of a
    // screen's user, while the use cases keep just their collaborators.
    c->registerFactory<EnergyBloc>([c] {
        // Designated initializers must follow the order in which Dependencies declares its fields,
        // so a new field goes in the same place in both.
        return std::make_shared<EnergyBloc>(EnergyBloc::Dependencies{
            .getProfile = c->get<GetEnergyProfile>(),
            .saveProfile = c->get<SaveEnergyProfile>(),
            .submitCheckIn = c->get<SubmitMorningCheckIn>(),
            .currentEnergy = c->get<CalculateCurrentEnergy>(),
            .recommendation = c->get<GetEnergyRecommendation>(),
            .repository = c->get<EnergyRepository>(),
            .clock = c->get<ClockService>(),
        });
    });
}

} // namespace vevuvi
