/*
 * Answers the fitness use cases of the calendar gallery from memory, so its screens can be drawn
 * without a store. The three public lists are filled from outside before the first read, and the
 * list reads hand back copies of them with user, dates and flags left unread. The other reads
 * answer empty. Saves and deletes end at once without touching the lists, so a screen that saves
 * and then reads again sees the same records.
 */
#pragma once

// The fitness records of the gallery: fixed lists read back whatever the range; writes are
// taken and forgotten.

#include "features/fitness/domain/fitness_repository.h"

namespace vevuvi::gallery {

class FitnessRecords final : public FitnessRepository {
public:
    QList<Routine> routines;
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        // The copy is a local, so co_return can move it into the result while the member list
        // stays whole for the next read. Both dates go unread: a caller asking for a single day
        // still gets every activity and has to apply the range itself.
        QList<FitnessActivity> copy = activities;
        co_return copy;
    }
    // Finds nothing even for an id that stands in the list, so a lookup of one record takes the
    // caller's not-found path.
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveActivity(FitnessActivity) override { co_return; }
    QCoro::Task<void> deleteActivity(QString, QString) override { co_return; }

    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override { co_return QList<Exercise>{}; }
    QCoro::Task<void> saveExercise(Exercise) override { co_return; }

    // The user id is not compared, so a routine comes back even to a caller that names another
    // user.
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override
    {
        QList<Routine> copy = routines;
        co_return copy;
    }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }

    // On the same terms as getActivities: a workout on the 14th is returned even when the range
    // begins on the 15th.
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        QList<WorkoutSession> copy = workouts;
        co_return copy;
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }

    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return QList<StepDailyRecord>{};
    }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveStepRecord(StepDailyRecord) override { co_return; }

    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WalkingSession>{};
    }
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWalkingSession(WalkingSession) override { co_return; }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override { co_return; }

    // No settings are ever held, so the caller has to manage without stored ones, even right after
    // saveSettings.
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveSettings(FitnessSettings) override { co_return; }
};

} // namespace vevuvi::gallery
