#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/fitness_settings.h"

namespace vevuvi {

// The stored form of a user's fitness settings.
struct FitnessSettingsModel {
    FitnessSettings entity;

    ValueMap toMap() const;
    // Throws on a flag that is not a boolean, a user id that is not a text, a bad timestamp or
    // a failed check.
    static FitnessSettingsModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
