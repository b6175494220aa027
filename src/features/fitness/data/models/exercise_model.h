#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/exercise.h"

namespace vevuvi {

// The stored form of a library exercise.
struct ExerciseModel {
    Exercise entity;

    ValueMap toMap() const;
    // Throws on a key of the wrong kind, a bad timestamp or a failed check.
    static ExerciseModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
