#include "features/water/data/repositories/water_repository_impl.h"

#include "core/datetime/day_boundary.h"
#include "core/events/event_dispatcher.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/water/data/datasources/water_local_data_source.h"

using namespace Qt::StringLiterals;

namespace vevuvi {

WaterRepositoryImpl::WaterRepositoryImpl(std::shared_ptr<WaterLocalDataSource> local,
                                         std::shared_ptr<EventDispatcher> dispatcher)
    : _local(std::move(local)), _dispatcher(std::move(dispatcher))
{
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakes()
{
    co_return _local->getIntakes();
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakesForDay(DateTime day)
{
    const DayBoundary bounds = DayBoundary::forDate(day.toLocal());
    co_return _local->getIntakesBetween(bounds.start(), bounds.endExclusive());
}

QCoro::Task<QList<WaterIntake>> WaterRepositoryImpl::getIntakesForRange(DateTime from, DateTime to)
{
    const DateTime start = DayBoundary::forDate(from.toLocal()).start();
    const DateTime end = DayBoundary::forDate(to.toLocal()).endExclusive();
    co_return _local->getIntakesBetween(start, end);
}

QCoro::Task<HydrationSettings> WaterRepositoryImpl::getSettings()
{
    co_return _local->getSettings();
}

QCoro::Task<void> WaterRepositoryImpl::saveIntake(WaterIntake intake)
{
    _local->saveIntake(intake);
    QCoro::Task<void> told = announce(u"intake_saved"_s, intake.id, intake.consumedAt);
    co_await std::move(told);
}

QCoro::Task<void> WaterRepositoryImpl::deleteIntake(QString id)
{
    _local->deleteIntake(id);
    QCoro::Task<void> told = announce(u"intake_deleted"_s, id, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> WaterRepositoryImpl::saveSettings(HydrationSettings settings)
{
    _local->saveSettings(settings);
    QCoro::Task<void> told = announce(u"settings_updated"_s, u"hydration_settings"_s, std::nullopt);
    co_await std::move(told);
}

QCoro::Task<void> WaterRepositoryImpl::announce(QString changeType, QString entityId,
                                                std::optional<DateTime> effectiveAt)
{
    QCoro::Task<EventDispatchResult> dispatched = _dispatcher->dispatch(WellnessDataChangedEvent({
        .changeType = std::move(changeType),
        .entityId = std::move(entityId),
        .kind = WellnessDataKind::hydration,
        .effectiveAt = std::move(effectiveAt),
    }));
    co_await std::move(dispatched);
}

} // namespace vevuvi
