/*
 * Builds an energy machine for tests that reads and writes the given database through the real
 * repository. The remote source is a disabled one, ids come from a fake service and time comes
 * from the caller's clock.
 */
#include "stored_energy_bloc.h"

#include "core/events/event_bus.h"
#include "core/events/event_dispatcher.h"
#include "features/energy_map/data/datasources/energy_local_data_source.h"
#include "features/energy_map/data/repositories/energy_repository_impl.h"
#include "features/energy_map/domain/save_energy_profile.h"
#include "features/energy_map/domain/usecases/calculate_current_energy.h"
#include "features/energy_map/domain/usecases/energy_use_cases.h"
#include "features/energy_map/domain/usecases/get_energy_recommendation.h"
#include "support/fake_uuid_service.h"
#include "support/goal_bloc_doubles.h"

namespace vevuvi::root_testing {

std::shared_ptr<EnergyBloc> storedEnergyBloc(std::shared_ptr<AppDatabase> database, std::shared_ptr<ClockService> clock)
{
    // One repository serves the use cases below, so a profile saved through one is what the others
    // read. Its event bus is made here and shared with nobody else.
    auto energy =
        std::make_shared<EnergyRepositoryImpl>(std::make_shared<VorrelEnergyLocalDataSource>(std::move(database)),
                                               std::make_shared<DisabledEnergyRemoteDataSource>(),
                                               std::make_shared<EventDispatcher>(std::make_shared<EventBus>()), clock);
    auto uuid = std::make_shared<testing::FakeUuidService>();
    auto current = std::make_shared<CalculateCurrentEnergy>(energy, clock);
    // The recommendation works from the same current-energy calculation the machine gets, with a
    // task source named NoTasks.
    return std::make_shared<EnergyBloc>(EnergyBloc::Dependencies{
        std::make_shared<GetEnergyProfile>(energy), std::make_shared<SaveEnergyProfile>(energy, uuid, clock),
        std::make_shared<SubmitMorningCheckIn>(energy, uuid, clock), current,
        std::make_shared<GetEnergyRecommendation>(current, std::make_shared<testing::NoTasks>()), energy, clock});
}

} // namespace vevuvi::root_testing
