#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/workout_session.h"

namespace vevuvi {

// The stored form of a workout with its exercises and sets.
struct WorkoutSessionModel {
    WorkoutSession entity;

    ValueMap toMap() const;
    // Throws on a key of the wrong kind, a bad timestamp or a failed check of any item: one bad
    // set fails the whole session.
    static WorkoutSessionModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
