/*
 * Works out months for two calendars while days travel as QDate. Gregorian requests go straight to
 * QDate; Jalali ones are converted, answered in Jalali year and month, and converted back where a
 * day is returned. Nothing is stored, so calls may come in any order.
 */
#include "core/design_system/inputs/calendar_month_math.h"

#include "core/datetime/date_time.h"
#include "core/datetime/persian_date.h"
#include "core/datetime/persian_date_converter.h"

namespace vevuvi::calendar_math {
namespace {

PersianDate jalaliOf(QDate day)
{
    return PersianDateConverter::fromGregorian(DateTime::local(day.year(), day.month(), day.day()));
}

QDate fromJalali(int year, int month, int day)
{
    const DateTime gregorian = PersianDateConverter::toGregorian(PersianDate(year, month, day));
    return QDate(gregorian.year(), gregorian.month(), gregorian.day());
}

// Rounds towards minus infinity where plain `/` rounds towards zero, so a negative month count
// still lands in the right year: -1 over 12 gives -1, not 0. `b` must be positive.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

QDate monthStartFor(DateCalendarSystem system, QDate day)
{
    if (system == DateCalendarSystem::gregorian)
        return QDate(day.year(), day.month(), 1);
    const PersianDate jalali = jalaliOf(day);
    return fromJalali(jalali.year(), jalali.month(), 1);
}

QDate shiftMonth(DateCalendarSystem system, QDate day, int delta)
{
    const YearMonth ym = calendarYearMonth(system, day);
    // Counting months from zero makes the year carry by itself: January 2024 less one is 2024 * 12
    // + 0 - 1 = 24287, which splits into year 2023 and month 12.
    const int n = ym.year * 12 + (ym.month - 1) + delta;
    const int year = floorDiv(n, 12);
    const int month = n - year * 12 + 1;
    return calendarMonthAnchor(system, year, month);
}

std::pair<QDate, QDate> monthBounds(DateCalendarSystem system, QDate day)
{
    const QDate start = monthStartFor(system, day);
    const QDate end = shiftMonth(system, start, 1).addDays(-1);
    return {end, start};
}

YearMonth calendarYearMonth(DateCalendarSystem system, QDate day)
{
    if (system == DateCalendarSystem::gregorian)
        return {day.year(), day.month()};
    const PersianDate jalali = jalaliOf(day);
    return {jalali.year(), jalali.month()};
}

int dayOfMonth(DateCalendarSystem system, QDate day)
{
    return system == DateCalendarSystem::gregorian ? day.day() : jalaliOf(day).day();
}

int daysInMonth(DateCalendarSystem system, QDate day)
{
    if (system == DateCalendarSystem::gregorian)
        return day.daysInMonth();
    const PersianDate jalali = jalaliOf(day);
    return PersianDateConverter::daysInMonth(jalali.year(), jalali.month());
}

QDate calendarDate(DateCalendarSystem system, int year, int month, int day)
{
    if (system == DateCalendarSystem::gregorian)
        return QDate(year, month, day);
    return fromJalali(year, month, day);
}

QDate calendarMonthAnchor(DateCalendarSystem system, int year, int month)
{
    return calendarDate(system, year, month, 1);
}

bool monthIntersectsRange(DateCalendarSystem system, QDate first, QDate last, int year, int month)
{
    const QDate start = calendarMonthAnchor(system, year, month);
    const QDate end = monthBounds(system, start).first;
    // Both ends are inclusive: a month that only touches `first` or `last` intersects.
    return !(end < first) && !(start > last);
}

QList<int> calendarYears(DateCalendarSystem system, QDate first, QDate last)
{
    QList<int> years;
    const int from = calendarYearMonth(system, first).year;
    const int to = calendarYearMonth(system, last).year;
    // The list stays empty when `first` falls in a later year than `last`.
    for (int year = to; year >= from; --year)
        years.append(year);
    return years;
}

int leadingBlanks(QDate monthStart)
{
    // Qt numbers Monday 1 to Sunday 7, so Saturday gives 7 % 7 = 0, Sunday 1 and Friday 6.
    return (monthStart.dayOfWeek() + 1) % 7;
}

int cellCount(int days, int blanks)
{
    // Rounds up to full weeks: 31 days after 6 blanks give (37 + 6) / 7 = 6 weeks, 42 cells.
    return ((days + blanks + 6) / 7) * 7;
}

} // namespace vevuvi::calendar_math
