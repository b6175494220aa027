#pragma once

#include "core/datetime/date_calendar_system.h"

#include <QDate>
#include <QList>

#include <utility>

namespace vevuvi::calendar_math {

// Month arithmetic of the calendar picker on calendar days (never 24-hour steps), in either
// calendar. Jalali months go through PersianDateConverter.
struct YearMonth {
    int year = 0;
    int month = 0;
    friend bool operator==(const YearMonth &, const YearMonth &) = default;
};

// The first day of the month holding `day`.
QDate monthStartFor(DateCalendarSystem system, QDate day);
// The first day of the month `delta` months after the month of `day`.
QDate shiftMonth(DateCalendarSystem system, QDate day, int delta);
// (end, start) of the month of `day`.
std::pair<QDate, QDate> monthBounds(DateCalendarSystem system, QDate day);
YearMonth calendarYearMonth(DateCalendarSystem system, QDate day);
int dayOfMonth(DateCalendarSystem system, QDate day);
int daysInMonth(DateCalendarSystem system, QDate day);
QDate calendarDate(DateCalendarSystem system, int year, int month, int day);
QDate calendarMonthAnchor(DateCalendarSystem system, int year, int month);
bool monthIntersectsRange(DateCalendarSystem system, QDate first, QDate last, int year, int month);
// Every year from the first day's to the last day's, newest first.
QList<int> calendarYears(DateCalendarSystem system, QDate first, QDate last);
// Empty cells before day 1 in a week that starts on Saturday.
int leadingBlanks(QDate monthStart);
// Whole weeks of 7 cells.
int cellCount(int days, int blanks);

} // namespace vevuvi::calendar_math
