#pragma once

#include "core/shared/shared_future.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/services/fitness_data_integrity_service.h"

#include <memory>

namespace vevuvi {

class EventDispatcher;
class FitnessLocalDataSource;

// The fitness records of the local store. Writes pass the integrity rules first, are flushed,
// and then announce a wellness change of kind fitness (activities, workouts, walks, steps);
// nothing is announced for a write that fails. Store calls run whole inside their task, so a
// close or a switch never cuts one in half; step writes, which read before they write, wait
// in one lane and run one at a time in call order, a failed one never holding up the next.
class FitnessRepositoryImpl final : public FitnessRepository {
public:
    FitnessRepositoryImpl(std::shared_ptr<FitnessLocalDataSource> local,
                          std::shared_ptr<const FitnessDataIntegrityService> rules,
                          std::shared_ptr<EventDispatcher> dispatcher);

    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override;
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString userId, QString id) override;
    QCoro::Task<void> saveActivity(FitnessActivity activity) override;
    QCoro::Task<void> deleteActivity(QString userId, QString id) override;

    QCoro::Task<QList<Exercise>> getExercises(QString userId, bool includeArchived = false) override;
    QCoro::Task<void> saveExercise(Exercise exercise) override;

    QCoro::Task<QList<Routine>> getRoutines(QString userId, bool includeArchived = false) override;
    QCoro::Task<std::optional<Routine>> getRoutineById(QString userId, QString id) override;
    QCoro::Task<void> saveRoutine(Routine routine) override;
    QCoro::Task<void> deleteRoutine(QString userId, QString id) override;

    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override;
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString userId, QString id) override;
    QCoro::Task<void> saveWorkoutSession(WorkoutSession session) override;
    QCoro::Task<void> deleteWorkoutSession(QString userId, QString id) override;

    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString userId, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override;
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString userId, DateTime day) override;
    QCoro::Task<void> saveStepRecord(StepDailyRecord record) override;

    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString userId, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override;
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString userId, QString id) override;
    QCoro::Task<void> saveWalkingSession(WalkingSession session) override;
    QCoro::Task<void> deleteWalkingSession(QString userId, QString id) override;

    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId) override;
    QCoro::Task<void> saveSettings(FitnessSettings settings) override;

    WatchHandle watchCalendarChanges(std::function<void()> onChange) override;

    // The entity id of a day's step change: "<userId>::<local midnight, ISO, no zone>".
    static QString stepEntityId(const QString &userId, const DateTime &day);

private:
    QCoro::Task<void> publish(QString changeType, DateTime effectiveAt, QString entityId) const;
    QCoro::Task<void> storeExercise(Exercise exercise);
    QCoro::Task<void> storeRoutine(Routine routine);
    QCoro::Task<void> writeSteps(StepDailyRecord record);

    std::shared_ptr<FitnessLocalDataSource> _local;
    std::shared_ptr<const FitnessDataIntegrityService> _rules;
    std::shared_ptr<EventDispatcher> _dispatcher;
    // Ends when the last step write queued has ended; never fails.
    SharedFuture<void> _stepLane;
};

} // namespace vevuvi
