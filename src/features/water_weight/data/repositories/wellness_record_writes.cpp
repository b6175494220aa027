/*
 * Runs a log's write and then announces it as a WellnessDataChangedEvent, and widens two times to
 * the local civil days around them.
 */
#include "features/water_weight/data/repositories/wellness_record_writes.h"

#include "core/datetime/day_boundary.h"
#include "core/events/event_dispatcher.h"

namespace vevuvi {

std::pair<DateTime, DateTime> civilDaysSpan(const DateTime &from, const DateTime &to)
{
    // Both times in one day give just that day, since the end is exclusive.
    return {DayBoundary::forDate(from.toLocal()).start(), DayBoundary::forDate(to.toLocal()).endExclusive()};
}

WellnessRecordWrites::WellnessRecordWrites(std::shared_ptr<EventDispatcher> dispatcher, WellnessDataKind kind)
    : _dispatcher(std::move(dispatcher)), _kind(kind)
{
}

QCoro::Task<void> WellnessRecordWrites::store(std::function<void()> write, QString changeType, QString entityId,
                                              std::optional<DateTime> effectiveAt) const
{
    // Runs ahead of the dispatch, so an exception here leaves before the event is built.
    write();
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = _kind,
        .effectiveAt = std::move(effectiveAt),
    }));
    co_await std::move(dispatched);
}

} // namespace vevuvi
