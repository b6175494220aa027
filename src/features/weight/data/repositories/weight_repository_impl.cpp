#include "features/weight/data/repositories/weight_repository_impl.h"

#include "core/datetime/day_boundary.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/weight/data/datasources/weight_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WeightRepositoryImpl::WeightRepositoryImpl(std::shared_ptr<WeightLocalDataSource> local,
                                           std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _dispatcher(std::move(dispatcher))
{
}

QCoro::Task<QList<WeightEntry>> WeightRepositoryImpl::getEntries()
{
    co_return _local->getEntries();
}

QCoro::Task<QList<WeightEntry>> WeightRepositoryImpl::getEntriesForRange(DateTime from, DateTime to)
{
    const DateTime start = DayBoundary::forDate(from.toLocal()).start();
    const DateTime end = DayBoundary::forDate(to.toLocal()).endExclusive();
    co_return _local->getEntriesBetween(start, end);
}

QCoro::Task<WeightSettings> WeightRepositoryImpl::getSettings()
{
    co_return _local->getSettings();
}

QCoro::Task<void> WeightRepositoryImpl::saveEntry(WeightEntry entry)
{
    _local->saveEntry(entry);
    QCoro::Task<void> told = announce(u"entry_saved"_s, entry.id, entry.recordedAt);
    co_await std::move(told);
}

QCoro::Task<void> WeightRepositoryImpl::deleteEntry(QString id)
{
    _local->deleteEntry(id);
    QCoro::Task<void> told = announce(u"entry_deleted"_s, id, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> WeightRepositoryImpl::saveSettings(WeightSettings settings)
{
    _local->saveSettings(settings);
    QCoro::Task<void> told = announce(u"settings_updated"_s, u"weight_settings"_s, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> WeightRepositoryImpl::announce(QString changeType, QString entityId,
                                                 std::optional<DateTime> effectiveAt)
{
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::weight,
        .effectiveAt = std::move(effectiveAt),
    }));
    co_await std::move(dispatched);
}

} // namespace vevuvi
