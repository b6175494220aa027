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

// The weight machine's state. No value equality: every emitted state reaches the listeners.
struct WeightMachineState {
    WeightStatus status = WeightStatus::initial;
    // Reminders run only while the feature is on.
    bool featureEnabled = false;
    // The day asked for by the last load.
    std::optional<DateTime> selectedDate;
    WeightSettings weightSettings;
    // Every entry, oldest first.
    QList<WeightEntry> weightEntries;
    // The Persian outcome of the last action.
    std::optional<QString> message;

    std::optional<WeightEntry> latestWeightEntry() const
    {
        return weightEntries.isEmpty() ? std::nullopt : std::optional(weightEntries.last());
    }
    std::optional<double> currentWeightKg() const
    {
        return weightEntries.isEmpty() ? std::nullopt : std::optional(weightEntries.last().weightKg);
    }
    std::optional<double> startingWeightKg() const
    {
        return weightEntries.isEmpty() ? std::nullopt : std::optional(weightEntries.first().weightKg);
    }
    std::optional<double> lowestWeightKg() const
    {
        std::optional<double> lowest;
        for (const WeightEntry &entry : weightEntries) {
            if (!lowest || entry.weightKg < *lowest)
                lowest = entry.weightKg;
        }
        return lowest;
    }
    // The last weigh-in minus the first; none without entries.
    std::optional<double> changeFromStartKg() const
    {
        if (weightEntries.isEmpty())
            return std::nullopt;
        return weightEntries.last().weightKg - weightEntries.first().weightKg;
    }
    // Kilograms per square metre of the height; none without a weight or a height above zero.
    std::optional<double> bmi() const
    {
        const std::optional<double> kg = currentWeightKg();
        const std::optional<double> cm = weightSettings.heightCm;
        if (!kg || !cm || !(*cm > 0))
            return std::nullopt;
        const double metres = *cm / 100;
        return *kg / (metres * metres);
    }
};

// The "weight" feature was switched on or off in the registry.
struct WeightFeatureAvailabilityChanged {
    bool enabled = true;
};
// Loads the weigh-ins and the settings.
struct WeightStarted {
    std::optional<DateTime> selectedDate;
};
struct WeightEntryAdded {
    double weightKg = 0;
    DateTime recordedAt;
    QString note;
    HealthRecordSource source = HealthRecordSource::manual;
};
// Replaces the entry with the same id.
struct WeightEntryUpdated {
    QString id;
    double weightKg = 0;
    DateTime recordedAt;
    QString note;
    HealthRecordSource source = HealthRecordSource::manual;
};
struct WeightEntryDeleted {
    QString id;
};
struct WeightSettingsChanged {
    WeightSettings settings;
};
using WeightEvent = std::variant<WeightFeatureAvailabilityChanged, WeightStarted, WeightEntryAdded, WeightEntryUpdated,
                                 WeightEntryDeleted, WeightSettingsChanged>;

class WeightBlocPort : public MachinePort<WeightMachineState, WeightEvent> {};

} // namespace vevuvi
