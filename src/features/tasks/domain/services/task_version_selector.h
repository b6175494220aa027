#pragma once

namespace vevuvi {

// Chooses among a task's versions. Nothing in the program asks it yet.
class TaskVersionSelector {};

} // namespace vevuvi
