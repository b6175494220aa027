/*
 * Turns a user's activities, workouts and step records into a timeline of calendar days. The query
 * derives a read window from the clock, awaits three repository reads one after another and hands
 * the lists to the builder. The builder files each kept record under its day in a hash, then
 * orders the records inside the days and finally the days.
 */
#include "features/fitness/domain/analytics/fitness_history.h"

#include "core/shared/clock_service.h"
#include "features/fitness/domain/fitness_repository.h"

#include <QHash>

#include <algorithm>

namespace vevuvi {

namespace {

// Equal starts keep their input order, since the sort is stable.
template <typename T>
void sortNewestStart(QList<T> &items)
{
    std::stable_sort(items.begin(), items.end(),
                     [](const T &a, const T &b) { return a.startedAt.isAfter(b.startedAt); });
}

} // namespace

QList<FitnessHistoryDay> FitnessHistoryBuilder::build(const QList<FitnessActivity> &activities,
                                                      const QList<StepDailyRecord> &stepRecords,
                                                      const QList<WorkoutSession> &workouts) const
{
    QHash<DateTime, FitnessHistoryDay> days;
    // Finds the day's entry or creates it empty. The reference holds only until the next insertion
    // into the hash, so callers use it at once.
    auto dayOf = [&days](const DateTime &time) -> FitnessHistoryDay & {
        const DateTime key = fitnessCalendarDay(time);
        auto it = days.find(key);
        if (it == days.end())
            it = days.insert(key, FitnessHistoryDay{key, {}, {}, std::nullopt});
        return *it;
    };
    for (const FitnessActivity &activity : activities)
        dayOf(activity.startedAt).activities.append(activity);
    for (const WorkoutSession &workout : workouts) {
        if (workout.status == WorkoutSessionStatus::completed)
            dayOf(workout.startedAt).workouts.append(workout);
    }
    // A zero record is skipped before it can replace anything: 500 then 0 on one day keeps 500,
    // while 500 then 800 keeps 800.
    for (const StepDailyRecord &record : stepRecords) {
        if (record.steps >= 1)
            dayOf(record.date).stepRecord = record;
    }
    QList<FitnessHistoryDay> result;
    result.reserve(days.size());
    for (auto &day : days) {
        sortNewestStart(day.activities);
        sortNewestStart(day.workouts);
        result.append(std::move(day));
    }
    // The hash yields its days in no fixed order, so the result's order comes from here; the dates
    // are unique keys, so no ties arise.
    std::sort(result.begin(), result.end(),
              [](const FitnessHistoryDay &a, const FitnessHistoryDay &b) { return a.date.isAfter(b.date); });
    return result;
}

GetFitnessHistory::GetFitnessHistory(std::shared_ptr<FitnessRepository> repository, std::shared_ptr<ClockService> clock)
    : _repository(std::move(repository)), _clock(std::move(clock))
{
}

QCoro::Task<QList<FitnessHistoryDay>> GetFitnessHistory::operator()(QString userId, FitnessTimeRange range) const
{
    const auto window = fitnessRangeWindow(range, _clock->now());
    // The coroutine frame holds its own share of the repository across the suspensions.
    const auto repository = _repository;
    const auto activities = co_await repository->getActivities(userId, window.from, window.toExclusive);
    const auto workouts = co_await repository->getWorkoutSessions(userId, window.from, window.toExclusive);
    const auto steps = co_await repository->getStepRecords(userId, window.from, window.toExclusive);
    co_return _builder.build(activities, steps, workouts);
}

} // namespace vevuvi
