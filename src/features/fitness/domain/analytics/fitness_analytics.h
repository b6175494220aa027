#pragma once

#include "core/datetime/date_time.h"
#include "features/fitness/domain/analytics/fitness_time_range.h"
#include "features/fitness/domain/entities/fitness_activity.h"
#include "features/fitness/domain/entities/step_daily_record.h"
#include "features/fitness/domain/entities/workout_session.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vevuvi {

class ClockService;
class FitnessRepository;

// One calendar day of an analytics range.
struct DailyFitnessMetric {
    DateTime date;
    Duration activityDuration{0};
    Duration workoutDuration{0};
    qint64 steps = 0;
    double distanceMeters = 0;
    double volumeKg = 0;
    int activityCount = 0;
    int workoutCount = 0;

    bool isActive() const { return activityCount > 0 || workoutCount > 0 || steps > 0; }
    friend bool operator==(const DailyFitnessMetric &, const DailyFitnessMetric &) = default;
};

// The best values of one exercise in one session; each present only when positive.
struct ExerciseProgressPoint {
    DateTime date;
    std::optional<double> bestWeightKg;
    std::optional<int> maxReps;
    std::optional<double> estimatedOneRepMaxKg;
    std::optional<Duration> longestDuration;
    std::optional<double> longestDistanceMeters;
    friend bool operator==(const ExerciseProgressPoint &, const ExerciseProgressPoint &) = default;
};

// One exercise's points over the range, oldest first.
struct ExerciseProgressSeries {
    QString exerciseId;
    QString exerciseName;
    QList<ExerciseProgressPoint> points;
    friend bool operator==(const ExerciseProgressSeries &, const ExerciseProgressSeries &) = default;
};

// The best values of one exercise over every finished session; a zero stays when it is the only
// value seen.
struct FitnessPersonalRecord {
    QString exerciseName;
    std::optional<double> bestWeightKg;
    std::optional<int> maxReps;
    std::optional<double> estimatedOneRepMaxKg;
    std::optional<Duration> longestDuration;
    std::optional<double> longestDistanceMeters;
    friend bool operator==(const FitnessPersonalRecord &, const FitnessPersonalRecord &) = default;
};

struct FitnessAnalyticsReport {
    DateTime from;
    DateTime toExclusive;
    // One per calendar day from `from` up to `toExclusive`, oldest first.
    QList<DailyFitnessMetric> days;
    int activeDays = 0;
    int activityCount = 0;
    int workoutCount = 0;
    Duration totalDuration{0};
    double totalDistanceMeters = 0;
    qint64 totalSteps = 0;
    // Days with a step record, zero counts included.
    int stepDays = 0;
    double totalVolumeKg = 0;
    // Active days in hundredths of the range's days; not rounded.
    double consistencyPercent = 0;
    // By name.
    QList<FitnessPersonalRecord> personalRecords;
    // The most points first.
    QList<ExerciseProgressSeries> exerciseProgress;
};

// The Epley one-repetition estimate of a set: the weight for one rep, weight × (1 + reps / 30) up
// to 30 reps, none otherwise.
std::optional<double> epleyOneRepMax(std::optional<double> weightKg, std::optional<int> reps);

// Sums, counts and maxima of a user's records over calendar days; filters ranges and statuses
// itself. `workouts` feed the days and the progress, `lifetimeWorkouts` the personal records.
class FitnessAnalyticsCalculator {
public:
    // Throws ArgumentError "toExclusive must be after from." when the days do not follow.
    FitnessAnalyticsReport calculate(const QList<FitnessActivity> &activities, const DateTime &from,
                                     const QList<WorkoutSession> &lifetimeWorkouts,
                                     const QList<StepDailyRecord> &stepRecords, const DateTime &toExclusive,
                                     const QList<WorkoutSession> &workouts) const;
};

// The report of a range ending today. All time starts at the earliest record read (today when
// there is none).
class GetFitnessAnalytics {
public:
    GetFitnessAnalytics(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock);
    QCoro::Task<FitnessAnalyticsReport> operator()(QString userId, FitnessTimeRange range) const;

private:
    std::shared_ptr<FitnessRepository> _repository;
    std::shared_ptr<ClockService> _clock;
    FitnessAnalyticsCalculator _calculator;
};

} // namespace vevuvi
