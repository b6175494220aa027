// The fitness section: today's steps against the goal, walks and activities cut to whole
// minutes each, the hours of today and the week; and its source, whose hourly read fails alone.
#include "features/home_widgets/snapshot/home_widget_fitness_section.h"

#include "features/fitness/domain/fitness_repository.h"
#include "features/fitness/domain/steps/step_tracking_coordinator.h"
#include "support/value_printer.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Checks the map behind the fitness section, first from a hand-filled day of records, then through
// its source inside a snapshot builder. The helpers at the top make records relative to one fixed
// day, 21 March 2025, and the first tests pass them straight to the section function. The last two
// run the whole path: a fake repository and a step counter with a failing hourly read feed a
// coordinator and the source. They separate a failure that the section survives from one that
// leaves it not ready.
const DateTime kFitnessToday = DateTime::local(2025, 3, 21);
const DayBoundary kFitnessDay = DayBoundary::forDate(kFitnessToday);

// The goal is optional within the settings, so settings without a goal can be told apart from
// having no settings.
FitnessSettings fitnessGoal(std::optional<int> goal)
{
    FitnessSettings settings;
    settings.userId = u"u1"_s;
    settings.personalStepGoal = goal;
    return settings;
}

StepDailyRecord stepsOn(const DateTime &day, qint64 steps)
{
    StepDailyRecord record;
    record.userId = u"u1"_s;
    record.date = day;
    record.steps = steps;
    return record;
}

// The end is the start plus the active time, so these walks have no breaks in them. The hour
// places the walk within the day, which decides which walk counts as the latest.
WalkingSession walkAt(const QString &id, int hour, Duration active, double meters, qint64 steps)
{
    WalkingSession walk;
    walk.id = id;
    walk.userId = u"u1"_s;
    walk.startedAt = kFitnessToday.add(std::chrono::hours(hour));
    walk.endedAt = walk.startedAt.add(active);
    walk.activeDuration = active;
    walk.distanceMeters = meters;
    walk.steps = steps;
    return walk;
}

// All activities share an id and a start; the tests using them look at durations, calories and
// their number.
FitnessActivity activityOf(Duration duration, std::optional<double> calories)
{
    FitnessActivity activity;
    activity.id = u"a"_s;
    activity.userId = u"u1"_s;
    activity.startedAt = kFitnessToday.add(8h);
    activity.duration = duration;
    activity.estimatedCalories = calories;
    return activity;
}

ValueList zeroHours()
{
    // The round brackets matter: they ask for 24 copies of zero, whereas braces would make a list
    // of two values, 24 and 0.
    return ValueList(24, Value(qint64(0)));
}

TEST(HomeWidgetFitnessSectionTest, NothingRecorded_GivesZerosAndNulls_AndTwentyFourHours)
{
    const ValueMap section = homeWidgetFitnessSection({}, kFitnessDay);
    // Amounts that can be summed start at zero, while things that may be unknown, such as goal,
    // rate, calories and last walk, are null. The hours have all 24 places even without data, but
    // the daily history has no filler days.
    const ValueMap expected{
        {u"steps"_s, qint64(0)},           {u"stepGoal"_s, Value()},        {u"stepRate"_s, Value()},
        {u"walkMinutes"_s, qint64(0)},     {u"activeMinutes"_s, qint64(0)}, {u"walkMeters"_s, 0.0},
        {u"estimatedCalories"_s, Value()}, {u"activityCount"_s, qint64(0)}, {u"hourlySteps"_s, zeroHours()},
        {u"dailyHistory"_s, ValueList{}},  {u"lastWalk"_s, Value()}};
    // Compares the order of the keys as well as the values, and prints the actual section when
    // they differ.
    EXPECT_TRUE(section.equalsInOrder(expected)) << Value(section).debugString().toStdString();
}

