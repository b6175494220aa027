#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/routine.h"

namespace vevuvi {

// The stored form of a routine with its schedule and planned exercises.
struct RoutineModel {
    Routine entity;

    ValueMap toMap() const;
    // Throws on a key of the wrong kind, a bad timestamp, a schedule without a start or a
    // failed check of any item.
    static RoutineModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
