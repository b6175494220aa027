#pragma once

#include "core/errors/failure.h"
#include "features/energy_map/domain/entities/energy_profile.h"
#include "features/energy_map/domain/entities/morning_check_in.h"
#include "features/energy_map/domain/services/energy_calculator.h"
#include "features/energy_map/domain/services/morning_plan_recommender.h"
#include "features/tasks/domain/entities/task.h"

#include <QList>

#include <optional>

namespace vevuvi {

enum class EnergyViewStatus { initial, loading, ready, saving, failure };

// Shared by the energy screens and the dashboard's check-in card. The message stays until the
// next one replaces it. No value equality: every emitted state reaches the listeners.
struct EnergyState {
    EnergyViewStatus status = EnergyViewStatus::initial;
    QString userId;
    std::optional<EnergyProfile> profile;
    std::optional<CurrentEnergyState> current;
    // Today's.
    std::optional<MorningCheckIn> lastCheckIn;
    std::optional<MorningPlanRecommendation> planRecommendation;
    QList<Task> recommendedTasks;
    std::optional<Failure> failure;
    std::optional<QString> message;
    // Grows with each new message or failure text; pages tell each number once.
    quint64 messageNumber = 0;
    QList<std::optional<QString>> oneShotMessages() const
    {
        return {message, failure ? std::optional<QString>(failure->message()) : std::nullopt};
    }
};

} // namespace vevuvi
