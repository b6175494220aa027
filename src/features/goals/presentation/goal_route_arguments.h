#pragma once

namespace vevuvi {

// Which goals a goal list shows, and what a newly created goal's details page offers first.
enum class GoalOwnershipScope { personal, shared, partner };
enum class GoalPostCreateAction { none, task, habit, milestone };

} // namespace vevuvi
