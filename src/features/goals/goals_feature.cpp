#include "features/goals/goals_feature.h"

#include "core/shared/clock_service.h"
#include "di/service_locator.h"
#include "features/goals/domain/habit_goal_links.h"
#include "features/goals/domain/link_habit_to_goal.h"
#include "features/goals/domain/unlink_habit_from_goal.h"
#include "features/goals/presentation/goal_bloc_port.h"
#include "features/goals/presentation/goal_machine_ports.h"

#include <memory>

namespace vevuvi {

namespace {
struct GoalsFeatureRegistered {};
} // namespace

void registerGoalsFeature(ServiceLocator &container)
{
    if (container.isRegistered<GoalsFeatureRegistered>())
        return;
    container.registerSingleton(std::make_shared<GoalsFeatureRegistered>());
    ServiceLocator *c = &container;
    // Without a goal store every goal is missing; a habit can still leave the goal it names.
    if (!c->isRegistered<LinkHabitToGoal>())
        c->registerLazySingleton<LinkHabitToGoal>([] { return std::make_shared<LinkHabitToGoal>(); });
    if (!c->isRegistered<UnlinkHabitFromGoal>())
        c->registerLazySingleton<UnlinkHabitFromGoal>(
            [c] { return std::make_shared<UnlinkHabitFromGoal>(c->get<HabitGoalLinks>(), c->get<ClockService>()); });
    // Stand-in machines: they keep their first state and ignore what they are sent.
    container.registerFactory<GoalPartnerCubitPort>(
        [] { return std::make_shared<SilentCubit<GoalPartnerCubitPort>>(); });
    container.registerFactory<GoalReferenceCubitPort>([] { return std::make_shared<EmptyGoalReferenceCubit>(); });
    container.registerFactory<GoalConnectionsCubitPort>(
        [] { return std::make_shared<SilentCubit<GoalConnectionsCubitPort>>(); });
    // A goal list that stays empty.
    container.registerFactory<GoalBlocPort>([] { return std::make_shared<EmptyGoalBloc>(); });
}

} // namespace vevuvi
