#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"
#include "features/water_weight/domain/entities/health_record_source.h"
#include "features/water_weight/domain/entities/hydration_settings.h"
#include "features/water_weight/domain/entities/water_intake.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class WaterStatus { initial, loading, ready, saving, failure };

// One intake of the selected day.
struct WaterEntry {
    QString id;
    double amountMl = 0;
    DateTime consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;

    friend bool operator==(const WaterEntry &, const WaterEntry &) = default;
};

// What the shell reads of the water machine.
struct WaterMachineState {
    bool featureEnabled = true;
    WaterStatus status = WaterStatus::initial;
    // The intake the last add created, while it can still be undone.
    std::optional<QString> undoableWaterEntryId;
    // The one-shot message of the last change ("آب ثبت شد." after an add).
    std::optional<QString> message;
    HydrationSettings hydrationSettings;
    // The selected day's intakes.
    QList<WaterEntry> waterEntries;

    // The sum of the day's amounts.
    double waterConsumedMl() const
    {
        double sum = 0;
        for (const WaterEntry &entry : waterEntries)
            sum += entry.amountMl;
        return sum;
    }
    // Consumed over the goal, held to 0..1; 0 without a goal above zero.
    double waterProgress() const
    {
        if (!(hydrationSettings.dailyGoalMl > 0))
            return 0;
        const double progress = waterConsumedMl() / hydrationSettings.dailyGoalMl;
        return progress < 0 ? 0 : (progress > 1 ? 1 : progress);
    }
};

// The "water" feature was switched on or off in the registry.
struct WaterFeatureAvailabilityChanged {
    bool enabled = true;
};
// Loads the selected day.
struct WaterStarted {};
// Adds an intake; without a time the machine stamps the current one.
struct WaterIntakeAdded {
    double amountMl = 0;
    std::optional<DateTime> consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;
};
// Deletes the intake named by the state's undoableWaterEntryId (nothing without one).
struct WaterIntakeUndoRequested {};
using WaterEvent =
    std::variant<WaterFeatureAvailabilityChanged, WaterStarted, WaterIntakeAdded, WaterIntakeUndoRequested>;

class WaterBlocPort : public MachinePort<WaterMachineState, WaterEvent> {};

} // namespace vevuvi
