#pragma once

#include <memory>

namespace vevuvi {

class ClockService;

// The clock the pickers read "now" and "today" from: the system clock unless replaced.
struct PickerClock {
    static std::shared_ptr<ClockService> get();
    // Null restores the system clock.
    static void set(std::shared_ptr<ClockService> clock);
};

} // namespace vevuvi
