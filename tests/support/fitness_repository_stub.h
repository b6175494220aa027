/*
 * Answers the fitness repository interface with fixed empty results, so a test can run code that
 * needs a repository without storing anything. Calls share no state: a save leaves no trace in a
 * later read. Reads that name their userId parameter pass it through requireUser before answering;
 * those that leave the id unnamed give the empty answer for any id. The methods are virtual
 * overrides in a class that is not final, so a fake derives from it and replaces just the reads
 * its test depends on.
 */
#pragma once

#include "core/errors/core_error.h"
#include "features/fitness/domain/fitness_repository.h"

namespace vevuvi::testing {

// A fitness repository that holds nothing and keeps nothing: every list is empty, every
// lookup finds nothing, every write is dropped; like the store's, a read refuses a blank user
// id (ArgumentError naming "userId"). Fakes override what their test reads.
class FitnessRepositoryStub : public FitnessRepository {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        // The check runs inside the coroutine, so a blank id does not throw at the call itself:
        // QCoro stores the exception in the task and rethrows it when the task is awaited.
        requireUser(userId);
        co_return QList<FitnessActivity>{};
    }
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveActivity(FitnessActivity) override { co_return; }
    QCoro::Task<void> deleteActivity(QString, QString) override { co_return; }

    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override { co_return QList<Exercise>{}; }
    QCoro::Task<void> saveExercise(Exercise) override { co_return; }

    QCoro::Task<QList<Routine>> getRoutines(QString userId, bool) override
    {
        requireUser(userId);
        co_return QList<Routine>{};
    }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }

    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        requireUser(userId);
        co_return QList<WorkoutSession>{};
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }

    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString userId, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        requireUser(userId);
        co_return QList<StepDailyRecord>{};
    }
    // A valid user gets nullopt, meaning no record for that day, while a blank user id is an
    // error; a caller can tell the two apart.
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString userId, DateTime) override
    {
        requireUser(userId);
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

    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override
    {
        requireUser(userId);
        co_return std::nullopt;
    }
    QCoro::Task<void> saveSettings(FitnessSettings) override { co_return; }

protected:
    // Protected and static so that a derived fake that overrides a read can call it first and keep
    // the same refusal.
    static void requireUser(const QString &userId)
    {
        // Trimming first makes an id of spaces count as blank: both "" and "   " are refused,
        // while " u1 " passes and is not altered, because the trimmed copy serves the test alone.
        if (userId.trimmed().isEmpty())
            throw ArgumentError(QStringLiteral("The user id must not be blank."), QStringLiteral("userId"));
    }
};

} // namespace vevuvi::testing
