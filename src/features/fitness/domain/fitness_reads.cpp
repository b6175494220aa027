#include "features/fitness/domain/fitness_calendar_records.h"
#include "features/fitness/domain/fitness_routine.h"
#include "features/fitness/domain/step_counter_port.h"

namespace vevuvi {

QList<RoutineOccurrence> RoutineScheduleResolver::occurrences(const DateTime &, const QList<Routine> &,
                                                              const DateTime &) const
{
    return {};
}

QCoro::Task<StepCounterAvailability> UnsupportedStepCounter::availability()
{
    co_return StepCounterAvailability::unsupportedPlatform;
}

} // namespace vevuvi
