#pragma once

#include "core/datetime/date_time.h"
#include "core/shared/machine_port.h"
#include "features/water/domain/health_record_source.h"

#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class WaterStatus { initial, loading, ready, failure };

// What the shell reads of the water machine.
struct WaterMachineState {
    bool featureEnabled = true;
    WaterStatus status = WaterStatus::initial;
    // The intake the last add created, while it can still be undone.
    std::optional<QString> undoableWaterEntryId;
    // The one-shot message of the last change ("آب ثبت شد." after an add).
    std::optional<QString> message;

    friend bool operator==(const WaterMachineState &, const WaterMachineState &) = default;
};

// The "water" feature was switched on or off in the registry.
struct WaterFeatureAvailabilityChanged {
    bool enabled = true;
};
// Adds an intake; without a time the machine stamps the current one.
struct WaterIntakeAdded {
    double amountMl = 0;
    std::optional<DateTime> consumedAt;
    HealthRecordSource source = HealthRecordSource::manual;
};
// Deletes the intake named by the state's undoableWaterEntryId (nothing without one).
struct WaterIntakeUndoRequested {};
using WaterEvent = std::variant<WaterFeatureAvailabilityChanged, WaterIntakeAdded, WaterIntakeUndoRequested>;

class WaterBlocPort : public MachinePort<WaterMachineState, WaterEvent> {};

} // namespace vevuvi
