#pragma once

#include "features/fitness/domain/entities/exercise.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/fitness_settings.h"
#include "features/fitness/domain/entities/routine.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/walking_session.h"
#include "features/fitness/domain/entities/workout_session.h"

#include "core/shared/watch_handle.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace vevuvi {

// The account's fitness records. Every call rejects a blank user id (ArgumentError naming
// "userId"); a ranged read rejects `to` before `from` ("to cannot be before from."); a missing
// bound leaves that side open, a record exactly at a bound is in. By-id reads and deletes
// reject a blank id (naming "id").
class FitnessRepository {
public:
    virtual ~FitnessRepository() = default;

    // Newest start first.
    virtual QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime> from,
                                                              std::optional<DateTime> to) = 0;
    virtual QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString userId, QString id) = 0;
    virtual QCoro::Task<void> saveActivity(FitnessActivity activity) = 0;
    virtual QCoro::Task<void> deleteActivity(QString userId, QString id) = 0;

    // By lower-cased name.
    virtual QCoro::Task<QList<Exercise>> getExercises(QString userId, bool includeArchived = false) = 0;
    virtual QCoro::Task<void> saveExercise(Exercise exercise) = 0;

    // Most recently updated first.
    virtual QCoro::Task<QList<Routine>> getRoutines(QString userId, bool includeArchived = false) = 0;
    virtual QCoro::Task<std::optional<Routine>> getRoutineById(QString userId, QString id) = 0;
    virtual QCoro::Task<void> saveRoutine(Routine routine) = 0;
    virtual QCoro::Task<void> deleteRoutine(QString userId, QString id) = 0;

    // Newest start first.
    virtual QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime> from,
                                                                  std::optional<DateTime> to) = 0;
    virtual QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString userId, QString id) = 0;
    virtual QCoro::Task<void> saveWorkoutSession(WorkoutSession session) = 0;
    virtual QCoro::Task<void> deleteWorkoutSession(QString userId, QString id) = 0;

    // The records whose day (local midnight) lies in the range, newest day first.
    virtual QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString userId, std::optional<DateTime> from,
                                                               std::optional<DateTime> to) = 0;
    virtual QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString userId, DateTime day) = 0;
    // Merged with the day's stored record; step writes run one at a time.
    virtual QCoro::Task<void> saveStepRecord(StepDailyRecord record) = 0;

    // Newest start first.
    virtual QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString userId, std::optional<DateTime> from,
                                                                  std::optional<DateTime> to) = 0;
    virtual QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString userId, QString id) = 0;
    virtual QCoro::Task<void> saveWalkingSession(WalkingSession session) = 0;
    virtual QCoro::Task<void> deleteWalkingSession(QString userId, QString id) = 0;

    // None when none are stored or they cannot be read.
    virtual QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) = 0;
    virtual QCoro::Task<void> saveSettings(FitnessSettings settings) = 0;

    // Told after each stored change of a routine, an activity or a workout (a sync pull's too),
    // until the handle goes. A repository that cannot tell returns an empty handle.
    virtual WatchHandle watchCalendarChanges(std::function<void()> onChange)
    {
        Q_UNUSED(onChange);
        return {};
    }
};

} // namespace vevuvi
