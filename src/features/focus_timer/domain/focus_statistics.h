#pragma once

#include "core/datetime/date_time.h"

namespace vevuvi {

// Totals over a range of focus sessions.
struct FocusStatistics {
    int completedSessions = 0;
    Duration totalFocusTime{};
    Duration averageFocusTime{};
    int streakDays = 0;

    friend bool operator==(const FocusStatistics &, const FocusStatistics &) = default;
};

} // namespace vevuvi
