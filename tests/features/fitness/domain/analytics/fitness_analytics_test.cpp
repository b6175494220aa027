// The read windows of the ranges, the day timeline and the analytics report.
#include "features/fitness/domain/analytics/fitness_analytics.h"
#include "features/fitness/domain/analytics/fitness_history.h"

#include "core/errors/core_error.h"
#include "support/fake_clock.h"
#include "support/fitness_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

// The defaulted comparison treats an empty bound as equal only to another empty bound, so an
// open-ended read cannot pass for a dated one when lists of windows are compared.
struct ReadWindow {
    std::optional<DateTime> from;
    std::optional<DateTime> to;
    friend bool operator==(const ReadWindow &, const ReadWindow &) = default;
};

// Records every ranged read and answers with the lists it holds.
class RangeRecordingFitness final : public testing::FitnessRepositoryStub {
public:
    // The bounds are recorded but not applied: the whole stored list comes back whatever the
    // window. A test that expects records outside a range to be left out cannot rely on this stub
    // to drop them.
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime> from,
                                                      std::optional<DateTime> to) override
    {
        reads.append(u"activities"_s);
        windows.append({from, to});
        // The explicit copy leaves the member intact, so a later read in the same test gets the
        // same records again.
        co_return QList<FitnessActivity>(activities);
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime> from,
                                                          std::optional<DateTime> to) override
    {
        reads.append(u"workouts"_s);
        windows.append({from, to});
        co_return QList<WorkoutSession>(workouts);
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime> from,
                                                       std::optional<DateTime> to) override
    {
        reads.append(u"steps"_s);
        windows.append({from, to});
        co_return QList<StepDailyRecord>(steps);
    }
    QList<FitnessActivity> activities;
    QList<WorkoutSession> workouts;
    QList<StepDailyRecord> steps;
    // Each read appends once here and once to windows, so the same index in both lists describes
    // the same call. Clear both together or the indexes drift apart.
    QStringList reads;
    QList<ReadWindow> windows;
};

// The id is derived from the start time, so two activities with the same start would share an id.
// Leaving out meters gives an activity with no distance, which is not the same as a distance of
// zero.
FitnessActivity analyticsActivity(const DateTime &start, Duration duration, std::optional<double> meters = {})
{
    return FitnessActivity{.id = u"a-"_s + QString::number(start.microsecondsSinceEpoch()),
                           .userId = u"u1"_s,
                           .type = FitnessActivityType::walking,
                           .startedAt = start,
                           .duration = duration,
                           .distanceMeters = meters};
}

// The completion time is what makes a set count as done. Weight and repetitions may each be empty,
// which lets a test build bodyweight or distance sets.
WorkoutSet doneSet(std::optional<double> kg, std::optional<int> reps, const DateTime &at)
{
    WorkoutSet set;
    set.weightKg = kg;
    set.reps = reps;
    set.completedAt = at;
    return set;
}

// The end time is filled in for every status, drafts and running workouts included, so tests that
// expect these to be left out depend on the status alone. The duration totals below rely on the 45
// minute default.
WorkoutSession analyticsWorkout(const QString &id, const DateTime &start, WorkoutSessionStatus status,
                                QList<WorkoutExercise> exercises = {}, Duration length = 45min)
{
    WorkoutSession s;
    s.id = id;
    s.userId = u"u1"_s;
    s.title = u"تمرین"_s;
    s.startedAt = start;
    s.endedAt = start + length;
    s.status = status;
    s.exercises = std::move(exercises);
    s.createdAt = start;
    s.updatedAt = start;
    return s;
}

// The exercise id is the key that joins the same exercise across sessions, while the name is a
// snapshot and may differ from one session to the next.
WorkoutExercise exerciseWith(const QString &id, const QString &name, QList<WorkoutSet> sets)
{
    WorkoutExercise e;
    e.id = id + u"-e"_s;
    e.exerciseId = id;
    e.exerciseNameSnapshot = name;
    e.sets = std::move(sets);
    return e;
}

StepDailyRecord stepsOn(const DateTime &day, qint64 steps)
{
    return StepDailyRecord{.userId = u"u1"_s, .date = day, .steps = steps};
}

