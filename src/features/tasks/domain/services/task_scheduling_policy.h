#pragma once

namespace vevuvi {

// Rules for placing tasks in the day. Nothing in the program calls it.
class TaskSchedulingPolicy {};

} // namespace vevuvi
