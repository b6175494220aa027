#pragma once

#include "features/fitness/data/models/exercise_model.h"
#include "features/fitness/data/models/fitness_activity_model.h"
#include "features/fitness/data/models/fitness_settings_model.h"
#include "features/fitness/data/models/routine_model.h"
#include "features/fitness/data/models/step_daily_record_model.h"
#include "features/fitness/data/models/walking_session_model.h"
#include "features/fitness/data/models/workout_session_model.h"

#include "core/shared/watch_handle.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// Bounds of a ranged read, both included; a missing one leaves that side open.
struct FitnessRange {
    std::optional<DateTime> from;
    std::optional<DateTime> to;
};

// The eight fitness boxes of the active data scope. Reads return the decodable records of one
// user (a record that fails to decode is left out); every write and delete is flushed before
// it returns. Store failures reach the caller.
class FitnessLocalDataSource {
public:
    virtual ~FitnessLocalDataSource() = default;

    // Started within the range.
    virtual QList<FitnessActivityModel> getActivities(const QString &userId, const FitnessRange &range) const = 0;
    virtual std::optional<FitnessActivityModel> getActivity(const QString &id) const = 0;
    virtual void saveActivity(const FitnessActivityModel &model) = 0;
    virtual void deleteActivity(const QString &id) = 0;

    virtual QList<ExerciseModel> getExercises(const QString &userId) const = 0;
    virtual void saveExercise(const ExerciseModel &model) = 0;

    virtual QList<RoutineModel> getRoutines(const QString &userId) const = 0;
    virtual std::optional<RoutineModel> getRoutine(const QString &id) const = 0;
    virtual void saveRoutine(const RoutineModel &model) = 0;
    virtual void deleteRoutine(const QString &id) = 0;

    virtual QList<WorkoutSessionModel> getWorkoutSessions(const QString &userId, const FitnessRange &range) const = 0;
    virtual std::optional<WorkoutSessionModel> getWorkoutSession(const QString &id) const = 0;
    virtual void saveWorkoutSession(const WorkoutSessionModel &model) = 0;
    virtual void deleteWorkoutSession(const QString &id) = 0;

    // One record per day whose local midnight lies in the range, the day's summary standing in
    // where it is newer or the only one; duplicate summaries of those days are removed.
    virtual QList<StepDailyRecordModel> getStepRecords(const QString &userId, const FitnessRange &range) = 0;
    virtual std::optional<StepDailyRecordModel> getStepRecordForDay(const QString &userId, const DateTime &day) = 0;
    // Writes the record and brings its day's one summary up to date.
    virtual void saveStepRecord(const StepDailyRecordModel &model) = 0;

    virtual QList<WalkingSessionModel> getWalkingSessions(const QString &userId, const FitnessRange &range) const = 0;
    virtual std::optional<WalkingSessionModel> getWalkingSession(const QString &id) const = 0;
    virtual void saveWalkingSession(const WalkingSessionModel &model) = 0;
    virtual void deleteWalkingSession(const QString &id) = 0;

    // The scope's settings, as the asking user's.
    virtual std::optional<FitnessSettingsModel> getSettings(const QString &userId) = 0;
    virtual void saveSettings(const FitnessSettingsModel &model) = 0;

    // Told after each stored change of the routines, activities or workouts.
    virtual WatchHandle watchCalendarChanges(std::function<void()> onChange)
    {
        Q_UNUSED(onChange);
        return {};
    }
};

} // namespace vevuvi