TEST(FitnessRangeWindow, OnFifteenMarchEveryRangeEndsAtTheNextMidnight)
{
    // A time well into the day shows that the bounds fall on midnights and do not carry the 18:40
    // along.
    const DateTime now = DateTime::local(2025, 3, 15, 18, 40);
    const DateTime end = DateTime::local(2025, 3, 16);
    struct Row {
        FitnessTimeRange range;
        std::optional<DateTime> from;
    };
    // Today counts as one of the days, so seven days run from 9 to 15 March. Thirty days take 15
    // from February and 15 from March; ninety take 16 from December, 31 from January, 28 from
    // February and 15 from March.
    const Row rows[] = {
        {FitnessTimeRange::sevenDays, DateTime::local(2025, 3, 9)},
        {FitnessTimeRange::thirtyDays, DateTime::local(2025, 2, 14)},
        {FitnessTimeRange::ninetyDays, DateTime::local(2024, 12, 16)},
        {FitnessTimeRange::allTime, std::nullopt},
    };
    for (const Row &row : rows) {
        const auto window = fitnessRangeWindow(row.range, now);
        EXPECT_EQ(window.from, row.from) << enumName(row.range).toStdString();
        // All time opens only the lower bound; its upper bound is still the next midnight.
        EXPECT_EQ(window.toExclusive, end);
    }
}

TEST(FitnessRangeWindow, SevenDaysAcrossAClockChangeAreWholeDays)
{
    // Europe/Berlin moves its clock on 30 March 2025; elsewhere the same rule holds.
    const auto window = fitnessRangeWindow(FitnessTimeRange::sevenDays, DateTime::local(2025, 4, 2, 0, 30));
    // The days are 27 March to 2 April. In Berlin 30 March has only 23 hours, so going back six
    // times 24 hours from 00:30 on 2 April would land at 23:30 on 26 March, one day too early.
    EXPECT_EQ(window.from, DateTime::local(2025, 3, 27));
    EXPECT_EQ(window.toExclusive, DateTime::local(2025, 4, 3));
    EXPECT_EQ(fitnessTimeRangeLabel(FitnessTimeRange::thirtyDays), u"۳۰ روز"_s);
    EXPECT_EQ(fitnessTimeRangeLabel(FitnessTimeRange::allTime), u"همه"_s);
}

TEST(FitnessHistoryBuilderTest, KeepsDaysWithEntriesNewestFirst)
{
    const DateTime d1 = DateTime::local(2025, 3, 14);
    const DateTime d2 = DateTime::local(2025, 3, 15);
    const DateTime d3 = DateTime::local(2025, 3, 13);
    const DateTime d4 = DateTime::local(2025, 3, 12);
    // Both fall on one day and are passed oldest first, so the order checked below has to come
    // from the builder.
    const QList<FitnessActivity> activities{analyticsActivity(d1.add(8h), 30min),
                                            analyticsActivity(d1.add(19h), 20min)};
    const QList<WorkoutSession> workouts{
        analyticsWorkout(u"w1"_s, d2.add(7h), WorkoutSessionStatus::completed),
        // A workout in progress or cancelled never makes a day.
        analyticsWorkout(u"w2"_s, d4.add(7h), WorkoutSessionStatus::inProgress),
        analyticsWorkout(u"w3"_s, d4.add(9h), WorkoutSessionStatus::cancelled),
    };
    // A zero-step record makes no day; one step does; the later record of a day wins.
    const QList<StepDailyRecord> steps{stepsOn(d3, 0), stepsOn(d2, 1), stepsOn(d2, 4200)};

    const auto days = FitnessHistoryBuilder().build(activities, steps, workouts);

    // 13 March has only a zero-step record and 12 March only unfinished workouts, which leaves 15
    // and 14 March.
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(days[0].date, d2);
    ASSERT_EQ(days[0].workouts.size(), 1);
    EXPECT_EQ(days[0].workouts[0].id, u"w1"_s);
    ASSERT_TRUE(days[0].stepRecord.has_value());
    // The two records of the day are not added up, which would give 4201; the one later in the
    // list replaces the other.
    EXPECT_EQ(days[0].stepRecord->steps, 4200);
    EXPECT_EQ(days[1].date, d1);
    ASSERT_EQ(days[1].activities.size(), 2);
    EXPECT_EQ(days[1].activities[0].startedAt, d1.add(19h));
    EXPECT_FALSE(days[1].stepRecord.has_value());
    EXPECT_TRUE(days[1].workouts.isEmpty());
}

