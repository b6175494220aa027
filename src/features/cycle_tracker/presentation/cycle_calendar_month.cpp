/*
 * Works out month boundaries, month lengths and day numbers for a month grid in either the
 * Gregorian or the Jalali calendar. The results stay ordinary DateTime values: the Jalali branches
 * convert the anchor to a PersianDate, do the month arithmetic there and convert back. Both
 * calendars step across years by counting months from year zero, and the functions share no state.
 */
#include "features/cycle_tracker/presentation/cycle_calendar_month.h"

#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"

#include <QDate>

namespace vevuvi {

namespace {

// Rounds toward negative infinity, where C++ division truncates toward zero: floorDiv(-1, 12) is
// -1, not 0. This keeps the remainder taken from it within 0 to 11.
int floorDiv(int a, int b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Accepts months outside 1 to 12 and carries them into the year: (2024, 13) gives n = 24300, so
// January 2025, and (2024, 0) gives December 2023.
DateTime gregorianFirst(int year, int month)
{
    const int n = year * 12 + (month - 1);
    return DateTime::local(floorDiv(n, 12), n - floorDiv(n, 12) * 12 + 1, 1);
}

} // namespace

std::pair<DateTime, DateTime> cycleMonthBounds(const DateTime &anchor, CycleCalendarSystem calendarSystem)
{
    if (calendarSystem == CycleCalendarSystem::gregorian)
        return {gregorianFirst(anchor.year(), anchor.month()), gregorianFirst(anchor.year(), anchor.month() + 1)};
    const PersianDate jalali = PersianDateConverter::fromGregorian(anchor);
    const DateTime first = PersianDateConverter::toGregorian(PersianDate(jalali.year(), jalali.month(), 1));
    // PersianDate gets a month from 1 to 12 here, so month 12 rolls over to month 1 of the next
    // year by hand.
    const DateTime end = jalali.month() == 12
                             ? PersianDateConverter::toGregorian(PersianDate(jalali.year() + 1, 1, 1))
                             : PersianDateConverter::toGregorian(PersianDate(jalali.year(), jalali.month() + 1, 1));
    return {first, end};
}

DateTime shiftCycleMonth(const DateTime &anchor, int delta, CycleCalendarSystem calendarSystem)
{
    if (calendarSystem == CycleCalendarSystem::gregorian)
        return gregorianFirst(anchor.year(), anchor.month() + delta);
    const PersianDate jalali = PersianDateConverter::fromGregorian(anchor);
    // Month 12 of 1403 with delta 1 gives n = 16848, which splits into year 1404 and month 1.
    const int n = jalali.year() * 12 + (jalali.month() - 1) + delta;
    const int year = floorDiv(n, 12);
    return PersianDateConverter::toGregorian(PersianDate(year, n - year * 12 + 1, 1));
}

int cycleMonthLength(const DateTime &first, CycleCalendarSystem calendarSystem)
{
    if (calendarSystem == CycleCalendarSystem::gregorian)
        return QDate(first.year(), first.month(), 1).daysInMonth();
    const PersianDate jalali = PersianDateConverter::fromGregorian(first);
    return PersianDateConverter::daysInMonth(jalali.year(), jalali.month());
}

int cycleMonthLeadingBlanks(const DateTime &first)
{
    // Weekday number 6 gives 0 blanks, 7 gives 1 and 5 gives 6.
    return (first.weekday() + 1) % 7;
}

int cycleDayOfMonth(const DateTime &date, CycleCalendarSystem calendarSystem)
{
    if (calendarSystem == CycleCalendarSystem::gregorian)
        return date.day();
    return PersianDateConverter::fromGregorian(date).day();
}

bool isSameCycleDay(const DateTime &a, const DateTime &b)
{
    // Both sides are made local first, so the same instant held in UTC and in local time compares
    // as one day.
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

} // namespace vevuvi
