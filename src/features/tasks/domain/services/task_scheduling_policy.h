#pragma once

namespace vevuvi {

// Rules for placing tasks in the day. Nothing in the program asks it yet.
class TaskSchedulingPolicy {};

} // namespace vevuvi
