#pragma once

#include "features/calendar/domain/entities/calendar_event.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

// Load the Gregorian month of the date (now without one).
struct CalendarStarted {
    std::optional<DateTime> date;
};
struct CalendarRangeChanged {
    DateTime from;
    DateTime to;
};
struct CalendarSyncRequested {
    QString accountId;
};
struct CalendarDisconnectRequested {
    QString accountId;
};
// Stores the event as given (insert or replace).
struct CalendarEventSaved {
    CalendarEvent event;
};
struct CalendarEventDeleted {
    QString eventId;
};
// Puts a scheduled task on the calendar.
struct CalendarTaskExportRequested {
    QString taskId;
};

using CalendarPresentationEvent =
    std::variant<CalendarStarted, CalendarRangeChanged, CalendarSyncRequested, CalendarDisconnectRequested,
                 CalendarEventSaved, CalendarEventDeleted, CalendarTaskExportRequested>;

} // namespace vevuvi
