#include "features/goals/goals_feature.h"

#include "di/service_locator.h"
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
    // Until the screens exist: machines that ignore what they are sent.
    container.registerFactory<GoalPartnerCubitPort>(
        [] { return std::make_shared<SilentCubit<GoalPartnerCubitPort>>(); });
    container.registerFactory<GoalReferenceCubitPort>([] { return std::make_shared<EmptyGoalReferenceCubit>(); });
    container.registerFactory<GoalConnectionsCubitPort>(
        [] { return std::make_shared<SilentCubit<GoalConnectionsCubitPort>>(); });
    // Until the goal screens exist: a goal list that stays empty.
    container.registerFactory<GoalBlocPort>([] { return std::make_shared<EmptyGoalBloc>(); });
}

} // namespace vevuvi
