#include "features/education/domain/services/education_calendar_days.h"

#include "core/datetime/civil_calendar.h"

namespace vevuvi {

DateTime educationDayAfter(const DateTime &at, int days)
{
    const DateTime local = at.toLocal();
    return DateTime::local(local.year(), local.month(), local.day() + days);
}

qint64 educationCalendarDaysBetween(const DateTime &from, const DateTime &to)
{
    const DateTime a = from.toLocal();
    const DateTime b = to.toLocal();
    return civil::daysFromCivil(b.year(), b.month(), b.day()) - civil::daysFromCivil(a.year(), a.month(), a.day());
}

} // namespace vevuvi
