#pragma once

#include "features/fitness/domain/fitness_calendar_records.h"
#include "features/fitness/domain/fitness_routine.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

namespace vevuvi {

// The account's workouts, routines, activity records, step records and settings. Every read
// rejects a blank user id (ArgumentError naming "userId"); a ranged read rejects `to` before
// `from` ("to cannot be before from.").
class FitnessRepository {
public:
    virtual ~FitnessRepository() = default;

    // The manual activities started within from..to (both included), newest first.
    virtual QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, DateTime from, DateTime to) = 0;
    // The workouts started within from..to (both included), newest first.
    virtual QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, DateTime from, DateTime to) = 0;
    // The routines not archived, most recently updated first.
    virtual QCoro::Task<QList<Routine>> getRoutines(QString userId) = 0;
    virtual QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString userId, DateTime day) = 0;
    // The step records whose day lies within from..to (both included), newest day first. This
    // form has none.
    virtual QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString userId, DateTime from, DateTime to);
    // The user's settings; none when none are stored. This form has none.
    virtual QCoro::Task<std::optional<FitnessSettings>> getSettings(QString userId);
};

// Nothing recorded: every read lists nothing.
class EmptyFitnessRepository final : public FitnessRepository {
public:
    QCoro::Task<QList<FitnessActivity>> getActivities(QString userId, DateTime from, DateTime to) override;
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString userId, DateTime from, DateTime to) override;
    QCoro::Task<QList<Routine>> getRoutines(QString userId) override;
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString userId, DateTime day) override;
};

} // namespace vevuvi
