#pragma once

// Small readings of the cycle state the tracking machine's handlers share.
#include "features/cycle_tracker/domain/cycle_models.h"
#include "features/cycle_tracker/domain/cycle_pill_plan.h"

#include <QString>

#include <optional>

namespace vevuvi::cycle_tracking_helpers {
inline QString medicationIdOf(const std::optional<CycleContraceptivePillPlan> &plan)
{
    return plan ? plan->medicationId().value_or(QString()).trimmed() : QString();
}

inline bool inPregnancy(const std::optional<CycleProfile> &profile)
{
    return profile && profile->mode() == CycleTrackingMode::pregnancy;
}

} // namespace vevuvi::cycle_tracking_helpers
