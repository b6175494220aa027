#pragma once

namespace vevuvi {

// Whose habits the list shows: one's own, the shared ones or the partner's.
enum class HabitOwnershipScope { personal, shared, partner };

} // namespace vevuvi
