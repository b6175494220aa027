#pragma once

#include "core/datetime/date_calendar_system.h"
#include "core/datetime/date_time.h"

#include <QString>

namespace vevuvi {

// Month arithmetic of the calendar screens; every result is a local midnight.
class CalendarMonthMath {
public:
    CalendarMonthMath() = delete;

    // The first day of the date's month in the system.
    static DateTime startOfMonth(const DateTime &date, DateCalendarSystem system);
    // The first day of the month `delta` months after the given month start.
    static DateTime shiftMonth(const DateTime &monthStart, DateCalendarSystem system, int delta);
    // The month of the date: its first day and the first day of the next month (exclusive).
    static std::pair<DateTime, DateTime> monthBounds(const DateTime &date, DateCalendarSystem system);
    // The number of days of the month that starts at `monthStart`.
    static int daysInMonth(const DateTime &monthStart, DateCalendarSystem system);
    // The day number of the date in the system.
    static int dayOfMonth(const DateTime &date, DateCalendarSystem system);
    // The Persian month name, a space and the year in Western digits: "خرداد 1404".
    static QString monthTitle(const DateTime &monthStart, DateCalendarSystem system);
    // The same day `delta` Jalali months later, clamped to the new month's length.
    static DateTime movePersianMonth(const DateTime &date, int delta);
    // Local midnight of the date's day, `days` calendar days later.
    static DateTime dayAfter(const DateTime &date, int days = 1);
    // The date's day at local midnight.
    static DateTime dayOf(const DateTime &date) { return dayAfter(date, 0); }
    static bool sameDay(const DateTime &a, const DateTime &b);
};

} // namespace vevuvi
