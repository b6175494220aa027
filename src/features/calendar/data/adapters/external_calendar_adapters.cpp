/*
 * Both provider adapters answer a sync request with an authentication error whose code tells the
 * providers apart, and neither looks at the account.
 */
#include "features/calendar/data/adapters/google_calendar_adapter.h"
#include "features/calendar/data/adapters/outlook_calendar_adapter.h"

#include "core/errors/app_exception.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

QCoro::Task<CalendarSyncResult> GoogleCalendarAdapter::sync(ExternalCalendarAccount)
{
    throw AuthenticationException(u"اتصال Google Calendar هنوز پیکربندی نشده است."_s,
                                  u"google_calendar_not_configured"_s);
    // Not reached, but co_return makes this function a coroutine: the exception is kept in the
    // task and surfaces when it is awaited, not at the call.
    co_return CalendarSyncResult{};
}

QCoro::Task<CalendarSyncResult> OutlookCalendarAdapter::sync(ExternalCalendarAccount)
{
    throw AuthenticationException(u"اتصال Outlook Calendar هنوز پیکربندی نشده است."_s,
                                  u"outlook_calendar_not_configured"_s);
    co_return CalendarSyncResult{};
}

} // namespace vevuvi
