/*
 * Gathers a day of steps, walks and activities and folds them into one map. The coroutine starts
 * the repository reads together, fetches the hourly steps on the side, and collects everything in
 * a HomeWidgetFitnessDay. A function without I/O then computes totals, rates and lists from that
 * struct. A failed repository read fails the whole section, while missing hourly steps only leave
 * the hours at 0.
 */
#include "features/home_widgets/snapshot/home_widget_fitness_section.h"

#include "core/errors/core_error.h"
#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"

#include <QDate>

#include <algorithm>
#include <chrono>

using namespace Qt::StringLiterals;

namespace vevuvi {

namespace {

// Both the length of the hourly list and the bound that keeps its index in range.
constexpr int kHoursOfDay = 24;
// Six days back plus today makes the seven days of the history.
constexpr int kDaysBeforeToday = 6;

qint64 wholeMinutes(Duration duration)
{
    // The cast drops the started minute: 90 seconds become 1. Callers convert each entry before
    // adding, so two walks of 90 seconds count as 2 minutes, not 3.
    return std::chrono::duration_cast<std::chrono::minutes>(duration).count();
}

bool sameCalendarDay(const DateTime &a, const DateTime &b)
{
    return a.year() == b.year() && a.month() == b.month() && a.day() == b.day();
}

// The local midnight `days` calendar days before the day of `day`.
DateTime daysBefore(const DateTime &day, int days)
{
    // Counts calendar days, not spans of 24 hours, because a day with a clock change is shorter or
    // longer and would shift the result off midnight. Month ends are handled too: six days before
    // 3 March is 25 February in a common year.
    const QDate date = QDate(day.year(), day.month(), day.day()).addDays(-days);
    return DateTime::local(date.year(), date.month(), date.day());
}

} // namespace

ValueMap homeWidgetFitnessSection(const HomeWidgetFitnessDay &day, const DayBoundary &today)
{
    // A day without a record reads as 0 steps, not as null.
    const qint64 steps = day.todayRecord ? day.todayRecord->steps : 0;
    const std::optional<int> goal = day.settings ? day.settings->personalStepGoal : std::nullopt;
    // Stays null without a goal of at least 1, which also rules out a division by zero. With a
    // goal of 10000, 4000 steps give 0.4 and 12000 are capped at 1.0.
    Value stepRate;
    if (goal && *goal >= 1)
        stepRate = std::clamp(double(steps) / double(*goal), 0.0, 1.0);

    qint64 walkMinutes = 0;
    double walkMeters = 0.0;
    // Points into day.walks, which must not change before the map is built. Of two walks with the
    // same start, the first in the list is kept.
    const WalkingSession *lastWalk = nullptr;
    for (const WalkingSession &walk : day.walks) {
        walkMinutes += wholeMinutes(walk.activeDuration);
        walkMeters += walk.distanceMeters;
        if (!lastWalk || walk.startedAt.isAfter(lastWalk->startedAt))
            lastWalk = &walk;
    }
    qint64 activityMinutes = 0;
    double calories = 0.0;
    for (const FitnessActivity &activity : day.activities) {
        activityMinutes += wholeMinutes(activity.duration);
        calories += activity.estimatedCalories.value_or(0.0);
    }

    // Starts with 24 zeros, so the written list has a fixed length and an hour without a snapshot
    // shows 0.
    QList<qint64> hours(kHoursOfDay, 0);
    if (day.hourly) {
        // The stable sort keeps snapshots of the same hour in their given order. As the loop
        // replaces values and does not add them, the later one wins: 300 then 450 for hour 9
        // leaves 450.
        QList<StepCounterHourlySnapshot> sorted = *day.hourly;
        std::stable_sort(
            sorted.begin(), sorted.end(),
            [](const StepCounterHourlySnapshot &a, const StepCounterHourlySnapshot &b) { return a.hour < b.hour; });
        for (const StepCounterHourlySnapshot &hour : sorted) {
            // The range test protects the index, and the date test keeps another day's hours out
            // of today's slots.
            if (hour.hour >= 0 && hour.hour < kHoursOfDay && sameCalendarDay(hour.date, today.start()))
                hours[hour.hour] = hour.steps;
        }
    }
    ValueList hourlySteps;
    for (const qint64 value : hours)
        hourlySteps.append(value);

    // Sorted oldest first on a copy. A day without a record gets no entry, so the history can hold
    // fewer than seven items.
    QList<StepDailyRecord> week = day.weekRecords;
    std::stable_sort(week.begin(), week.end(),
                     [](const StepDailyRecord &a, const StepDailyRecord &b) { return a.date.isBefore(b.date); });
    ValueList dailyHistory;
    for (const StepDailyRecord &record : week)
        dailyHistory.append(ValueMap{{u"date"_s, record.date}, {u"steps"_s, record.steps}});

    Value last;
    if (lastWalk)
        last = ValueMap{{u"startedAt"_s, lastWalk->startedAt},
                        {u"minutes"_s, wholeMinutes(lastWalk->activeDuration)},
                        {u"distanceMeters"_s, lastWalk->distanceMeters},
                        {u"steps"_s, lastWalk->steps}};

    // "activeMinutes" takes the larger of the two sums and does not add them: 30 walked and 45
    // active minutes give 45. Calories are null when nothing above 0 was estimated.
    return ValueMap{{u"steps"_s, steps},
                    {u"stepGoal"_s, goal},
                    {u"stepRate"_s, stepRate},
                    {u"walkMinutes"_s, walkMinutes},
                    {u"activeMinutes"_s, std::max(walkMinutes, activityMinutes)},
                    {u"walkMeters"_s, walkMeters},
                    {u"estimatedCalories"_s, calories > 0.0 ? Value(calories) : Value()},
                    {u"activityCount"_s, qint64(day.activities.size())},
                    {u"hourlySteps"_s, hourlySteps},
                    {u"dailyHistory"_s, dailyHistory},
                    {u"lastWalk"_s, last}};
}

HomeWidgetSectionSource homeWidgetFitnessSectionSource(std::shared_ptr<FitnessRepository> repository,
                                                       std::shared_ptr<StepTrackingCoordinator> steps)
{
    return HomeWidgetSectionSource{
        u"fitness"_s,
        u"sports"_s,
        [repository, steps](HomeWidgetBuildFrame frame) -> QCoro::Task<ValueMap> {
            if (!repository)
                throw StateError(u"No fitness records."_s);
            const QString user = frame.userId;
            // The day runs from its first midnight up to the next one, and the same end closes the
            // week's range.
            const DateTime from = frame.today.start();
            const DateTime to = frame.today.endExclusive();
            const DateTime weekFrom = daysBefore(from, kDaysBeforeToday);
            // All five reads are started before the first await, so they can overlap.
            QCoro::Task<std::optional<FitnessSettings>> settingsReading = repository->getSettings(user);
            QCoro::Task<std::optional<StepDailyRecord>> recordReading = repository->getStepRecordForDay(user, from);
            QCoro::Task<QList<WalkingSession>> walksReading = repository->getWalkingSessions(user, from, to);
            QCoro::Task<QList<FitnessActivity>> activitiesReading = repository->getActivities(user, from, to);
            QCoro::Task<QList<StepDailyRecord>> weekReading = repository->getStepRecords(user, weekFrom, to);
            std::optional<QList<StepCounterHourlySnapshot>> hourly;
            // Without a coordinator `hourly` stays none, and the section is still written with
            // every hour at 0.
            if (steps) {
                QCoro::Task<QList<StepCounterHourlySnapshot>> hourlyReading = steps->hourlyHistory(1);
                // The wrapper turns the reading into an optional, so its failure arrives here as
                // none. The repository reads below are awaited directly and pass their exceptions
                // on.
                QCoro::Task<std::optional<QList<StepCounterHourlySnapshot>>> attempt =
                    HomeWidgetSnapshotBuilder::_attemptValue(std::move(hourlyReading));
                hourly = co_await std::move(attempt);
            }
            HomeWidgetFitnessDay day;
            day.settings = co_await std::move(settingsReading);
            day.todayRecord = co_await std::move(recordReading);
            day.walks = co_await std::move(walksReading);
            day.activities = co_await std::move(activitiesReading);
            day.weekRecords = co_await std::move(weekReading);
            day.hourly = std::move(hourly);
            co_return homeWidgetFitnessSection(day, frame.today);
        },
        {},
        {}};
}

} // namespace vevuvi