TEST(GetFitnessHistoryTest, ReadsActivitiesWorkoutsAndStepsOverTheRange)
{
    auto repository = std::make_shared<RangeRecordingFitness>();
    // The fixed clock decides the expected windows: with today at 15 March, the reads must end at
    // midnight on 16 March.
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10));
    const GetFitnessHistory history(repository, clock);

    // Waiting for each call before starting the next keeps the two groups of reads from mixing in
    // the recorded order.
    wait(history(u"u1"_s, FitnessTimeRange::ninetyDays));
    wait(history(u"u1"_s, FitnessTimeRange::allTime));

    EXPECT_EQ(repository->reads,
              (QStringList{u"activities"_s, u"workouts"_s, u"steps"_s, u"activities"_s, u"workouts"_s, u"steps"_s}));
    const ReadWindow ninety{DateTime::local(2024, 12, 16), DateTime::local(2025, 3, 16)};
    const ReadWindow all{std::nullopt, DateTime::local(2025, 3, 16)};
    EXPECT_EQ(repository->windows, (QList<ReadWindow>{ninety, ninety, ninety, all, all, all}));
}

TEST(EpleyEstimate, FollowsTheRepetitionBounds)
{
    struct Row {
        std::optional<double> kg;
        std::optional<int> reps;
        std::optional<double> estimate;
    };
    // The estimate is weight times (1 + reps / 30), so 100 kg for 12 gives 140 and for 30 gives
    // 200. One repetition returns the weight itself, where the formula would give about 103.3.
    // Outside 1 to 30 repetitions, or without a weight above zero, there is no estimate.
    const Row rows[] = {
        {100, 12, 140},
        {100, 1, 100},
        {100, 30, 200},
        {100, 31, std::nullopt},
        {100, 0, std::nullopt},
        {0, 5, std::nullopt},
        {std::nullopt, 5, std::nullopt},
        {80, std::nullopt, std::nullopt},
    };
    for (const Row &row : rows) {
        const auto got = epleyOneRepMax(row.kg, row.reps);
        // This must be an ASSERT: if only one side held a value, the comparison below could
        // dereference an empty optional. The -1 in the message stands for a row without
        // repetitions.
        ASSERT_EQ(got.has_value(), row.estimate.has_value()) << row.reps.value_or(-1);
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *row.estimate);
        }
    }
}

class FitnessAnalyticsCalculatorTest : public ::testing::Test {
protected:
    // These bounds give seven days, so index i in the report's days is 9 March plus i days.
    const DateTime from = DateTime::local(2025, 3, 9);
    const DateTime toExclusive = DateTime::local(2025, 3, 16);
    FitnessAnalyticsCalculator calculator;
};

TEST_F(FitnessAnalyticsCalculatorTest, NoRecordsGiveOneEmptyDayPerDay)
{
    const auto report = calculator.calculate({}, from, {}, {}, toExclusive, {});
    // Days are laid out from the bounds and not from the records, so a day without entries still
    // has its place.
    ASSERT_EQ(report.days.size(), 7);
    EXPECT_EQ(report.days.front().date, from);
    EXPECT_EQ(report.days.back().date, DateTime::local(2025, 3, 15));
    EXPECT_EQ(report.activeDays, 0);
    EXPECT_EQ(report.consistencyPercent, 0);
    EXPECT_TRUE(report.personalRecords.isEmpty());
    EXPECT_TRUE(report.exerciseProgress.isEmpty());
}

