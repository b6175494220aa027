#pragma once

#include "core/datetime/date_time.h"
#include "core/datetime/time_of_day.h"

#include <QString>

namespace vevuvi {

// Persian clock, duration and relative-time texts. Stateless.
class TimeFormatter {
public:
    TimeFormatter() = delete;

    // "HH:MM" on the 24-hour clock in Persian digits ("۰۷:۰۵"); no seconds.
    static QString formatClock(const DateTime &dateTime);
    // formatClock of 2000-01-01 (local) at the given hour and minute.
    static QString formatTimeOfDay(TimeOfDay time);
    // Days, hours and minutes: "۱ ساعت و ۳۰ دقیقه", abbreviated "۱س ۳۰د". Seconds are dropped;
    // a duration under a minute gives "۰ دقیقه". A negative duration gets a leading "-".
    static QString formatDuration(Duration duration, bool abbreviated = false);
    // The distance from the machine's present local time: "۳ ساعت پیش", "۲ روز دیگر",
    // "همین حالا" under a minute.
    static QString relativeTo(const DateTime &dateTime);
    // The same against a given present.
    static QString relativeTo(const DateTime &dateTime, const DateTime &now);
};

} // namespace vevuvi
