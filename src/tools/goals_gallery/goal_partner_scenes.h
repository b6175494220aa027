#pragma once

#include <memory>

namespace vevuvi {

class GoalPartnerCubit;

namespace gallery {

// A goals partner machine over a partner "مریم" with three shared goals (one completed) and
// two goals of hers, loaded.
std::shared_ptr<GoalPartnerCubit> loadedGoalPartner();

} // namespace gallery
} // namespace vevuvi
