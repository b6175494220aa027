#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/fitness_routine.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class FitnessRepository;
class StepCounterPort;
struct WorkoutSession;

// The active time a workout adds to its day: none unless it is completed, from its start to
// its end (its last update without one), zero when that runs backwards.
std::optional<Duration> fitnessCompletedWorkoutTime(const WorkoutSession &workout);

// What Today's activity card shows, worked out from the fitness reads.
struct TodayFitnessSnapshot {
    Duration activeDuration{0};
    std::optional<qint64> steps;
    std::optional<Routine> routine;
};
// The day of `now`: its activities and finished workouts, its step count where the platform
// counts steps, and the first routine planned that day. Failures pass on.
QCoro::Task<TodayFitnessSnapshot> loadTodayFitness(std::shared_ptr<FitnessRepository> repository,
                                                   std::shared_ptr<StepCounterPort> stepCounter,
                                                   std::shared_ptr<RoutineScheduleResolver> schedule, QString userId,
                                                   DateTime now);
// "۴۵ دقیقه", "۱ ساعت", "۱ ساعت و ۳۵ دقیقه".
QString fitnessDurationText(Duration duration);
QString fitnessRoutineLabel(const QString &title);
struct FitnessCardTexts {
    QString headline;
    QString detail;
};
// None for a load that failed.
FitnessCardTexts fitnessCardTexts(const std::optional<TodayFitnessSnapshot> &snapshot);

} // namespace vevuvi
