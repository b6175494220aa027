/*
 * Answers every read without suspending, giving an empty list or default-constructed settings; the
 * requested range is ignored and no store is touched.
 */
#include "features/weight/data/empty_weight_repository.h"

namespace vevuvi {

QCoro::Task<QList<WeightEntry>> EmptyWeightRepository::getEntries()
{
    co_return QList<WeightEntry>{};
}

QCoro::Task<QList<WeightEntry>> EmptyWeightRepository::getEntriesForRange(DateTime, DateTime)
{
    co_return QList<WeightEntry>{};
}

QCoro::Task<WeightSettings> EmptyWeightRepository::getSettings()
{
    co_return WeightSettings{};
}

} // namespace vevuvi
