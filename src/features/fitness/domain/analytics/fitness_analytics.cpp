/*
 * Builds the fitness report: one metric per calendar day, totals, personal records and progress
 * per exercise. GetFitnessAnalytics loads the data and settles the first day; the calculator then
 * works on those lists alone, sorting them into days and walking the days in order. Daily figures
 * and progress come from the chosen range, personal records from the lifetime list. Workouts count
 * only when completed, and within them only sets that have a completion time.
 */
#include "features/fitness/domain/analytics/fitness_analytics.h"

#include "core/errors/core_error.h"
#include "core/shared/clock_service.h"
#include "features/fitness/domain/fitness_repository.h"

#include <QHash>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

bool isDone(const WorkoutSet &set)
{
    return set.completedAt.has_value();
}

// Each best is kept on its own, so they can come from different sets. From 100 kg x 3 and 60 kg x
// 15 it holds 100 kg, 15 reps and an estimate of 110 kg, since the second set gives only 90.
struct RecordAccumulator {
    QString exerciseName;
    std::optional<double> bestWeightKg;
    std::optional<int> maxReps;
    std::optional<double> estimatedOneRepMaxKg;
    std::optional<Duration> longestDuration;
    std::optional<double> longestDistanceMeters;

    // A missing value never replaces a held one, and the first value present is taken even if it
    // is 0.
    template <typename T>
    static void keepMax(std::optional<T> &held, const std::optional<T> &value)
    {
        if (value && (!held || *value > *held))
            held = value;
    }

    void add(const WorkoutSet &set)
    {
        keepMax(bestWeightKg, set.weightKg);
        keepMax(maxReps, set.reps);
        keepMax(longestDuration, set.duration);
        keepMax(longestDistanceMeters, set.distanceMeters);
        keepMax(estimatedOneRepMaxKg, epleyOneRepMax(set.weightKg, set.reps));
    }

    // True for an exercise with no finished set, or whose finished sets carry no measure; such an
    // exercise gets no record.
    bool empty() const
    {
        return !bestWeightKg && !maxReps && !estimatedOneRepMaxKg && !longestDuration && !longestDistanceMeters;
    }
};

QList<FitnessPersonalRecord> buildPersonalRecords(const QList<WorkoutSession> &lifetime)
{
    // The hash gives a position in the list. The list keeps the order of first appearance, which a
    // QHash does not, and a position stays valid when the list grows.
    QHash<QString, int> indexById;
    QList<RecordAccumulator> accumulators;
    for (const WorkoutSession &session : lifetime) {
        if (session.status != WorkoutSessionStatus::completed)
            continue;
        for (const WorkoutExercise &exercise : session.exercises) {
            auto it = indexById.find(exercise.exerciseId);
            if (it == indexById.end()) {
                it = indexById.insert(exercise.exerciseId, int(accumulators.size()));
                // The name comes from the first completed session that has the exercise. With the
                // repository's newest-first lists that is the latest name.
                accumulators.append(RecordAccumulator{exercise.exerciseNameSnapshot, {}, {}, {}, {}, {}});
            }
            // Taken after the append, which may move the elements and leave an earlier reference
            // dangling.
            RecordAccumulator &accumulator = accumulators[*it];
            for (const WorkoutSet &set : exercise.sets) {
                if (isDone(set))
                    accumulator.add(set);
            }
        }
    }
    QList<FitnessPersonalRecord> records;
    for (const RecordAccumulator &a : accumulators) {
        if (a.empty())
            continue;
        records.append({a.exerciseName, a.bestWeightKg, a.maxReps, a.estimatedOneRepMaxKg, a.longestDuration,
                        a.longestDistanceMeters});
    }
    // This comparison is case-sensitive, so "Zercher" comes before "bench". Equal names keep their
    // order of first appearance.
    std::stable_sort(
        records.begin(), records.end(),
        [](const FitnessPersonalRecord &a, const FitnessPersonalRecord &b) { return a.exerciseName < b.exerciseName; });
    return records;
}

