/*
 * Registers the wellness domain services and the overview cubit's factory in the container. The
 * coordinators draw on the repositories of the other health features, and the cubit is put
 * together from the coordinators, the insight engine and the clock and timer services. The
 * builders look up their dependencies through the container when they run, and a registration made
 * beforehand for one of these types is left in place. Both the trend and the goal coordinator find
 * their user through the same kind of id provider.
 */
#include "features/wellness/wellness_feature.h"

#include "core/di/service_locator.h"
#include "core/events/event_bus.h"
#include "core/shared/clock_service.h"
#include "core/shared/timer_source.h"
#include "features/auth/domain/auth_repository.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/nutrition/domain/nutrition_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "features/wellness/domain/health_nutrition_coordinator.h"
#include "features/wellness/domain/wellness_goal_overview_coordinator.h"
#include "features/wellness/domain/wellness_insight_engine.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "features/wellness/presentation/wellness_overview_cubit.h"

#include <memory>

namespace vevuvi {

namespace {

// An empty marker type: its presence in a container records that the registration has already run
// there, so the flag belongs to the container and not to the process.
struct WellnessFeatureRegistered {};

// The signed-in user's id, trimmed; "local-user" without one.
WellnessTrendCoordinator::UserIdProvider userIdProvider(std::shared_ptr<AuthRepository> auth)
{
    // The user is read again on each call, so a change of account shows at the next reading. The
    // captured auth is used only before the co_await; afterwards the code touches just the local
    // user, which lives in the coroutine frame. Using auth after that point would need the lambda
    // object to be still alive.
    return [auth]() -> QCoro::Task<QString> {
        if (auth) {
            QCoro::Task<std::optional<User>> reading = auth->getCurrentUser();
            const std::optional<User> user = co_await std::move(reading);
            // An id of spaces counts as no id: " 42 " yields "42", while "  " falls through to the
            // shared local id.
            if (user && !user->id.trimmed().isEmpty())
                co_return user->id.trimmed();
        }
        co_return QStringLiteral("local-user");
    };
}

} // namespace

void registerWellnessFeature(ServiceLocator &container)
{
    // A repeated call for the same container ends here and leaves its registrations untouched.
    if (container.isRegistered<WellnessFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<WellnessFeatureRegistered>());
    // The builders keep this plain pointer, so the container has to outlive them.
    ServiceLocator *c = &container;
    // The nutrition screen's macro targets, from the calorie goal and the weight data.
    container.registerIfAbsent<HealthNutritionCoordinator>([c] {
        return std::make_shared<HealthNutritionCoordinator>(c->get<NutritionRepository>(),
                                                            c->tryGet<WeightRepository>(), c->tryGet<EventBus>());
    });
    container.registerIfAbsent<WellnessTrendCoordinator>([c] {
        // Sources is filled by position; a repository added or moved in that struct needs the same
        // change here.
        return std::make_shared<WellnessTrendCoordinator>(WellnessTrendCoordinator::Sources{
            c->tryGet<NutritionRepository>(), c->tryGet<WaterRepository>(), c->tryGet<WeightRepository>(),
            c->tryGet<FitnessRepository>(), c->tryGet<EnergyRepository>(), c->tryGet<NightlyReviewRepository>(),
            c->tryGet<CycleRepository>(), userIdProvider(c->tryGet<AuthRepository>()), c->tryGet<EventBus>()});
    });
    container.registerIfAbsent<WellnessInsightEngine>([] { return std::make_shared<WellnessInsightEngine>(); });
    container.registerIfAbsent<WellnessGoalOverviewCoordinator>([c] {
        return std::make_shared<WellnessGoalOverviewCoordinator>(
            c->tryGet<NutritionRepository>(), c->tryGet<WaterRepository>(), c->tryGet<WeightRepository>(),
            c->tryGet<FitnessRepository>(), userIdProvider(c->tryGet<AuthRepository>()));
    });
    // A new machine for each visit of the overview.
    if (!container.isRegistered<WellnessOverviewCubit>()) {
        // The two coordinators and the engine registered above are looked up when a cubit is made,
        // not now. The cubit is returned unstarted; the wellness route calls start on it.
        container.registerFactory<WellnessOverviewCubit>([c] {
            return std::make_shared<WellnessOverviewCubit>(WellnessOverviewCubit::Dependencies{
                c->get<WellnessTrendCoordinator>(), c->get<WellnessGoalOverviewCoordinator>(),
                c->get<WellnessInsightEngine>(), c->tryGet<ClockService>(), c->tryGet<TimerSource>()});
        });
    }
}

} // namespace vevuvi
