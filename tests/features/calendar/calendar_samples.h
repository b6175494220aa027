/*
 * Builds calendar events for tests from an id and a span, with fixed creation and update times.
 */
#pragma once

#include "features/calendar/domain/entities/calendar_event.h"

using namespace Qt::StringLiterals;

namespace vevuvi::testing {

// The title comes from the id, so it is not blank. The end must still be after the start, or the
// event's constructor throws.
inline CalendarEvent event(const QString &id, const DateTime &start, const DateTime &end,
                           CalendarEventStatus status = CalendarEventStatus::confirmed)
{
    return CalendarEvent(CalendarEventFields{.id = id,
                                             .title = u"Event "_s + id,
                                             .start = start,
                                             .end = end,
                                             .status = status,
                                             .createdAt = DateTime::utc(2024, 3, 1),
                                             .updatedAt = DateTime::utc(2024, 3, 1)});
}

} // namespace vevuvi::testing
