#pragma once

#include "features/calendar/data/models/calendar_model.h"
#include "features/calendar/domain/entities/calendar_event.h"

#include <optional>
#include <utility>

namespace vevuvi {

class ClockService;

// Calendar records ↔ entities. Reads are lenient (defaults for missing or unreadable
// fields) and then build through the event's constructor, whose checks apply.
struct CalendarMapper {
    CalendarMapper() = delete;

    static CalendarEvent eventToEntity(const CalendarModel &model, const ClockService &clock);
    // The start and end eventToEntity gives an event record whatever the clock says, when it
    // maps without failing; none when a time is missing or unreadable, the title is blank or
    // the end is not after the start.
    static std::optional<std::pair<DateTime, DateTime>> eventSpan(const CalendarModel &model);
    static CalendarModel eventToModel(const CalendarEvent &event);
    static ExternalCalendarAccount accountToEntity(const CalendarModel &model, const ClockService &clock);
};

} // namespace vevuvi
