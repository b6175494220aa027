#pragma once

#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace vevuvi {

// The account's water log and hydration settings. Lists come oldest first; each write is
// stored and flushed, then announced as a hydration change. Store failures reach the caller.
class WaterRepository {
public:
    virtual ~WaterRepository() = default;

    virtual QCoro::Task<QList<WaterIntake>> getIntakes() = 0;
    // The intake stored under `id` now, also one written elsewhere a moment ago.
    virtual QCoro::Task<std::optional<WaterIntake>> getIntake(QString id)
    {
        QCoro::Task<QList<WaterIntake>> reading = getIntakes();
        const QList<WaterIntake> all = co_await std::move(reading);
        for (const WaterIntake &intake : all) {
            if (intake.id == id)
                co_return intake;
        }
        co_return std::nullopt;
    }
    // The intakes of day's local calendar day.
    virtual QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime day) = 0;
    // The intakes consumed from the start of from's calendar day up to the end of to's.
    virtual QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime from, DateTime to) = 0;
    // The stored settings, or the defaults when none are stored or they cannot be read.
    virtual QCoro::Task<HydrationSettings> getSettings() = 0;
    // A new intake, or an edit of the one with the same id.
    virtual QCoro::Task<void> saveIntake(WaterIntake intake) = 0;
    virtual QCoro::Task<void> deleteIntake(QString id) = 0;
    virtual QCoro::Task<void> saveSettings(HydrationSettings settings) = 0;
};

} // namespace vevuvi
