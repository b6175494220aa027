#pragma once

#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"

#include <QList>

#include <optional>

namespace vevuvi {

// The intakes box and the hydration settings of the active data scope. Reads leave out
// records that do not decode; every write is flushed before it returns. Store failures reach
// the caller.
class WaterLocalDataSource {
public:
    virtual ~WaterLocalDataSource() = default;

    // Oldest first.
    virtual QList<WaterIntake> getIntakes() const = 0;
    // Consumed within [from, to), oldest first.
    virtual QList<WaterIntake> getIntakesBetween(const DateTime &from, const DateTime &to) const = 0;
    // The intake stored under `id` now, also one written elsewhere whose change has not come.
    virtual std::optional<WaterIntake> getIntake(const QString &id) = 0;
    // The defaults when nothing readable is stored.
    virtual HydrationSettings getSettings() = 0;
    virtual void saveIntake(const WaterIntake &intake) = 0;
    virtual void deleteIntake(const QString &id) = 0;
    virtual void saveSettings(const HydrationSettings &settings) = 0;
};

} // namespace vevuvi
