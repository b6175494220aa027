#pragma once

#include "features/calendar/domain/entities/calendar_event.h"

#include <QCoroTask>

namespace vevuvi {

// The outcome of one external sync.
struct CalendarSyncResult {
    int importedEvents = 0;
};

// One external calendar service.
class ExternalCalendarPort {
public:
    virtual ~ExternalCalendarPort() = default;

    virtual ExternalCalendarProvider provider() const = 0;
    virtual QCoro::Task<CalendarSyncResult> sync(ExternalCalendarAccount account) = 0;
};

} // namespace vevuvi
