/*
 * Passes reads straight to the local data source and sends each write through one helper, together
 * with an event name and a record id. Day and range reads first turn civil days into a start and
 * an end instant.
 */
#include "features/water/data/repositories/water_repository_impl.h"

#include "features/water/data/datasources/water_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WaterRepositoryImpl::WaterRepositoryImpl(std::shared_ptr<WaterLocalDataSource> local,
                                         std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _writes(std::move(dispatcher), WellnessDataKind::hydration)
{
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakes()
{
    co_return _local->getIntakes();
}

QCoro::Task<std::optional<WaterIntake>> WaterRepositoryImpl::getIntake(QString id)
{
    co_return _local->getIntake(id);
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakesForDay(DateTime day)
{
    // Passing the same day twice spans that one day, so the last day counts: the 3rd to the 5th
    // covers three days. The data source leaves out the end instant itself.
    const auto [start, end] = civilDaysSpan(day, day);
    co_return _local->getIntakesBetween(start, end);
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakesForRange(DateTime from, DateTime to)
{
    const auto [start, end] = civilDaysSpan(from, to);
    co_return _local->getIntakesBetween(start, end);
}

QCoro::Task<HydrationSettings> WaterRepositoryImpl::getSettings()
{
    co_return _local->getSettings();
}

QCoro::Task<void> WaterRepositoryImpl::saveIntake(WaterIntake intake)
{
    // The lambda captures by reference. `intake` is a by-value parameter held in the coroutine's
    // frame, so it stays valid until this coroutine ends.
    QCoro::Task<void> stored =
        _writes.store([&] { _local->saveIntake(intake); }, u"intake_saved"_s, intake.id, intake.consumedAt);
    // A failure held by the task is rethrown here and so reaches the caller.
    co_await std::move(stored);
}

QCoro::Task<void> WaterRepositoryImpl::deleteIntake(QString id)
{
    // Only the id is known here, so no time goes with the event.
    QCoro::Task<void> stored = _writes.store([&] { _local->deleteIntake(id); }, u"intake_deleted"_s, id, std::nullopt);
    co_await std::move(stored);
}

QCoro::Task<void> WaterRepositoryImpl::saveSettings(HydrationSettings settings)
{
    // There is a single settings record, so a fixed id names it.
    QCoro::Task<void> stored = _writes.store([&] { _local->saveSettings(settings); }, u"settings_updated"_s,
                                             u"hydration_settings"_s, std::nullopt);
    co_await std::move(stored);
}

} // namespace vevuvi
