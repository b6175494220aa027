#include "features/nutrition/nutrition_feature.h"

#include "core/di/service_locator.h"
#include "core/shell_contracts/scoped_machines.h"
#include "features/nutrition/data/empty_nutrition_repository.h"
#include "features/nutrition/presentation/nutrition_bloc_port.h"

#include <memory>

namespace vevuvi {

namespace {
struct NutritionFeatureRegistered {};
} // namespace

void registerNutritionFeature(ServiceLocator &container)
{
    ScopedMachines::of(container)->add<NutritionBlocPort>();
    if (container.isRegistered<NutritionFeatureRegistered>())
        return;
    // Nothing logged yet.
    container.registerLazySingleton<NutritionRepository>([] { return std::make_shared<EmptyNutritionRepository>(); });
    // A stand-in machine: no target and no food, whatever it is sent.
    container.registerFactory<NutritionBlocPort>([] { return std::make_shared<SilentMachine<NutritionBlocPort>>(); });
    container.registerSingleton(std::make_shared<NutritionFeatureRegistered>());
}

} // namespace vevuvi
