#pragma once

#include <memory>

namespace vevuvi {

class LinkHabitToGoal;
class UnlinkHabitFromGoal;

// The goals feature's two habit links, as the habit machine takes them from the container.
// The goals feature sits above the habits and registers this; asking for it by this type
// keeps the habit library from needing the use cases' own type information.
struct HabitGoalLinks {
    std::shared_ptr<LinkHabitToGoal> link;
    std::shared_ptr<UnlinkHabitFromGoal> unlink;
};

} // namespace vevuvi
