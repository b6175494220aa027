/*
 * Answers event and account requests from the local data source, turning stored records into
 * entities as they are read, and passes a sync to the port registered for the account's provider.
 * One-off range reads map, filter and sort in one pass. A range watch keeps a RangeView that its
 * callbacks share: a notification without a key reads the whole range, while a keyed one tries to
 * move just that record and falls back to a full read. A failure while updating the view goes to
 * the error listener and forces a full read at the next change.
 */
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

// The source hands over events near the range, so the exact overlap test is made here on the
// mapped event. A record that fails to map throws out of the loop and fails the whole read. Events
// with equal starts keep the source's order.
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

// A watcher's events of one range, kept in the order the watch delivers them (by start, then
// by key) and brought up to date one record at a time: a change maps only its record. While a
// record of the range depends on the clock, or after a failure, every change reads the range
// again.
class RangeView {
public:
    RangeView(DateTime from, DateTime to) : _from(from), _to(to) {}

    // Builds the new lists in locals and stores them only after the walk, so a record that throws
    // leaves the previous entries and kept records as they were.
    void reset(const CalendarLocalDataSource &local, const ClockService &clock)
    {
        // Records mapped at the last read are not mapped again (stored maps are shared, never
        // copied, so an unchanged record is the same object).
        std::vector<Entry> read;
        // Filled afresh on each walk, so a record that no longer comes up loses its kept copy when
        // this replaces _kept.
        QHash<const void *, Kept> next;
        bool clockRead = false;
        local.forEachEventNear(_from, _to, [&](const QString &key, const CalendarModel &model) {
            const void *identity = identityOf(model);
            const auto found = identity ? _kept.constFind(identity) : _kept.cend();
            std::optional<CalendarEvent> event;
            if (found != _kept.cend()) {
                event = found->event;
                next.insert(identity, *found);
            } else {
                // A mapping that asked for the time could come out differently later. Such a
                // result is not kept, and it makes the next change read the range again.
                const ReadingClock reading(clock);
                event = CalendarMapper::eventToEntity(model, reading);
                if (reading.wasRead())
                    clockRead = true;
                else if (identity)
                    next.insert(identity, Kept{model.map(), *event});
            }
            // Filtering comes after keeping, so cancelled or non-overlapping records also skip
            // mapping at the next read.
            if (shown(*event))
                read.push_back({event->start().microsecondsSinceEpoch(), key, std::move(*event)});
        });
        // In key order before: by start, then by key.
        std::stable_sort(read.begin(), read.end(), [](const Entry &a, const Entry &b) { return a.start < b.start; });
        _kept = std::move(next);
        _entries = std::move(read);
        _readAgain = clockRead;
        // Rebuilt from _entries so that both lists hold the same event at the same index; apply
        // relies on this.
        _events.clear();
        _events.reserve(qsizetype(_entries.size()));
        for (const Entry &entry : _entries)
            _events.append(entry.event);
    }

    // False when the range must be read again instead.
    bool apply(const QString &key, const CalendarModel *model, const ClockService &clock)
    {
        if (_readAgain)
            return false;
        // Mapping comes before any change to the lists, so an exception or a clock read leaves
        // them whole. A null model gives no event, and then only the removal below takes effect.
        std::optional<CalendarEvent> event;
        if (model) {
            const ReadingClock reading(clock);
            event = CalendarMapper::eventToEntity(*model, reading);
            if (reading.wasRead())
                return false;
        }
        // Searched by key, not by start: the edit may have moved the event, so its new start says
        // nothing about where the old entry is.
        const auto at = std::find_if(_entries.begin(), _entries.end(), [&](const Entry &e) { return e.key == key; });
        if (at != _entries.end()) {
            // The index must be taken before erase, which invalidates the iterator.
            _events.removeAt(qsizetype(at - _entries.begin()));
            _entries.erase(at);
        }
        if (event && shown(*event)) {
            const qint64 start = event->start().microsecondsSinceEpoch();
            // Finds the first entry not ordered before (start, key). With entries (100, a), (100,
            // c), (200, b), a new (100, b) passes only the first and lands at index 1.
            const auto place =
                std::lower_bound(_entries.begin(), _entries.end(), std::pair{start, key},
                                 [](const Entry &e, const std::pair<qint64, QString> &p) {
                                     return e.start < p.first || (e.start == p.first && e.key < p.second);
                                 });
            // Copies the event first, because the next line moves it away; that insert also
            // invalidates `place`.
            _events.insert(qsizetype(place - _entries.begin()), *event);
            _entries.insert(place, Entry{start, key, std::move(*event)});
        }
        return true;
    }

