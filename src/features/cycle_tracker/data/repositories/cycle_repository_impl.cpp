/*
 * Answers reads from the local data source and follows cycle and day-log writes with events sent
 * through announce(). The store is called synchronously, so these coroutines suspend only while an
 * event is being dispatched. The store is changed before the event goes out, so a handler that
 * reads back finds the new state, and a write that throws sends no event. The batch methods follow
 * the same order with one store call and one event per record.
 */
#include "features/cycle_tracker/data/repositories/cycle_repository_impl.h"

#include "core/errors/core_error.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/cycle_tracker/data/datasources/cycle_local_data_source.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

CycleRepositoryImpl::CycleRepositoryImpl(std::shared_ptr<CycleLocalDataSource> local,
                                         std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _dispatcher(std::move(dispatcher))
{
    // Later methods use both pointers without a check, so they are checked once here.
    requireNonNull(_local, u"local"_s);
    requireNonNull(_dispatcher, u"dispatcher"_s);
}

// The data source keeps both lists in order; a read shares them.
QCoro::Task<QList<MenstrualCycle>> CycleRepositoryImpl::getCycles(QString userId)
{
    QList<MenstrualCycle> cycles = _local->getCycles(userId);
    co_return cycles;
}

QCoro::Task<QList<CycleDayLog>> CycleRepositoryImpl::getDayLogs(QString userId)
{
    QList<CycleDayLog> logs = _local->getDayLogs(userId);
    co_return logs;
}

QCoro::Task<QList<CycleDayLog>> CycleRepositoryImpl::getDayLogs(QString userId, DateTime from, DateTime to)
{
    // Compares calendar days, not times: from 10 March 22:00 to 10 March 08:00 gives 0 and is
    // accepted as a one-day range. As this is a coroutine, the error surfaces when the task is
    // awaited.
    if (calendarDaysBetween(from, to) < 0)
        throw ArgumentError(u"Cycle log range end cannot be before start."_s);
    const DateTime first = calendarDay(from);
    const DateTime last = calendarDay(to);
    // The kept list is oldest first: the range is found by halving, then copied alone.
    const QList<CycleDayLog> all = _local->getDayLogs(userId);
    // Finds the first log not before the first day. Halving depends on the oldest-first order; on
    // an unsorted list the result would be meaningless.
    const auto begin =
        std::lower_bound(all.cbegin(), all.cend(), first,
                         [](const CycleDayLog &log, const DateTime &day) { return log.date().isBefore(day); });
    // Stops at the first log after the last day, so that day is included. With logs on days 1, 3,
    // 3 and 7 and a range of 3 to 5, begin is the first 3 and end is the 7, giving two logs. With
    // no log in range both iterators meet and the list is empty.
    const auto end = std::upper_bound(begin, all.cend(), last, [](const DateTime &day, const CycleDayLog &log) {
        return calendarDaysBetween(day, log.date()) > 0;
    });
    QList<CycleDayLog> logs(begin, end);
    co_return logs;
}

QCoro::Task<std::optional<MenstrualCycle>> CycleRepositoryImpl::getCycle(QString userId, QString id)
{
    std::optional<MenstrualCycle> cycle = _local->getCycle(id);
    // The lookup goes by id alone, so the owner is checked afterwards; another user's cycle looks
    // the same to the caller as an unknown id.
    if (cycle && cycle->userId() != userId)
        cycle.reset();
    co_return cycle;
}

QCoro::Task<std::optional<CycleDayLog>> CycleRepositoryImpl::getDayLog(QString userId, QString id)
{
    std::optional<CycleDayLog> log = _local->getDayLog(id);
    // Same owner check as in getCycle.
    if (log && log->userId() != userId)
        log.reset();
    co_return log;
}

QCoro::Task<CycleSettings> CycleRepositoryImpl::getSettings(QString userId)
{
    co_return _local->getSettings(userId);
}

QCoro::Task<std::optional<CycleProfile>> CycleRepositoryImpl::getProfile(QString userId)
{
    co_return _local->getProfile(userId);
}

QCoro::Task<void> CycleRepositoryImpl::saveSettings(CycleSettings settings)
{
    _local->saveSettings(settings);
    co_return;
}

QCoro::Task<void> CycleRepositoryImpl::saveProfile(CycleProfile profile)
{
    _local->saveProfile(profile);
    co_return;
}

QCoro::Task<void> CycleRepositoryImpl::saveCycle(MenstrualCycle cycle)
{
    _local->saveCycle(cycle);
    QCoro::Task<void> told = announce(u"cycle_saved"_s, cycle.id(), cycle.startDate());
    co_await std::move(told);
}

QCoro::Task<void> CycleRepositoryImpl::deleteCycle(QString id)
{
    // Read before the delete, because the event carries the start date and the record is gone
    // afterwards. An unknown id is still passed to the store and announced, only without a date.
    const std::optional<MenstrualCycle> deleted = _local->getCycle(id);
    _local->deleteCycle(id);
    QCoro::Task<void> told =
        announce(u"cycle_deleted"_s, id, deleted ? std::optional(deleted->startDate()) : std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> CycleRepositoryImpl::saveDayLog(CycleDayLog log)
{
    _local->saveDayLog(log);
    QCoro::Task<void> told = announce(u"cycle_day_log_saved"_s, log.id(), log.date());
    co_await std::move(told);
}

QCoro::Task<void> CycleRepositoryImpl::deleteDayLog(QString id)
{
    // Unlike deleteCycle, no lookup comes first, so the event has no effective date.
    _local->deleteDayLog(id);
    QCoro::Task<void> told = announce(u"cycle_day_log_deleted"_s, id, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> CycleRepositoryImpl::writeCycles(QList<MenstrualCycle> puts, QStringList removedIds)
{
    // An empty batch touches neither the store nor the dispatcher.
    if (puts.isEmpty() && removedIds.isEmpty())
        co_return;
    // Runs parallel to removedIds, one slot per id, and must be filled before the write removes
    // the records. An unknown id still takes a slot, so removing a known and an unknown cycle
    // gives {its start, nullopt}.
    QList<std::optional<DateTime>> removedStarts;
    removedStarts.reserve(removedIds.size());
    for (const QString &id : std::as_const(removedIds)) {
        const std::optional<MenstrualCycle> removed = _local->getCycle(id);
        removedStarts.append(removed ? std::optional(removed->startDate()) : std::nullopt);
    }
    _local->writeCycles(puts, removedIds);
    // Events start only after the whole batch is written, so a handler of the first one already
    // sees the last change. They are awaited one at a time: two puts and one removal give three
    // events in that order.
    for (const MenstrualCycle &cycle : std::as_const(puts)) {
        QCoro::Task<void> told = announce(u"cycle_saved"_s, cycle.id(), cycle.startDate());
        co_await std::move(told);
    }
    // Walked by index to pair each id with the start date saved above.
    for (qsizetype i = 0; i < removedIds.size(); ++i) {
        QCoro::Task<void> told = announce(u"cycle_deleted"_s, removedIds[i], removedStarts[i]);
        co_await std::move(told);
    }
}

QCoro::Task<void> CycleRepositoryImpl::writeDayLogs(QList<CycleDayLog> puts, QStringList removedIds)
{
    if (puts.isEmpty() && removedIds.isEmpty())
        co_return;
    _local->writeDayLogs(puts, removedIds);
    for (const CycleDayLog &log : std::as_const(puts)) {
        QCoro::Task<void> told = announce(u"cycle_day_log_saved"_s, log.id(), log.date());
        co_await std::move(told);
    }
    for (const QString &id : std::as_const(removedIds)) {
        QCoro::Task<void> told = announce(u"cycle_day_log_deleted"_s, id, std::nullopt);
        co_await std::move(told);
    }
}

QCoro::Task<void> CycleRepositoryImpl::clearUserCycleData(QString userId)
{
    _local->clearUserData(userId);
    // The entity id of this event is the user's id, not that of a cycle or log.
    QCoro::Task<void> told = announce(u"cycle_user_data_cleared"_s, userId, std::nullopt);
    co_await std::move(told);
}

// Waits for the dispatch to finish and drops its result. An exception from the dispatch reaches
// the caller of the write, although the store has already been changed by then.
QCoro::Task<void> CycleRepositoryImpl::announce(QString changeType, QString entityId,
                                                std::optional<DateTime> effectiveAt)
{
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::cycle,
        .effectiveAt = std::move(effectiveAt),
    }));
    co_await std::move(dispatched);
}

} // namespace vevuvi
