#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/fitness_calendar_records.h"

#include <QList>

namespace vevuvi {

// The dated occurrences of scheduled routines. This form knows no schedules: none.
class RoutineScheduleResolver {
public:
    virtual ~RoutineScheduleResolver() = default;
    // Sorted by start.
    virtual QList<RoutineOccurrence> occurrences(const DateTime &from, const QList<Routine> &routines,
                                                 const DateTime &to) const;
};

} // namespace vevuvi
