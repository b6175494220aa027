#pragma once

namespace vevuvi {

// What the shared-life page does first when it opens.
enum class PartnerSharedLifeInitialAction { none, newTask, newEvent };

} // namespace vevuvi
