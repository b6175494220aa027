#pragma once

#include "features/weight/domain/weight_repository.h"

namespace vevuvi {

// No weigh-ins and the default settings.
class EmptyWeightRepository final : public WeightRepository {
public:
    QCoro::Task<QList<WeightEntry>> getEntries() override;
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime from, DateTime to) override;
    QCoro::Task<WeightSettings> getSettings() override;
};

} // namespace vevuvi
