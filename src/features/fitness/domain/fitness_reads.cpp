#include "core/errors/core_error.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/step_counter_port.h"

namespace vevuvi {

namespace {
void requireUser(const QString &userId)
{
    if (userId.trimmed().isEmpty())
        throw ArgumentError(QStringLiteral("The user id must not be blank."), QStringLiteral("userId"));
}

void requireRange(const QString &userId, const DateTime &from, const DateTime &to)
{
    requireUser(userId);
    if (to.isBefore(from))
        throw ArgumentError(QStringLiteral("to cannot be before from."), QStringLiteral("to"));
}
} // namespace

QList<RoutineOccurrence> RoutineScheduleResolver::occurrences(const DateTime &, const QList<Routine> &,
                                                              const DateTime &) const
{
    return {};
}

QCoro::Task<QList<StepDailyRecord>> FitnessRepository::getStepRecords(QString userId, DateTime from, DateTime to)
{
    requireRange(userId, from, to);
    co_return QList<StepDailyRecord>{};
}

QCoro::Task<std::optional<FitnessSettings>> FitnessRepository::getSettings(QString userId)
{
    requireUser(userId);
    co_return std::nullopt;
}

QCoro::Task<QList<FitnessActivity>> EmptyFitnessRepository::getActivities(QString userId, DateTime from, DateTime to)
{
    requireRange(userId, from, to);
    co_return QList<FitnessActivity>{};
}

QCoro::Task<QList<WorkoutSession>> EmptyFitnessRepository::getWorkoutSessions(QString userId, DateTime from,
                                                                              DateTime to)
{
    requireRange(userId, from, to);
    co_return QList<WorkoutSession>{};
}

QCoro::Task<QList<Routine>> EmptyFitnessRepository::getRoutines(QString userId)
{
    requireUser(userId);
    co_return QList<Routine>{};
}

QCoro::Task<std::optional<StepDailyRecord>> EmptyFitnessRepository::getStepRecordForDay(QString userId, DateTime)
{
    requireUser(userId);
    co_return std::nullopt;
}

QCoro::Task<StepCounterAvailability> UnsupportedStepCounter::availability()
{
    co_return StepCounterAvailability::unsupportedPlatform;
}

} // namespace vevuvi
