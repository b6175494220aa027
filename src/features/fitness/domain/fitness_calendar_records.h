#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QString>

namespace vevuvi {

// One dated occurrence of a routine.
struct RoutineOccurrence {
    QString routineId;
    QString title;
    DateTime startsAt;
    // The start plus the planned duration.
    DateTime endsAt;

    friend bool operator==(const RoutineOccurrence &, const RoutineOccurrence &) = default;
};

} // namespace vevuvi
