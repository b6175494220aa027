/*
 * Reduces local instants to whole day numbers, so that stepping and subtracting days is integer
 * arithmetic that the length of a local day cannot disturb.
 */
#include "features/education/domain/services/education_calendar_days.h"

#include "core/datetime/civil_calendar.h"

namespace vevuvi {

qint64 educationLocalDayNumber(const DateTime &at)
{
    constexpr qint64 usPerDay = 86'400'000'000LL;
    const DateTime local = at.toLocal();
    // Floor, not truncation: local 1969-12-31 23:00 must give -1, not 0.
    return civil::floorDiv(local.microsecondsSinceEpoch() + local.timeZoneOffset().count(), usPerDay);
}

DateTime educationDayAfter(const DateTime &at, int days)
{
    const civil::Date date = civil::civilFromDays(educationLocalDayNumber(at) + days);
    return DateTime::local(int(date.year), date.month, date.day);
}

qint64 educationCalendarDaysBetween(const DateTime &from, const DateTime &to)
{
    return educationLocalDayNumber(to) - educationLocalDayNumber(from);
}

} // namespace vevuvi
