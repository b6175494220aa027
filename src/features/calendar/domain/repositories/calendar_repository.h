#pragma once

#include "core/shared/watch_handle.h"
#include "features/calendar/domain/entities/calendar_event.h"
#include "features/calendar/domain/repositories/external_calendar_port.h"

#include <QCoroTask>
#include <QList>

#include <exception>
#include <functional>
#include <optional>

namespace vevuvi {

// The one gateway to calendar events and external calendar accounts. Writes publish
// nothing; readers follow watchEvents.
class CalendarRepository {
public:
    using EventsListener = std::function<void(const QList<CalendarEvent> &)>;
    using ErrorListener = std::function<void(std::exception_ptr)>;

    virtual ~CalendarRepository() = default;

    // The events that overlap [from, to) and are not cancelled, by start.
    virtual QCoro::Task<QList<CalendarEvent>> getEvents(DateTime from, DateTime to) = 0;
    // getEvents' result at once and after every change of the events box.
    [[nodiscard]] virtual WatchHandle watchEvents(DateTime from, DateTime to, EventsListener onData,
                                                  ErrorListener onError = {}) = 0;
    // Cancelled or not.
    virtual QCoro::Task<std::optional<CalendarEvent>> getEvent(QString id) = 0;
    // Insert or replace; the revision is neither checked nor raised.
    virtual QCoro::Task<CalendarEvent> saveEvent(CalendarEvent event) = 0;
    virtual QCoro::Task<void> deleteEvent(QString id) = 0;
    virtual QCoro::Task<QList<ExternalCalendarAccount>> getExternalAccounts() = 0;
    // The account's events stay.
    virtual QCoro::Task<void> removeAccount(QString accountId) = 0;
    // NotFoundException "حساب تقویم پیدا نشد." or "درگاه تقویم پیدا نشد.", else the port's
    // outcome.
    virtual QCoro::Task<CalendarSyncResult> syncExternalAccount(QString accountId) = 0;
};

} // namespace vevuvi