TEST_F(FitnessAnalyticsCalculatorTest, SumsTheDaysAndCountsConsistency)
{
    const DateTime d10 = DateTime::local(2025, 3, 10);
    const DateTime d12 = DateTime::local(2025, 3, 12);
    const DateTime d14 = DateTime::local(2025, 3, 14);
    const QList<FitnessActivity> activities{
        analyticsActivity(d10.add(8h), 30min, 2000), analyticsActivity(d10.add(18h), 15min),
        // Outside the range on both sides.
        analyticsActivity(DateTime::local(2025, 3, 8, 23), 60min, 5000), analyticsActivity(toExclusive, 60min, 5000)};
    // With no completion time this set must leave no trace. If counted, it would raise the best
    // weight to 500 and add 5000 kg of volume.
    WorkoutSet notDone;
    notDone.weightKg = 500;
    notDone.reps = 10;
    // Without weight or repetitions this set adds nothing to the volume, but its 1500 m count
    // towards both the total distance and the distance record.
    WorkoutSet runSet = doneSet(std::nullopt, std::nullopt, d12);
    runSet.distanceMeters = 1500;
    const QList<WorkoutSession> workouts{
        analyticsWorkout(
            u"w1"_s, d12.add(7h), WorkoutSessionStatus::completed,
            {exerciseWith(u"squat"_s, u"اسکوات"_s, {doneSet(100, 12, d12), doneSet(100, 31, d12), notDone, runSet})}),
        analyticsWorkout(u"w2"_s, d14.add(7h), WorkoutSessionStatus::draft,
                         {exerciseWith(u"squat"_s, u"اسکوات"_s, {doneSet(300, 5, d14)})}),
    };
    // The zero-step day counts as a step day but is not active; the later record of a day wins.
    const QList<StepDailyRecord> steps{stepsOn(d14, 0), stepsOn(d10, 100), stepsOn(d10, 3000),
                                       stepsOn(DateTime::local(2025, 3, 15), 6000)};

    const auto report = calculator.calculate(activities, from, workouts, steps, toExclusive, workouts);

    // The active days are 10 March by activity, 12 March by workout and 15 March by steps. 14
    // March has only zero steps and a draft, so 3 of 7 days give about 42.86 percent.
    EXPECT_EQ(report.activeDays, 3);
    EXPECT_NEAR(report.consistencyPercent, 300.0 / 7, 1e-9);
    EXPECT_EQ(report.activityCount, 2);
    EXPECT_EQ(report.workoutCount, 1);
    // The two activities give 45 minutes and the completed workout another 45.
    EXPECT_EQ(report.totalDuration, 90min);
    EXPECT_DOUBLE_EQ(report.totalDistanceMeters, 3500);
    // The set of 31 repetitions is too long for an estimate but still counts in full here: 1200 +
    // 3100 = 4300 kg.
    EXPECT_DOUBLE_EQ(report.totalVolumeKg, 100 * 12 + 100 * 31);
    // 3000 + 0 + 6000; the earlier record of 100 steps for 10 March is replaced, not added.
    EXPECT_EQ(report.totalSteps, 9000);
    EXPECT_EQ(report.stepDays, 3);
    EXPECT_EQ(report.days[1].steps, 3000);
    EXPECT_EQ(report.days[1].activityDuration, 45min);
    EXPECT_EQ(report.days[3].workoutDuration, 45min);

    ASSERT_EQ(report.personalRecords.size(), 1);
    const auto &record = report.personalRecords[0];
    EXPECT_EQ(record.bestWeightKg, 100);
    // Each best is found on its own and may come from a different set: 31 repetitions from the
    // second, the estimate of 140 from the first.
    EXPECT_EQ(record.maxReps, 31);
    ASSERT_TRUE(record.estimatedOneRepMaxKg);
    EXPECT_DOUBLE_EQ(*record.estimatedOneRepMaxKg, 140);
    EXPECT_EQ(record.longestDistanceMeters, 1500);
    ASSERT_EQ(report.exerciseProgress.size(), 1);
    EXPECT_EQ(report.exerciseProgress[0].points.size(), 1);
}

TEST_F(FitnessAnalyticsCalculatorTest, AnEndBeforeItsStartStillCountsTheWorkout)
{
    const DateTime day = DateTime::local(2025, 3, 11, 9);
    auto session = analyticsWorkout(u"w"_s, day, WorkoutSessionStatus::completed,
                                    {exerciseWith(u"x"_s, u"پرس"_s, {doneSet(50, 10, day)})});
    // The end now lies ten minutes before the start, so a plain subtraction would give a negative
    // duration. The total is expected to stop at zero while the count and the 50 × 10 kg volume
    // remain.
    session.endedAt = day - 10min;
    // The session is passed only as the last argument, so the count, duration and volume checked
    // here come from that list and not from the third argument.
    const auto report = calculator.calculate({}, from, {}, {}, toExclusive, {session});
    EXPECT_EQ(report.workoutCount, 1);
    EXPECT_EQ(report.totalDuration, 0min);
    EXPECT_DOUBLE_EQ(report.totalVolumeKg, 500);
}

