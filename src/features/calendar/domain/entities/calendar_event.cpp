/*
 * Checks an event's fields once, at construction, and answers overlap questions about its
 * half-open time span.
 */
#include "features/calendar/domain/entities/calendar_event.h"

#include "core/errors/core_error.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace vevuvi {

CalendarEvent::CalendarEvent(CalendarEventFields fields) : _f(std::move(fields))
{
    if (_f.title.trimmed().isEmpty())
        throw ArgumentError(u"Title is required."_s, u"title"_s, _f.title);
    if (!_f.end.isAfter(_f.start))
        throw ArgumentError(u"Event end must be after start."_s);
}

bool CalendarEvent::overlaps(const DateTime &from, const DateTime &to) const
{
    // Touching spans do not overlap: an event from 09:00 to 10:00 is outside a range that begins
    // at 10:00.
    return _f.start.isBefore(to) && _f.end.isAfter(from);
}

bool CalendarEvent::occursOn(const DateTime &date) const
{
    const DateTime dayStart = DateTime::local(date.year(), date.month(), date.day());
    const DateTime nextDay = DateTime::local(date.year(), date.month(), date.day() + 1);
    return overlaps(dayStart, nextDay);
}

// Uses just the fields operator== compares, so equal events hash alike.
std::size_t CalendarEvent::hash() const noexcept
{
    return qHash(_f.id) ^ (std::hash<int>{}(_f.revision) << 1);
}

} // namespace vevuvi
