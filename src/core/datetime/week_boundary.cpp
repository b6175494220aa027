#include "core/datetime/week_boundary.h"

#include "core/datetime/date_time.h"

namespace vevuvi {

DateTime WeekBoundary::startOf(const DateTime &date, DateCalendarSystem calendar)
{
    const int firstWeekday = calendar == DateCalendarSystem::persian ? DateTime::saturday : DateTime::monday;
    const int offset =
        ((date.weekday() - firstWeekday) % DateTime::daysPerWeek + DateTime::daysPerWeek) % DateTime::daysPerWeek;
    // Calendar days back from the date's own day, then midnight in the input's kind.
    if (date.isUtc())
        return DateTime::utc(date.year(), date.month(), date.day() - offset);
    return DateTime::local(date.year(), date.month(), date.day() - offset);
}

} // namespace vevuvi