TEST(HomeWidgetFitnessSectionTest, StepRateAgainstThePersonalGoal)
{
    struct Case {
        const char *name;
        std::optional<FitnessSettings> settings;
        qint64 steps;
        Value goal;
        Value rate;
    };
    // 6240 of 8000 steps is 0.78. 9000 of 8000 would be 1.125 and is held at 1.0. A goal of 0 is
    // still passed on as the goal, but gives a null rate, since there is nothing to divide by.
    const QList<Case> cases{
        {"no settings", std::nullopt, 5000, Value(), Value()},
        {"settings without a goal", fitnessGoal(std::nullopt), 5000, Value(), Value()},
        {"part of the goal", fitnessGoal(8000), 6240, Value(8000), Value(0.78)},
        {"beyond the goal", fitnessGoal(8000), 9000, Value(8000), Value(1.0)},
        {"a goal below one", fitnessGoal(0), 10, Value(0), Value()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HomeWidgetFitnessDay day;
        day.settings = c.settings;
        // The steps come from today's record, not from the settings, so they are present even in
        // the row without settings.
        day.todayRecord = stepsOn(kFitnessToday, c.steps);
        const ValueMap section = homeWidgetFitnessSection(day, kFitnessDay);
        EXPECT_EQ(section.value(u"steps"_s), Value(c.steps));
        EXPECT_EQ(section.value(u"stepGoal"_s), c.goal);
        EXPECT_EQ(section.value(u"stepRate"_s), c.rate);
    }
}

TEST(HomeWidgetFitnessSectionTest, WalksAndActivitiesAreCutToWholeMinutesEach_TheLatestWalkIsLast)
{
    HomeWidgetFitnessDay day;
    // Cut one by one the walks give 10 + 20 = 30 minutes; adding first would give 31:29 and so 31.
    day.walks = {walkAt(u"w-early"_s, 7, 10min + 59s, 900.5, 1200), walkAt(u"w-late"_s, 18, 20min + 30s, 1500.0, 2100)};
    // Puts the later walk first, so the last walk has to be found by its time and not by its place
    // in the list.
    std::swap(day.walks[0], day.walks[1]);
    const ValueMap walksOnly = homeWidgetFitnessSection(day, kFitnessDay);
    EXPECT_EQ(walksOnly.value(u"walkMinutes"_s), Value(qint64(30)));
    // Without activities the walking minutes also serve as the active minutes.
    EXPECT_EQ(walksOnly.value(u"activeMinutes"_s), Value(qint64(30)));
    EXPECT_EQ(walksOnly.value(u"walkMeters"_s), Value(2400.5));
    EXPECT_EQ(walksOnly.value(u"lastWalk"_s), Value(ValueMap{{u"startedAt"_s, kFitnessToday.add(18h)},
                                                             {u"minutes"_s, qint64(20)},
                                                             {u"distanceMeters"_s, 1500.0},
                                                             {u"steps"_s, qint64(2100)}}));

    // Again cut one by one: 25 + 10 = 35, where the sum of 36:30 would give 36.
    day.activities = {activityOf(25min + 50s, 120.5), activityOf(10min + 40s, std::nullopt)};
    const ValueMap withActivities = homeWidgetFitnessSection(day, kFitnessDay);
    // The 30 walking minutes are still in the day but are not added on top, or this would be 65.
    EXPECT_EQ(withActivities.value(u"activeMinutes"_s), Value(qint64(35)));
    // An activity without an estimate adds nothing and does not make the total null.
    EXPECT_EQ(withActivities.value(u"estimatedCalories"_s), Value(120.5));
    EXPECT_EQ(withActivities.value(u"activityCount"_s), Value(qint64(2)));

    // A total of zero calories is reported as null, the same as having no estimate.
    day.activities = {activityOf(5min, 0.0)};
    EXPECT_EQ(homeWidgetFitnessSection(day, kFitnessDay).value(u"estimatedCalories"_s), Value());
}

TEST(HomeWidgetFitnessSectionTest, TodaysHoursFillTheirPlaces_TheWeekRunsOldestFirst)
{
    HomeWidgetFitnessDay day;
    // Two of the four entries must be dropped: the one from the day before, even though its hour
    // 10 is valid, and hour 24, which lies beyond the last place, 23. The other two are out of
    // order, so the hour has to be used as the index.
    day.hourly = QList<StepCounterHourlySnapshot>{
        {kFitnessToday, 23, 20}, {kFitnessToday.add(-24h), 10, 999}, {kFitnessToday, 9, 500}, {kFitnessToday, 24, 7}};
    // Given newest first to show that the history is sorted, and with a gap between the 15th and
    // the 21st that is not filled.
    day.weekRecords = {stepsOn(kFitnessToday, 300), stepsOn(DateTime::local(2025, 3, 15), 4000)};
    const ValueMap section = homeWidgetFitnessSection(day, kFitnessDay);
    ValueList hours = zeroHours();
    hours[9] = qint64(500);
    hours[23] = qint64(20);
    EXPECT_EQ(section.value(u"hourlySteps"_s), Value(hours));
    EXPECT_EQ(section.value(u"dailyHistory"_s),
              Value(ValueList{ValueMap{{u"date"_s, DateTime::local(2025, 3, 15)}, {u"steps"_s, qint64(4000)}},
                              ValueMap{{u"date"_s, kFitnessToday}, {u"steps"_s, qint64(300)}}}));
}

// Answers every read with the day's records; the ranges asked for are kept.
class DayFitnessRepository final : public FitnessRepository {
public:
    // Makes the read of the walks fail while the other reads still succeed. Set it before the
    // snapshot is built.
    bool failWalks = false;
    // Empty until the matching read happens, so comparing them with a date also proves that the
    // read took place.
    std::optional<DateTime> walksFrom, walksTo, weekFrom;

    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        co_return QList<FitnessActivity>{};
    }
    QCoro::Task<std::optional<FitnessActivity>> getActivityById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveActivity(FitnessActivity) override { co_return; }
    QCoro::Task<void> deleteActivity(QString, QString) override { co_return; }
    QCoro::Task<QList<Exercise>> getExercises(QString, bool) override { co_return QList<Exercise>{}; }
    QCoro::Task<void> saveExercise(Exercise) override { co_return; }
    QCoro::Task<QList<Routine>> getRoutines(QString, bool) override { co_return QList<Routine>{}; }
    QCoro::Task<std::optional<Routine>> getRoutineById(QString, QString) override { co_return std::nullopt; }
    QCoro::Task<void> saveRoutine(Routine) override { co_return; }
    QCoro::Task<void> deleteRoutine(QString, QString) override { co_return; }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return QList<WorkoutSession>{};
    }
    QCoro::Task<std::optional<WorkoutSession>> getWorkoutSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWorkoutSession(WorkoutSession) override { co_return; }
    QCoro::Task<void> deleteWorkoutSession(QString, QString) override { co_return; }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime>) override
    {
        weekFrom = from;
        co_return QList<StepDailyRecord>{stepsOn(kFitnessToday, 4321)};
    }
    QCoro::Task<std::optional<StepDailyRecord>> getStepRecordForDay(QString, DateTime day) override
    {
        // Answers for whichever day is asked, so the record always fits the builder's today.
        co_return stepsOn(day, 4321);
    }
    QCoro::Task<void> saveStepRecord(StepDailyRecord) override { co_return; }
    QCoro::Task<QList<WalkingSession>> getWalkingSessions(QString, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        // Kept before the possible throw, so the range is known even for a read that fails.
        walksFrom = from;
        walksTo = to;
        // As this is a coroutine, the exception is held in the task and reaches the caller when
        // the task is awaited.
        if (failWalks)
            throw std::runtime_error("walks");
        co_return QList<WalkingSession>{};
    }
    QCoro::Task<std::optional<WalkingSession>> getWalkingSessionById(QString, QString) override
    {
        co_return std::nullopt;
    }
    QCoro::Task<void> saveWalkingSession(WalkingSession) override { co_return; }
    QCoro::Task<void> deleteWalkingSession(QString, QString) override { co_return; }
    QCoro::Task<std::optional<FitnessSettings>> getSettings(QString) override { co_return fitnessGoal(8000); }
    QCoro::Task<void> saveSettings(FitnessSettings) override { co_return; }
};

