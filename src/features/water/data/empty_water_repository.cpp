/*
 * Answers every read at once with an empty list or default settings, whatever range is asked for.
 */
#include "features/water/data/empty_water_repository.h"

namespace vevuvi {

QCoro::Task<QList<WaterIntake>> EmptyWaterRepository::getIntakesForRange(DateTime, DateTime)
{
    co_return QList<WaterIntake>{};
}

QCoro::Task<HydrationSettings> EmptyWaterRepository::getSettings()
{
    co_return HydrationSettings{};
}

} // namespace vevuvi
