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
using WaterEntry = WaterIntake;

// The water machine's state. No value equality: every emitted state reaches the listeners.
struct WaterMachineState {
    WaterStatus status = WaterStatus::initial;
    // Reminders and the day timer run only while the feature is on.
    bool featureEnabled = false;
    // The day shown, with the time it was set with.
    std::optional<DateTime> selectedDate;
    HydrationSettings hydrationSettings;
    // The selected day's intakes, oldest first.
    QList<WaterIntake> waterEntries;
    // Every intake, oldest first.
    QList<WaterIntake> waterHistoryEntries;
    // The intake the last add created, while it can still be undone.
    std::optional<QString> undoableWaterEntryId;
    std::optional<double> undoableWaterAmountMl;
    // The intake the last delete removed, while it can still be put back.
    std::optional<WaterIntake> undoableDeletedWaterEntry;
    // The Persian message of the last step ("آب ثبت شد." after an add).
    std::optional<QString> message;

    // The sum of the day's amounts.
    double waterConsumedMl() const
    {
        double sum = 0;
        for (const WaterIntake &entry : waterEntries)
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
// Loads a day (today without a date).
struct WaterStarted {
    std::optional<DateTime> selectedDate;
};
// The machine's own timer: a new calendar day began.
struct WaterDayBoundaryReached {};
// Adds an intake drunk now.
struct WaterIntakeAdded {
    double amountMl = 0;
    std::optional<DateTime> consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;
};
// Replaces the intake with the same id.
struct WaterIntakeUpdated {
    QString id;
    double amountMl = 0;
    DateTime consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;
};
struct WaterIntakeDeleted {
    WaterIntake intake;
};
// Deletes the intake named by the state's undoableWaterEntryId (nothing without one).
struct WaterIntakeUndoRequested {};
// Puts back the state's undoableDeletedWaterEntry (nothing without one).
struct WaterIntakeDeleteUndoRequested {};
struct HydrationSettingsChanged {
    HydrationSettings settings;
};
using WaterEvent = std::variant<WaterFeatureAvailabilityChanged, WaterStarted, WaterDayBoundaryReached,
                                WaterIntakeAdded, WaterIntakeUpdated, WaterIntakeDeleted, WaterIntakeUndoRequested,
                                WaterIntakeDeleteUndoRequested, HydrationSettingsChanged>;

class WaterBlocPort : public MachinePort<WaterMachineState, WaterEvent> {};

} // namespace vevuvi
