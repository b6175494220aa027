/*
 * Defines what the screens can ask of the energy bloc, gathered in one variant that the bloc takes
 * apart by type.
 */
#pragma once

#include "features/energy_map/domain/energy_profile_parts.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

namespace vevuvi {

struct EnergyStarted {
    QString userId;
};
struct EnergyRefreshRequested {};
struct EnergyProfileSaveRequested {
    Chronotype chronotype = Chronotype::balanced;
    int baselineEnergy = 6;
    QList<EnergyTimeBlock> timeBlocks;
};
struct MorningCheckInRequested {
    // Both sleep values are set or both are empty; the check-in refuses one without the other.
    std::optional<int> sleepMinutes;
    std::optional<int> sleepQuality;
    int moodScore = 5;
    int energyScore = 5;
    int stressScore = 5;
    int focusScore = 5;
    QString note;
};

using EnergyEvent =
    std::variant<EnergyStarted, EnergyRefreshRequested, EnergyProfileSaveRequested, MorningCheckInRequested>;

} // namespace vevuvi
