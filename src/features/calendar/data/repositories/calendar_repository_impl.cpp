#include "features/calendar/data/repositories/calendar_repository_impl.h"

#include "core/errors/app_exception.h"
#include "core/shared/clock_service.h"
#include "core/shared/reading_clock.h"
#include "features/calendar/data/datasources/calendar_local_data_source.h"
#include "features/calendar/data/mappers/calendar_mapper.h"

#include <QHash>

#include <algorithm>
#include <optional>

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

// A watcher's events of the last read, kept with the records they were mapped from: a read
// maps only the records changed since (stored maps are shared, never copied, so an unchanged
// record is the same object). A record whose event depends on the clock is mapped each time.
class KeptEvents {
public:
    QList<CalendarEvent> inRange(const QList<CalendarModel> &models, const ClockService &clock, const DateTime &from,
                                 const DateTime &to)
    {
        QHash<const void *, Kept> next;
        next.reserve(models.size());
        QList<CalendarEvent> events;
        for (const CalendarModel &model : models) {
            const void *identity = model.map().isEmpty() ? nullptr : model.map().begin();
            const auto found = identity ? _kept.constFind(identity) : _kept.cend();
            std::optional<CalendarEvent> event;
            if (found != _kept.cend()) {
                event = found->event;
                next.insert(identity, *found);
            } else {
                const ReadingClock reading(clock);
                event = CalendarMapper::eventToEntity(model, reading);
                if (identity && !reading.wasRead())
                    next.insert(identity, Kept{model.map(), *event});
            }
            if (event->status() != CalendarEventStatus::cancelled && event->overlaps(from, to))
                events.append(std::move(*event));
        }
        _kept = std::move(next);
        std::stable_sort(events.begin(), events.end(),
                         [](const CalendarEvent &a, const CalendarEvent &b) { return a.start().isBefore(b.start()); });
        return events;
    }

private:
    struct Kept {
        // Holds the map, so its address is not reused while kept.
        ValueMap record;
        CalendarEvent event;
    };
    QHash<const void *, Kept> _kept;
};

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
    // Each change reads the range again through the kept index, mapping only the changed
    // records.
    return _local->watchEventChanges(
        [local = std::weak_ptr<CalendarLocalDataSource>(_local), clock = _clock, from, to, onData = std::move(onData),
         onError, kept = std::make_shared<KeptEvents>()] {
            const std::shared_ptr<CalendarLocalDataSource> source = local.lock();
            if (!source)
                return;
            QList<CalendarEvent> events;
            try {
                events = kept->inRange(source->getEventsNear(from, to), *clock, from, to);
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
