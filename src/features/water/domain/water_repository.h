#pragma once

#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"

#include <QCoroTask>
#include <QList>

namespace vevuvi {

// The account's water log and hydration settings.
class WaterRepository {
public:
    virtual ~WaterRepository() = default;

    // The intakes consumed from the start of from's calendar day up to the end of to's,
    // oldest first.
    virtual QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) = 0;
    // The stored settings, or the defaults when none are stored.
    virtual QCoro::Task<HydrationSettings> getSettings() = 0;
};

} // namespace vevuvi