// Takes its own copy because it sorts it, oldest first, so that the points of a series run forward
// in time.
QList<ExerciseProgressSeries> buildProgress(QList<WorkoutSession> sessions)
{
    std::stable_sort(sessions.begin(), sessions.end(), [](const WorkoutSession &a, const WorkoutSession &b) {
        return a.startedAt.isBefore(b.startedAt);
    });
    QHash<QString, int> indexById;
    QList<ExerciseProgressSeries> series;
    for (const WorkoutSession &session : sessions) {
        for (const WorkoutExercise &exercise : session.exercises) {
            // Zero stands for "nothing seen" while the sets are compared and is turned back into
            // an empty field below.
            double bestWeight = 0;
            int mostReps = 0;
            double bestEstimate = 0;
            Duration longest{0};
            double longestDistance = 0;
            bool hasData = false;
            for (const WorkoutSet &set : exercise.sets) {
                if (!isDone(set))
                    continue;
                // Asks whether a measure is present, not whether it is above zero: a finished set
                // with 0 kg still gives a point, with its weight left empty.
                hasData = hasData || set.weightKg || set.reps || set.duration || set.distanceMeters;
                bestWeight = std::max(bestWeight, set.weightKg.value_or(0));
                mostReps = std::max(mostReps, set.reps.value_or(0));
                longest = std::max(longest, set.duration.value_or(Duration{0}));
                longestDistance = std::max(longestDistance, set.distanceMeters.value_or(0));
                bestEstimate = std::max(bestEstimate, epleyOneRepMax(set.weightKg, set.reps).value_or(0));
            }
            if (!hasData)
                continue;
            ExerciseProgressPoint point{session.startedAt, {}, {}, {}, {}, {}};
            if (bestWeight > 0)
                point.bestWeightKg = bestWeight;
            if (mostReps >= 1)
                point.maxReps = mostReps;
            if (bestEstimate > 0)
                point.estimatedOneRepMaxKg = bestEstimate;
            if (longest > Duration{0})
                point.longestDuration = longest;
            if (longestDistance > 0)
                point.longestDistanceMeters = longestDistance;
            // Reached only with data in hand, so a series has at least one point. An exercise
            // listed twice in one session adds two points.
            auto it = indexById.find(exercise.exerciseId);
            if (it == indexById.end()) {
                it = indexById.insert(exercise.exerciseId, int(series.size()));
                series.append({exercise.exerciseId, exercise.exerciseNameSnapshot, {}});
            }
            series[*it].points.append(point);
        }
    }
    // The exercises with the most points come first; ties keep their order of first appearance.
    std::stable_sort(series.begin(), series.end(),
                     [](const ExerciseProgressSeries &a, const ExerciseProgressSeries &b) {
                         return a.points.size() > b.points.size();
                     });
    return series;
}

} // namespace

// Epley's estimate, weight x (1 + reps / 30): 100 kg x 5 gives about 116.7 kg. Outside 1 to 30
// reps, or without a weight above zero, there is no estimate. The test is written as !(weight > 0)
// so that NaN is refused too.
std::optional<double> epleyOneRepMax(std::optional<double> weightKg, std::optional<int> reps)
{
    if (!weightKg || !reps || !(*weightKg > 0) || *reps < 1 || *reps > 30)
        return std::nullopt;
    // A single rep is itself the maximum; the formula would turn 100 kg into 103.3.
    if (*reps == 1)
        return *weightKg;
    return *weightKg * (1.0 + double(*reps) / 30.0);
}

