#pragma once

namespace vevuvi {

// Chooses among a task's versions. Nothing in the program calls it.
class TaskVersionSelector {};

} // namespace vevuvi
