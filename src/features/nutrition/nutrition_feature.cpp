/*
 * Wires the nutrition feature into a service container: the food database, the data source, the
 * repository and the machine built on them. The sync hook is added on each call, while the
 * container registrations are made once per container, guarded by a marker. The factories look up
 * what they need by type when they run, not while this function registers them.
 */
#include "features/nutrition/nutrition_feature.h"

#include "core/database/app_database.h"
#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/uuid_service.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/nutrition/data/datasources/vorrel_nutrition_local_data_source.h"
#include "features/nutrition/data/local/food_database/food_database.h"
#include "features/nutrition/data/repositories/nutrition_repository_impl.h"
#include "features/nutrition/presentation/bloc/nutrition_bloc.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"

#include <memory>

namespace vevuvi {

namespace {
// An empty marker: its presence in a container records that the feature is already registered
// there.
struct NutritionFeatureRegistered {};
} // namespace

void registerNutritionFeature(ServiceLocator &container)
{
    // Loaded again after a finished sync pass of the account.
    ScopedMachines::of(container)->add<NutritionBloc>({
        .synced = [](NutritionBloc &bloc, const QString &) { bloc.add(NutritionStarted{}); },
    });
    // The marker lives in the container, not in a static flag, so a second container still gets
    // its own registrations.
    if (container.isRegistered<NutritionFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<NutritionFeatureRegistered>());
    // The factories can run after this function has returned, so they capture a plain pointer. It
    // owns nothing: the container must still exist when they run.
    ServiceLocator *c = &container;
    // Each only when missing: a test may bring its own.
    container.registerIfAbsent<FoodDatabase>([] { return FoodDatabase::shared(); });
    container.registerIfAbsent<NutritionLocalDataSource>(
        [c] { return std::make_shared<VorrelNutritionLocalDataSource>(c->get<AppDatabase>()); });
    container.registerIfAbsent<NutritionRepository>([c] {
        return std::make_shared<NutritionRepositoryImpl>(c->get<NutritionLocalDataSource>(), c->get<EventBus>(),
                                                         c->get<FoodDatabase>());
    });
    // A fresh machine for every screen family; the macro targets come from the wellness feature.
    container.registerFactory<NutritionBloc>([c] {
        // The coordinator, clock and id service are not registered here, nor are the database and
        // event bus used above, so they must be in the container before the first machine is made.
        return std::make_shared<NutritionBloc>(NutritionBloc::Dependencies{
            .repository = c->get<NutritionRepository>(),
            .coordinator = c->get<HealthNutritionCoordinator>(),
            .clock = c->get<ClockService>(),
            .uuids = c->get<UuidService>(),
        });
    });
}

} // namespace vevuvi
