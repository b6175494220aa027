#pragma once

#include "core/shared/machine_port.h"
#include "features/water_weight/domain/entities/weight_entry.h"
#include "features/weight/domain/weight_entry_draft.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

enum class WeightStatus { initial, loading, ready, saving, failure };

// What the shell reads of the weight machine.
struct WeightMachineState {
    bool featureEnabled = true;
    WeightSettings weightSettings;
    WeightStatus status = WeightStatus::initial;
    // Oldest first.
    QList<WeightEntry> weightEntries;

    // The last weigh-in minus the first; none without entries.
    std::optional<double> changeFromStartKg() const
    {
        if (weightEntries.isEmpty())
            return std::nullopt;
        return weightEntries.last().weightKg - weightEntries.first().weightKg;
    }
};

// The "weight" feature was switched on or off in the registry.
struct WeightFeatureAvailabilityChanged {
    bool enabled = true;
};
// Loads the weigh-ins.
struct WeightStarted {};
struct WeightEntryAdded {
    double weightKg = 0;
    DateTime recordedAt;
    QString note;
    HealthRecordSource source = HealthRecordSource::manual;
};
using WeightEvent = std::variant<WeightFeatureAvailabilityChanged, WeightStarted, WeightEntryAdded>;

class WeightBlocPort : public MachinePort<WeightMachineState, WeightEvent> {};

} // namespace vevuvi