// A step counter whose hourly history cannot be read.
class BrokenHourlyStepCounter final : public StepCounterPort {
public:
    // Reported as available, so the failure comes from the hourly read and not from a missing
    // counter.
    QCoro::Task<StepCounterAvailability> availability() override { co_return StepCounterAvailability::available; }
    QCoro::Task<std::optional<StepCounterReading>> readCurrent() override { co_return std::nullopt; }
    QCoro::Task<QList<StepCounterDailySnapshot>> readHistory(int) override
    {
        co_return QList<StepCounterDailySnapshot>{};
    }
    QCoro::Task<QList<StepCounterHourlySnapshot>> readHourlyHistory(int) override
    {
        throw std::runtime_error("sensor");
        // Never reached, but needed: it makes the function a coroutine. Without it the exception
        // would leave the call itself instead of the awaited task.
        co_return QList<StepCounterHourlySnapshot>{};
    }
    Subscription watch(std::function<void(const StepCounterReading &)>, std::function<void()>) override { return {}; }
    QCoro::Task<bool> startTracking() override { co_return false; }
    QCoro::Task<void> stopTracking() override { co_return; }
    QCoro::Task<void> setStepNotificationGoal(std::optional<int>) override { co_return; }
    QCoro::Task<void> setStepCountNotificationEnabled(bool) override { co_return; }
    QCoro::Task<void> bindUser(std::optional<QString>) override { co_return; }
    QCoro::Task<bool> isTracking() override { co_return false; }
};

