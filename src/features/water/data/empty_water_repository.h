#pragma once

#include "features/water/domain/water_repository.h"

namespace vevuvi {

// Nothing logged and the default settings.
class EmptyWaterRepository final : public WaterRepository {
public:
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) override;
    QCoro::Task<HydrationSettings> getSettings() override;
};

} // namespace vevuvi