TEST_F(FitnessAnalyticsCalculatorTest, RecordsTakeTheNewestNameAndProgressTheOldest)
{
    const DateTime a = DateTime::local(2025, 3, 10, 9);
    const DateTime b = DateTime::local(2025, 3, 13, 9);
    // Newest start first, as the repository gives them.
    const QList<WorkoutSession> sessions{
        analyticsWorkout(u"new"_s, b, WorkoutSessionStatus::completed,
                         {exerciseWith(u"bench"_s, u"پرس سینه"_s, {doneSet(60, 8, b)}),
                          exerciseWith(u"plank"_s, u"پلانک"_s, {doneSet(std::nullopt, 0, b)})}),
        analyticsWorkout(u"old"_s, a, WorkoutSessionStatus::completed,
                         {exerciseWith(u"bench"_s, u"پرس"_s, {doneSet(60, 10, a)})}),
    };
    const auto report = calculator.calculate({}, from, sessions, {}, toExclusive, sessions);

    ASSERT_EQ(report.personalRecords.size(), 2);
    EXPECT_EQ(report.personalRecords[0].exerciseName, u"پرس سینه"_s);
    // The name comes from the newer session but the ten repetitions from the older one, which
    // shows that both were merged under one exercise id.
    EXPECT_EQ(report.personalRecords[0].maxReps, 10);
    EXPECT_EQ(report.personalRecords[1].exerciseName, u"پلانک"_s);
    // Zero repetitions are kept as a value, so the exercise still gets a record.
    EXPECT_EQ(report.personalRecords[1].maxReps, 0);
    ASSERT_EQ(report.exerciseProgress.size(), 2);
    EXPECT_EQ(report.exerciseProgress[0].exerciseName, u"پرس"_s);
    ASSERT_EQ(report.exerciseProgress[0].points.size(), 2);
    // Points run from oldest to newest, the reverse of the order in which the sessions were
    // passed.
    EXPECT_EQ(report.exerciseProgress[0].points[0].date, a);
    // The zero-rep set gives a point with no value.
    EXPECT_EQ(report.exerciseProgress[1].points[0], (ExerciseProgressPoint{b, {}, {}, {}, {}, {}}));
}

TEST_F(FitnessAnalyticsCalculatorTest, RefusesARangeThatDoesNotMoveForward)
{
    // The end is three hours after the start but on the same calendar day, so the range holds no
    // whole day and is refused.
    EXPECT_THROW(calculator.calculate({}, from, {}, {}, from.add(3h), {}), ArgumentError);
}

TEST(GetFitnessAnalyticsTest, AllTimeStartsAtTheEarliestRecordReadWhateverItsStatus)
{
    auto repository = std::make_shared<RangeRecordingFitness>();
    auto clock = std::make_shared<testing::FakeClockService>(DateTime::local(2025, 3, 15, 10));
    // The draft is the earliest record. It moves the start of the report to 1 March even though it
    // is not counted as a workout.
    repository->workouts = {analyticsWorkout(u"d"_s, DateTime::local(2025, 3, 1, 9), WorkoutSessionStatus::draft)};
    repository->steps = {stepsOn(DateTime::local(2025, 3, 5), 10)};
    const GetFitnessAnalytics analytics(repository, clock);

    const auto all = wait(analytics(u"u1"_s, FitnessTimeRange::allTime));
    EXPECT_EQ(all.from, DateTime::local(2025, 3, 1));
    // 1 to 15 March, both included.
    EXPECT_EQ(all.days.size(), 15);
    EXPECT_EQ(all.workoutCount, 0);
    // For all time a single read of the workouts is enough; the shorter range below needs two.
    EXPECT_EQ(repository->reads, (QStringList{u"activities"_s, u"workouts"_s, u"steps"_s}));

    // Emptying both lists makes the indexes below start from the weekly call.
    repository->reads.clear();
    repository->windows.clear();
    const auto week = wait(analytics(u"u1"_s, FitnessTimeRange::sevenDays));
    EXPECT_EQ(week.days.size(), 7);
    EXPECT_EQ(repository->reads, (QStringList{u"activities"_s, u"workouts"_s, u"workouts"_s, u"steps"_s}));
    // Index 2 is the second workouts read. It has no bound on either side, so it reaches past the
    // week that the other reads cover.
    EXPECT_EQ(repository->windows[2], (ReadWindow{std::nullopt, std::nullopt}));

    repository->workouts.clear();
    repository->steps.clear();
    const auto empty = wait(analytics(u"u1"_s, FitnessTimeRange::allTime));
    // With no record to start from, the report falls back to today alone, so it still has one day.
    EXPECT_EQ(empty.days.size(), 1);
    EXPECT_EQ(empty.from, DateTime::local(2025, 3, 15));
}

} // namespace
} // namespace vevuvi