// Takes the repository from the caller, who can prepare it beforehand and look at the recorded
// ranges afterwards. The hourly read fails in each snapshot built here.
HomeWidgetSnapshot buildFitnessSnapshot(std::shared_ptr<DayFitnessRepository> repository)
{
    // The coordinator and the section source work on the same repository, so steps and walks come
    // from one set of records.
    auto steps = std::make_shared<StepTrackingCoordinator>(
        StepTrackingCoordinator::Dependencies{std::make_shared<BrokenHourlyStepCounter>(), repository, {}, {}, {}});
    HomeWidgetSnapshotSources sources;
    sources.now = [] { return kFitnessToday.add(15h); };
    // The feature is called "sports" while its section is stored under "fitness"; the two names
    // must not be mixed up.
    sources.enabledFeatures = []() -> QCoro::Task<QStringList> { co_return QStringList{u"sports"_s}; };
    sources.featureSections = {homeWidgetFitnessSectionSource(repository, steps)};
    HomeWidgetSnapshotBuilder builder(std::move(sources));
    return testing::waitFor(builder.build(u"u1"_s));
}

TEST(HomeWidgetFitnessSectionTest, FailingHourlySteps_LeaveTheSectionReadyWithTwentyFourZeros)
{
    auto repository = std::make_shared<DayFitnessRepository>();
    const Value section = buildFitnessSnapshot(repository).sections().value(u"fitness"_s);
    // The failed hourly read costs just its own figures: the flag stays true, and the zeros
    // checked next stand in for the hours.
    EXPECT_EQ(section.get(u"dataReady"_s), Value(true));
    EXPECT_EQ(section.get(u"hourlySteps"_s), Value(zeroHours()));
    // The step count comes from the repository's daily record, so it does not depend on the broken
    // hourly history.
    EXPECT_EQ(section.get(u"steps"_s), Value(qint64(4321)));
    EXPECT_EQ(section.get(u"stepGoal"_s), Value(8000));
    // Today runs from its midnight to the next; the week from six calendar days before.
    EXPECT_EQ(repository->walksFrom, kFitnessToday);
    EXPECT_EQ(repository->walksTo, DateTime::local(2025, 3, 22));
    // From the 15th to the 21st, both included, makes seven days.
    EXPECT_EQ(repository->weekFrom, DateTime::local(2025, 3, 15));
}

TEST(HomeWidgetFitnessSectionTest, AnotherFailingRead_MakesTheSectionNotReadyAlone)
{
    auto repository = std::make_shared<DayFitnessRepository>();
    // This failure comes on top of the hourly one, and it is the one that changes the result.
    repository->failWalks = true;
    // The whole section shrinks to the flag. Steps and goal could be read but are left out as
    // well, so a reader has to check dataReady before looking for any other key.
    EXPECT_EQ(buildFitnessSnapshot(repository).sections().value(u"fitness"_s),
              Value(ValueMap{{u"dataReady"_s, false}}));
}

} // namespace
} // namespace vevuvi
