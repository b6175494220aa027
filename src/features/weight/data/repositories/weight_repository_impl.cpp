/*
 * Puts a coroutine interface over the synchronous local data source. Reads go straight to it,
 * while each write is handed as a callable to a shared helper, along with an action name, an id
 * and, for a saved entry, its recording time.
 */
#include "features/weight/data/repositories/weight_repository_impl.h"

#include "features/weight/data/datasources/weight_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WeightRepositoryImpl::WeightRepositoryImpl(std::shared_ptr<WeightLocalDataSource> local,
                                           std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _writes(std::move(dispatcher), WellnessDataKind::weight)
{
}

QCoro::Task<QList<WeightEntry>> WeightRepositoryImpl::getEntries()
{
    co_return _local->getEntries();
}

QCoro::Task<QList<WeightEntry>> WeightRepositoryImpl::getEntriesForRange(DateTime from, DateTime to)
{
    // The data source excludes its upper bound, so end must lie past the last moment wanted.
    const auto [start, end] = civilDaysSpan(from, to);
    co_return _local->getEntriesBetween(start, end);
}

QCoro::Task<WeightSettings> WeightRepositoryImpl::getSettings()
{
    co_return _local->getSettings();
}

QCoro::Task<void> WeightRepositoryImpl::saveEntry(WeightEntry entry)
{
    // The callable captures by reference; entry lives in this coroutine's frame, which lasts until
    // the await below completes.
    QCoro::Task<void> stored =
        _writes.store([&] { _local->saveEntry(entry); }, u"entry_saved"_s, entry.id, entry.recordedAt);
    co_await std::move(stored);
}

QCoro::Task<void> WeightRepositoryImpl::deleteEntry(QString id)
{
    QCoro::Task<void> stored = _writes.store([&] { _local->deleteEntry(id); }, u"entry_deleted"_s, id, std::nullopt);
    co_await std::move(stored);
}

QCoro::Task<void> WeightRepositoryImpl::saveSettings(WeightSettings settings)
{
    // Settings carry no id of their own, so a fixed name is passed in its place.
    QCoro::Task<void> stored = _writes.store([&] { _local->saveSettings(settings); }, u"settings_updated"_s,
                                             u"weight_settings"_s, std::nullopt);
    co_await std::move(stored);
}

} // namespace vevuvi
