#pragma once

#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vevuvi {

class UuidService;

// The done sets of one exercise in one earlier workout, in stored order; never empty.
struct PreviousExercisePerformance {
    QList<WorkoutSet> sets;

    friend bool operator==(const PreviousExercisePerformance &, const PreviousExercisePerformance &) = default;
};

// What was done in each library exercise the last time.
class WorkoutHistoryAnalyzer {
public:
    // By exercise id, in the order found: from the newest completed workout (other than
    // `excludeSessionId`) holding a done set of it, its first entry with done sets.
    std::vector<std::pair<QString, PreviousExercisePerformance>>
    previousByExercise(const QList<WorkoutSession> &sessions,
                       const std::optional<QString> &excludeSessionId = std::nullopt) const;
};

class WorkoutMetricsCalculator {
public:
    // Weight × repetitions over the done sets that carry both, of every type, in kilograms.
    double completedVolumeKg(const WorkoutSession &session) const;
};

// Which unfinished workout to resume, and whether the user must confirm it.
class FitnessWorkoutRecoveryService {
public:
    explicit FitnessWorkoutRecoveryService(Duration inactivityThreshold = std::chrono::hours(6))
        : _inactivityThreshold(inactivityThreshold)
    {
    }

    // The in-progress workout updated last; none when there is none.
    std::optional<WorkoutSession> mostRecentInProgress(const QList<WorkoutSession> &sessions) const;
    // False only for a workout started on `now`'s local date and updated less than the
    // threshold before `now` (or after it).
    bool requiresConfirmation(const WorkoutSession &session, const DateTime &now) const;

private:
    Duration _inactivityThreshold;
};

// A routine made into a fresh in-progress workout (not stored): new ids, exercises in list
// order, superset groups renamed together, sets with their types and no values.
class RoutineWorkoutBuilder {
public:
    WorkoutSession build(const Routine &routine, const DateTime &now, const UuidService &uuids) const;
};

} // namespace vevuvi
