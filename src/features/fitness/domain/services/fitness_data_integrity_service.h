#pragma once

#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <optional>

namespace vevuvi {

// The rules every fitness record passes before it is stored. Each returns the record to store
// or throws ArgumentError (RangeError for step counts) for the first rule that fails; none
// repairs a record. Texts are checked trimmed and stored as given.
class FitnessDataIntegrityService {
public:
    // Checked, exercises and sets renumbered in list order, broken supersets cleared.
    WorkoutSession normalizeWorkout(const WorkoutSession &session) const;
    // The same for a routine, which must hold at least one exercise.
    Routine normalizeRoutine(const Routine &routine) const;
    Exercise validateExercise(const Exercise &exercise) const;
    FitnessActivity validateActivity(const FitnessActivity &activity) const;
    StepDailyRecord validateStepRecord(const StepDailyRecord &record) const;
    // The incoming record unless the stored one of the same user and day is newer.
    StepDailyRecord mergeStepRecord(const std::optional<StepDailyRecord> &stored,
                                    const StepDailyRecord &incoming) const;
};

} // namespace vevuvi
