#pragma once

#include "features/calendar/domain/repositories/calendar_repository.h"

#include <QHash>

#include <memory>
#include <vector>

namespace vevuvi {

class CalendarLocalDataSource;
class ClockService;

// Calendar events and accounts over the local data source, and external sync through one
// port per provider (a later port of a provider replaces an earlier one). Range reads map
// only the events the local source keeps near the range.
class CalendarRepositoryImpl final : public CalendarRepository {
public:
    CalendarRepositoryImpl(std::shared_ptr<CalendarLocalDataSource> local,
                           std::vector<std::shared_ptr<ExternalCalendarPort>> ports,
                           std::shared_ptr<ClockService> clock);

    QCoro::Task<QList<CalendarEvent>> getEvents(DateTime from, DateTime to) override;
    WatchHandle watchEvents(DateTime from, DateTime to, EventsListener onData, ErrorListener onError = {}) override;
    QCoro::Task<std::optional<CalendarEvent>> getEvent(QString id) override;
    QCoro::Task<CalendarEvent> saveEvent(CalendarEvent event) override;
    QCoro::Task<void> deleteEvent(QString id) override;
    QCoro::Task<QList<ExternalCalendarAccount>> getExternalAccounts() override;
    QCoro::Task<void> removeAccount(QString accountId) override;
    QCoro::Task<CalendarSyncResult> syncExternalAccount(QString accountId) override;

private:
    std::shared_ptr<CalendarLocalDataSource> _local;
    QHash<int, std::shared_ptr<ExternalCalendarPort>> _ports;
    std::shared_ptr<ClockService> _clock;
};

} // namespace vevuvi
