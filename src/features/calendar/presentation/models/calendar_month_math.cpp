/*
 * Converts dates between a month view's needs and two calendar systems, Gregorian and Jalali.
 * Month steps turn year and month into one running month index, add the delta and split the result
 * again, so year ends need no special case. Jalali work goes through PersianDateConverter and
 * comes back as a Gregorian DateTime, so callers handle one date type whichever system is shown.
 */
#include "features/calendar/presentation/models/calendar_month_math.h"

#include "core/datetime/date_formatter.h"
#include "core/datetime/persian_date_converter.h"
#include "core/extensions/string_x.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Rounds towards minus infinity, where C++ division rounds towards zero: floorDiv(-1, 12) is -((1
// + 11) / 12) = -1, not 0. That keeps index - year * 12 within 0 to 11 for negative indexes too.
// The divisor must be positive.
int floorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

DateTime jalaliFirst(int index)
{
    // The index is year * 12 + month - 1, so 1404 * 12 + 2 gives year 1404 and month 3.
    const int year = floorDiv(index, 12);
    const int month = index - year * 12 + 1;
    return PersianDateConverter::toGregorian(PersianDate(year, month, 1));
}

} // namespace

DateTime CalendarMonthMath::startOfMonth(const DateTime &date, DateCalendarSystem system)
{
    if (system == DateCalendarSystem::gregorian)
        return DateTime::local(date.year(), date.month(), 1);
    const PersianDate jalali = PersianDateConverter::fromGregorian(date);
    return PersianDateConverter::toGregorian(PersianDate(jalali.year(), jalali.month(), 1));
}

DateTime CalendarMonthMath::shiftMonth(const DateTime &monthStart, DateCalendarSystem system, int delta)
{
    if (system == DateCalendarSystem::gregorian) {
        // December 2024 plus one: 2024 * 12 + 11 + 1 = 24300, which splits into year 2025 and
        // month 1.
        const int index = monthStart.year() * 12 + monthStart.month() - 1 + delta;
        const int year = floorDiv(index, 12);
        return DateTime::local(year, index - year * 12 + 1, 1);
    }
    const PersianDate jalali = PersianDateConverter::fromGregorian(monthStart);
    return jalaliFirst(jalali.year() * 12 + jalali.month() - 1 + delta);
}

std::pair<DateTime, DateTime> CalendarMonthMath::monthBounds(const DateTime &date, DateCalendarSystem system)
{
    const DateTime start = startOfMonth(date, system);
    return {start, shiftMonth(start, system, 1)};
}

int CalendarMonthMath::daysInMonth(const DateTime &monthStart, DateCalendarSystem system)
{
    // Day 0 of the following month is the last day of this one. For December the month passed is
    // 13, so this relies on DateTime::local carrying values out of range.
    if (system == DateCalendarSystem::gregorian)
        return DateTime::local(monthStart.year(), monthStart.month() + 1, 0).day();
    const PersianDate jalali = PersianDateConverter::fromGregorian(monthStart);
    return PersianDateConverter::daysInMonth(jalali.year(), jalali.month());
}

int CalendarMonthMath::dayOfMonth(const DateTime &date, DateCalendarSystem system)
{
    return system == DateCalendarSystem::gregorian ? date.day() : PersianDateConverter::fromGregorian(date).day();
}

QString CalendarMonthMath::monthTitle(const DateTime &monthStart, DateCalendarSystem system)
{
    if (system == DateCalendarSystem::gregorian)
        return DateFormatter::gregorianMonthName(monthStart.month()) + u' '
               + StringX::toPersianDigits(QString::number(monthStart.year()));
    const PersianDate jalali = PersianDateConverter::fromGregorian(monthStart);
    return DateFormatter::jalaliMonthName(jalali.month()) + u' '
           + StringX::toPersianDigits(QString::number(jalali.year()));
}

DateTime CalendarMonthMath::movePersianMonth(const DateTime &date, int delta)
{
    const PersianDate jalali = PersianDateConverter::fromGregorian(date);
    const int index = jalali.year() * 12 + jalali.month() - 1 + delta;
    const int year = floorDiv(index, 12);
    const int month = index - year * 12 + 1;
    // Day 31 of a 31-day month lands on day 30 when the new month has 30 days.
    const int day = std::min(jalali.day(), PersianDateConverter::daysInMonth(year, month));
    return PersianDateConverter::toGregorian(PersianDate(year, month, day));
}

DateTime CalendarMonthMath::dayAfter(const DateTime &date, int days)
{
    const DateTime local = date.toLocal();
    // Adding to the day number instead of adding 24-hour spans keeps the result at midnight across
    // a clock change.
    return DateTime::local(local.year(), local.month(), local.day() + days);
}

bool CalendarMonthMath::sameDay(const DateTime &a, const DateTime &b)
{
    // Both sides are made local first, since one instant can carry different dates in UTC and in
    // local time.
    const DateTime x = a.toLocal();
    const DateTime y = b.toLocal();
    return x.year() == y.year() && x.month() == y.month() && x.day() == y.day();
}

} // namespace vevuvi
