/*
 * Answers reads with defaults or empty results and does nothing for notifications, without
 * touching any store.
 */
#include "features/cycle_tracker/data/empty_cycle_services.h"

namespace vevuvi {

QCoro::Task<CycleSettings> EmptyCycleRepository::getSettings(QString userId)
{
    co_return CycleSettings(userId);
}

QCoro::Task<std::optional<CycleProfile>> EmptyCycleRepository::getProfile(QString)
{
    co_return std::nullopt;
}

QCoro::Task<QList<MenstrualCycle>> EmptyCycleRepository::getCycles(QString)
{
    co_return QList<MenstrualCycle>{};
}

QCoro::Task<QList<CycleDayLog>> EmptyCycleRepository::getDayLogs(QString)
{
    co_return QList<CycleDayLog>{};
}

QCoro::Task<void> IdleCycleNotificationCoordinator::sync(std::optional<MenstrualCycle>, CyclePrediction, CycleSettings,
                                                         DateTime, QString)
{
    // The bare co_return makes this a coroutine; without it the body would return no task at all.
    co_return;
}

QCoro::Task<void> IdleCycleNotificationCoordinator::suspendAll()
{
    co_return;
}

} // namespace vevuvi
