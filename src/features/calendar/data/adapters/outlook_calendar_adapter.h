#pragma once

#include "features/calendar/domain/repositories/external_calendar_port.h"

namespace vevuvi {

// Outlook Calendar, which is not configured here: every sync fails with
// AuthenticationException "outlook_calendar_not_configured".
class OutlookCalendarAdapter final : public ExternalCalendarPort {
public:
    ExternalCalendarProvider provider() const override { return ExternalCalendarProvider::outlook; }
    QCoro::Task<CalendarSyncResult> sync(ExternalCalendarAccount account) override;
};

} // namespace vevuvi
