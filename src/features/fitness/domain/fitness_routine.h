#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/fitness_calendar_records.h"

#include <QList>

#include <optional>

namespace vevuvi {

// The dated occurrences of scheduled routines. Days are calendar days: a clock change never
// loses or repeats one.
class RoutineScheduleResolver {
public:
    virtual ~RoutineScheduleResolver() = default;
    // The occurrences of the routines not archived and scheduled that overlap from..to (one
    // that only touches a bound at one instant is out), sorted by start; none when `to` is not
    // after `from`. An occurrence starting on the day before `from`'s is never listed.
    virtual QList<RoutineOccurrence> occurrences(const DateTime &from, const QList<Routine> &routines,
                                                 const DateTime &to) const;
    // The routine's first occurrence not ended at `now`, within 370 days; none for a routine
    // archived or not scheduled.
    std::optional<RoutineOccurrence> nextOccurrence(const DateTime &now, const Routine &routine) const;
};

} // namespace vevuvi
