#include "features/calendar/data/repositories/calendar_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "features/calendar/data/datasources/calendar_local_data_source.h"
#include "features/calendar/data/mappers/calendar_mapper.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

QList<CalendarEvent> inRange(const QList<CalendarModel> &models, const ClockService &clock, const DateTime &from,
                             const DateTime &to)
{
    QList<CalendarEvent> events;
    for (const CalendarModel &model : models) {
        CalendarEvent event = CalendarMapper::eventToEntity(model, clock);
        if (event.status() != CalendarEventStatus::cancelled && event.overlaps(from, to))
            events.append(std::move(event));
    }
    std::stable_sort(events.begin(), events.end(),
                     [](const CalendarEvent &a, const CalendarEvent &b) { return a.start().isBefore(b.start()); });
    return events;
}

} // namespace

CalendarRepositoryImpl::CalendarRepositoryImpl(std::shared_ptr<CalendarLocalDataSource> local,
                                               std::vector<std::shared_ptr<ExternalCalendarPort>> ports,
                                               std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _clock(std::move(clock))
{
    for (const std::shared_ptr<ExternalCalendarPort> &port : ports) {
        if (port)
            _ports.insert(int(port->provider()), port);
    }
}

QCoro::Task<QList<CalendarEvent>> CalendarRepositoryImpl::getEvents(DateTime from, DateTime to)
{
    co_return inRange(_local->getEventsNear(from, to), *_clock, from, to);
}

WatchHandle CalendarRepositoryImpl::watchEvents(DateTime from, DateTime to, EventsListener onData,
                                                ErrorListener onError)
{
    // Each change reads the range again through the kept index.
    return _local->watchEventChanges(
        [local = std::weak_ptr<CalendarLocalDataSource>(_local), clock = _clock, from, to, onData = std::move(onData),
         onError] {
            const std::shared_ptr<CalendarLocalDataSource> source = local.lock();
            if (!source)
                return;
            QList<CalendarEvent> events;
            try {
                events = inRange(source->getEventsNear(from, to), *clock, from, to);
            } catch (...) {
                if (onError)
                    onError(std::current_exception());
                return;
            }
            if (onData)
                onData(events);
        },
        onError);
}

QCoro::Task<std::optional<CalendarEvent>> CalendarRepositoryImpl::getEvent(QString id)
{
    const std::optional<CalendarModel> model = _local->getEvent(id);
    if (!model)
        co_return std::nullopt;
    co_return CalendarMapper::eventToEntity(*model, *_clock);
}

QCoro::Task<CalendarEvent> CalendarRepositoryImpl::saveEvent(CalendarEvent event)
{
    _local->putEvent(CalendarMapper::eventToModel(event));
    co_return event;
}

QCoro::Task<void> CalendarRepositoryImpl::deleteEvent(QString id)
{
    _local->deleteEvent(id);
    co_return;
}

QCoro::Task<QList<ExternalCalendarAccount>> CalendarRepositoryImpl::getExternalAccounts()
{
    QList<ExternalCalendarAccount> accounts;
    for (const CalendarModel &model : _local->getAccounts())
        accounts.append(CalendarMapper::accountToEntity(model, *_clock));
    co_return accounts;
}

QCoro::Task<void> CalendarRepositoryImpl::removeAccount(QString accountId)
{
    _local->deleteAccount(accountId);
    co_return;
}

QCoro::Task<CalendarSyncResult> CalendarRepositoryImpl::syncExternalAccount(QString accountId)
{
    std::optional<ExternalCalendarAccount> account;
    for (const CalendarModel &model : _local->getAccounts()) {
        ExternalCalendarAccount candidate = CalendarMapper::accountToEntity(model, *_clock);
        if (candidate.id == accountId) {
            account = std::move(candidate);
            break;
        }
    }
    if (!account)
        throw NotFoundException(u"حساب تقویم پیدا نشد."_s);
    const std::shared_ptr<ExternalCalendarPort> port = _ports.value(int(account->provider));
    if (!port)
        throw NotFoundException(u"درگاه تقویم پیدا نشد."_s);
    co_return co_await port->sync(*account);
}

} // namespace vevuvi
