/*
 * Wires the cycle tracker into the service container together with the adapters that link it to
 * other features. Both ports are registered as factories, and the tracker's own registration
 * follows. Since registerIfAbsent keeps what is already there, the order of these calls decides
 * which implementation wins.
 */
#include "features/cycle_tracker/adapters/cycle_tracker_adapters_feature.h"

#include "core/di/service_locator.h"
#include "features/analytics/domain/repositories/analytics_repository.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_capacity_context_adapter.h"
#include "features/cycle_tracker/adapters/vevuvi_cycle_life_data_adapter.h"
#include "features/cycle_tracker/cycle_tracker_feature.h"
#include "features/cycle_tracker/domain/cycle_body_mood_forecast.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/cycle_tracker/domain/cycle_use_cases.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/focus_timer/domain/repositories/focus_repository.h"
#include "features/habit_tracker/domain/repositories/habit_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/weight/domain/weight_repository.h"

#include <memory>

namespace vevuvi {

void registerCycleTrackerWithAdapters(ServiceLocator &container)
{
    // The factories outlive this call, so they capture a plain pointer to the container, which
    // must still exist whenever one of them runs.
    ServiceLocator *c = &container;
    // Before the cycle tracker's own rows, so its readers find these and no stand-in.
    container.registerIfAbsent<CycleLifeDataPort>([c] {
        return std::make_shared<VevuviCycleLifeDataAdapter>(
            c->get<EnergyRepository>(), c->get<FocusRepository>(), c->get<HabitRepository>(),
            c->get<AnalyticsRepository>(), c->get<WeightRepository>(), c->get<NightlyReviewRepository>());
    });
    // Never in place of a port another feature registered first.
    container.registerIfAbsent<DailyCapacityContextPort>([c] {
        // None of these three is registered in this function itself, so the container must be able
        // to supply them by the time the factory runs.
        return std::make_shared<VevuviCycleCapacityContextAdapter>(
            c->get<CycleRepository>(), c->get<CalculateCyclePrediction>(), c->get<CalculateCycleBodyMoodForecast>());
    });
    registerCycleTrackerFeature(container);
}

} // namespace vevuvi
