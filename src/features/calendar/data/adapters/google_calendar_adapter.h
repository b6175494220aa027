#pragma once

#include "features/calendar/domain/repositories/external_calendar_port.h"

namespace vevuvi {

// Google Calendar, which is not configured here: every sync fails with
// AuthenticationException "google_calendar_not_configured".
class GoogleCalendarAdapter final : public ExternalCalendarPort {
public:
    ExternalCalendarProvider provider() const override { return ExternalCalendarProvider::google; }
    QCoro::Task<CalendarSyncResult> sync(ExternalCalendarAccount account) override;
};

} // namespace vevuvi