FitnessAnalyticsReport FitnessAnalyticsCalculator::calculate(
    const QList<FitnessActivity> &activities, const DateTime &fromTime, const QList<WorkoutSession> &lifetimeWorkouts,
    const QList<StepDailyRecord> &stepRecords, const DateTime &toTime, const QList<WorkoutSession> &workouts) const
{
    // Both ends are cut to their day and the last day is left out: the 1st at 15:00 to the 4th at
    // 09:00 covers the 1st, 2nd and 3rd. Two times on one day leave no day and throw.
    const DateTime from = fitnessCalendarDay(fromTime);
    const DateTime toExclusive = fitnessCalendarDay(toTime);
    if (!toExclusive.isAfter(from))
        throw ArgumentError(u"toExclusive must be after from."_s);
    auto inRange = [&](const DateTime &t) { return !t.isBefore(from) && t.isBefore(toExclusive); };

    // The buckets hold pointers into the caller's lists, which stay unchanged during this call.
    QHash<DateTime, QList<const FitnessActivity *>> activitiesByDay;
    for (const FitnessActivity &a : activities) {
        if (inRange(a.startedAt))
            activitiesByDay[fitnessCalendarDay(a.startedAt)].append(&a);
    }
    QHash<DateTime, QList<const WorkoutSession *>> workoutsByDay;
    QList<WorkoutSession> rangeWorkouts;
    for (const WorkoutSession &w : workouts) {
        if (w.status == WorkoutSessionStatus::completed && inRange(w.startedAt)) {
            // Points at the caller's session and not at the copy in rangeWorkouts, which may move
            // as that list grows.
            workoutsByDay[fitnessCalendarDay(w.startedAt)].append(&w);
            rangeWorkouts.append(w);
        }
    }
    QHash<DateTime, qint64> stepsByDay;
    for (const StepDailyRecord &r : stepRecords) {
        if (inRange(r.date))
            stepsByDay.insert(fitnessCalendarDay(r.date), r.steps);
    }

    FitnessAnalyticsReport report;
    report.from = from;
    report.toExclusive = toExclusive;
    int dayCount = 0;
    // Days without data get a metric too. The day must equal the hash keys exactly, so both have
    // to come from the same calendar-day functions.
    for (DateTime day = from; day.isBefore(toExclusive); day = fitnessAddCalendarDays(day, 1)) {
        ++dayCount;
        DailyFitnessMetric metric;
        metric.date = day;
        // value() gives an empty list for a day without entries and, unlike operator[], adds
        // nothing to the hash.
        for (const FitnessActivity *a : activitiesByDay.value(day)) {
            metric.activityDuration += a->duration;
            metric.distanceMeters += a->distanceMeters.value_or(0);
            ++metric.activityCount;
        }
        for (const WorkoutSession *w : workoutsByDay.value(day)) {
            metric.workoutDuration += w->elapsedDuration();
            ++metric.workoutCount;
            for (const WorkoutExercise &exercise : w->exercises) {
                for (const WorkoutSet &set : exercise.sets) {
                    if (!isDone(set))
                        continue;
                    metric.distanceMeters += set.distanceMeters.value_or(0);
                    // Volume needs both numbers: three sets of 80 kg x 10 add 2400 kg, a set with
                    // reps alone adds nothing.
                    if (set.weightKg && set.reps)
                        metric.volumeKg += *set.weightKg * *set.reps;
                }
            }
        }
        // Tells a day without a record from a day with 0 steps: the second counts in stepDays and
        // sets the metric, but adds nothing to the total.
        const auto steps = stepsByDay.constFind(day);
        if (steps != stepsByDay.cend()) {
            metric.steps = *steps;
            ++report.stepDays;
            if (*steps > 0)
                report.totalSteps += *steps;
        }
        // Asked only after the day's durations, counts and steps are filled in.
        if (metric.isActive())
            ++report.activeDays;
        report.activityCount += metric.activityCount;
        report.workoutCount += metric.workoutCount;
        report.totalDuration += metric.activityDuration + metric.workoutDuration;
        report.totalDistanceMeters += metric.distanceMeters;
        report.totalVolumeKg += metric.volumeKg;
        report.days.append(metric);
    }
    // The share of active days among all days of the range: 3 of 7 gives about 42.9.
    report.consistencyPercent = report.activeDays * 100.0 / std::max(1, dayCount);
    report.personalRecords = buildPersonalRecords(lifetimeWorkouts);
    // The copies are given away here, so rangeWorkouts must not be read afterwards.
    report.exerciseProgress = buildProgress(std::move(rangeWorkouts));
    return report;
}

GetFitnessAnalytics::GetFitnessAnalytics(std::shared_ptr<FitnessRepository> repository,
                                         std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
}

QCoro::Task<FitnessAnalyticsReport> GetFitnessAnalytics::operator()(QString userId, FitnessTimeRange range) const
{
    // The clock is read once, so the window and the fallback day below rest on the same moment.
    const DateTime now = _clock->now();
    const auto window = fitnessRangeWindow(range, now);
    // The copy keeps the repository alive across the waits. This object must still outlive the
    // task, because _calculator is used after the last one.
    const auto repository = _repository;
    const auto activities = co_await repository->getActivities(userId, window.from, window.toExclusive);
    const auto workouts = co_await repository->getWorkoutSessions(userId, window.from, window.toExclusive);
    // A window without a start already fetched the whole history up to its end, so a second query
    // is needed only when there is a start.
    QList<WorkoutSession> lifetime = workouts;
    if (window.from)
        lifetime = co_await repository->getWorkoutSessions(userId, std::nullopt, std::nullopt);
    const auto steps = co_await repository->getStepRecords(userId, window.from, window.toExclusive);
    // Without a window start the report begins at the earliest day found in the data, or today if
    // there is none. With today the 12th and a first activity on the 10th, it begins on the 10th.
    DateTime from = fitnessCalendarDay(now);
    if (window.from) {
        from = *window.from;
    } else {
        std::optional<DateTime> earliest;
        auto consider = [&earliest](const DateTime &t) {
            const DateTime day = fitnessCalendarDay(t);
            if (!earliest || day.isBefore(*earliest))
                earliest = day;
        };
        for (const auto &a : activities)
            consider(a.startedAt);
        for (const auto &w : workouts)
            consider(w.startedAt);
        for (const auto &s : steps)
            consider(s.date);
        if (earliest && earliest->isBefore(from))
            from = *earliest;
    }
    // lifetime and workouts have the same type, so swapping them would compile and mix up records
    // and daily figures.
    co_return _calculator.calculate(activities, from, lifetime, steps, window.toExclusive, workouts);
}

} // namespace vevuvi
