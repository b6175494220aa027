#include "features/wellness/wellness_feature.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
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
    ServiceLocator *c = &container;
    // The nutrition screen's macro targets, from the calorie goal and the weight data.
    container.registerIfAbsent<HealthNutritionCoordinator>([c] {
        return std::make_shared<HealthNutritionCoordinator>(c->get<NutritionRepository>(),
                                                            c->tryGet<WeightRepository>(), c->tryGet<EventBus>());
    });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<WellnessOverviewCubitPort>(
        [] { return std::make_shared<SilentCubit<WellnessOverviewCubitPort>>(); });
}

} // namespace vevuvi
