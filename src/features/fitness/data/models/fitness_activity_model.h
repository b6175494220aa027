#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/fitness_activity.h"

namespace vevuvi {

// The stored form of an activity.
struct FitnessActivityModel {
    FitnessActivity entity;

    ValueMap toMap() const;
    // Throws on a key of the wrong kind, a bad timestamp or a failed check.
    static FitnessActivityModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
