#pragma once

#include "features/calendar/data/models/calendar_model.h"
#include "features/calendar/domain/entities/calendar_event.h"

namespace vevuvi {

class ClockService;

// Calendar records ↔ entities. Reads are lenient (defaults for missing or unreadable
// fields) and then build through the event's constructor, whose checks apply.
struct CalendarMapper {
    CalendarMapper() = delete;

    static CalendarEvent eventToEntity(const CalendarModel &model, const ClockService &clock);
    static CalendarModel eventToModel(const CalendarEvent &event);
    static ExternalCalendarAccount accountToEntity(const CalendarModel &model, const ClockService &clock);
};

} // namespace vevuvi