    // After a failed read or change: every change reads the range again, until a read succeeds.
    void invalidate() { _readAgain = true; }
    const QList<CalendarEvent> &events() const { return _events; }

private:
    // The start is held as a number so that sorting and searching compare integers; the key breaks
    // ties.
    struct Entry {
        qint64 start;
        QString key;
        CalendarEvent event;
    };
    struct Kept {
        // Holds the map, so its address is not reused while kept.
        ValueMap record;
        CalendarEvent event;
    };

    // Null for an empty map: such a record is never looked up or kept, so each full read maps it
    // anew.
    static const void *identityOf(const CalendarModel &model)
    {
        return model.map().isEmpty() ? nullptr : model.map().identity();
    }
    bool shown(const CalendarEvent &event) const
    {
        return event.status() != CalendarEventStatus::cancelled && event.overlaps(_from, _to);
    }

    DateTime _from;
    DateTime _to;
    std::vector<Entry> _entries;
    // Parallel to _entries, so a delivery can hand out a ready list instead of building one.
    QList<CalendarEvent> _events;
    QHash<const void *, Kept> _kept;
    bool _readAgain = false;
};

} // namespace

CalendarRepositoryImpl::CalendarRepositoryImpl(std::shared_ptr<CalendarLocalDataSource> local,
                                               std::vector<std::shared_ptr<ExternalCalendarPort>> ports,
                                               std::shared_ptr<ClockService> clock)
    : _local(std::move(local)), _clock(std::move(clock))
{
    // A null port is skipped because its provider() is needed for the hash key.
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
    // The range is read once through the kept index; each change then maps its record only.
    auto view = std::make_shared<RangeView>(from, to);
    // Holds the source weakly, since these callbacks are given to that same source and should not
    // keep it alive. Once it is gone, a late notification is dropped. The view is a shared
    // pointer, so both copies of this lambda below update the same one.
    const auto deliver = [local = std::weak_ptr<CalendarLocalDataSource>(_local), clock = _clock, view,
                          onData = std::move(onData), onError](const QString *key, const CalendarModel *model) {
        const std::shared_ptr<CalendarLocalDataSource> source = local.lock();
        if (!source)
            return;
        try {
            if (!key || !view->apply(*key, model, *clock))
                view->reset(*source, *clock);
        } catch (...) {
            view->invalidate();
            if (onError)
                onError(std::current_exception());
            return;
        }
        // Called outside the try block, so an exception from the listener is not reported as a
        // failed read and does not invalidate the view.
        if (onData)
            onData(view->events());
    };
    return _local->watchEventEdits([deliver] { deliver(nullptr, nullptr); },
                                   [deliver](const QString &key, const CalendarModel *model) { deliver(&key, model); },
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
    // Returns the event as it was passed in, not one read back from the store.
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
    // Maps accounts one by one and stops at the first matching id, so later records are not
    // mapped.
    for (const CalendarModel &model : _local->getAccounts()) {
        ExternalCalendarAccount candidate = CalendarMapper::accountToEntity(model, *_clock);
        if (candidate.id == accountId) {
            account = std::move(candidate);
            break;
        }
    }
    if (!account)
        throw NotFoundException(u"حساب تقویم پیدا نشد."_s);
    // value() gives a null pointer for a provider that has no port.
    const std::shared_ptr<ExternalCalendarPort> port = _ports.value(int(account->provider));
    if (!port)
        throw NotFoundException(u"درگاه تقویم پیدا نشد."_s);
    // The local shared pointer keeps the port alive while its sync is suspended.
    co_return co_await port->sync(*account);
}

} // namespace vevuvi
