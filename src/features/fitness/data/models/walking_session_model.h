#pragma once

#include "core/shared/value.h"
#include "features/fitness/domain/entities/walking_session.h"

namespace vevuvi {

// The stored form of a walk with its route.
struct WalkingSessionModel {
    WalkingSession entity;

    ValueMap toMap() const;
    // Points with bad coordinates are left out; a kept point without a good time, a bad field
    // or a failed check fails the walk.
    static WalkingSessionModel fromMap(const ValueMap &map);
};

} // namespace vevuvi
