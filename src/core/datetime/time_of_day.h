#pragma once

namespace vevuvi {

// A clock time without a date: hour 0..23, minute 0..59 (not validated).
struct TimeOfDay {
    int hour = 0;
    int minute = 0;

    friend bool operator==(const TimeOfDay &, const TimeOfDay &) = default;
};

} // namespace vevuvi
