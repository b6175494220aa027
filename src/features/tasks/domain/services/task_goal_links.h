#pragma once

#include <memory>

namespace vevuvi {

class LinkTaskToGoal;
class UnlinkTaskFromGoal;

// The goals feature's two task links, as the task machine takes them from the container.
// The goals feature sits above the tasks and registers this; asking for it by this type
// keeps the task library from needing the use cases' own type information.
struct TaskGoalLinks {
    std::shared_ptr<LinkTaskToGoal> link;
    std::shared_ptr<UnlinkTaskFromGoal> unlink;
};

} // namespace vevuvi
