/*
 * Checks how a wellness coordinator folds records from seven stores into one summary per local
 * day, and how its watch rebuilds that summary when data changes. The stores are in-memory fakes
 * that hand back whatever lists a test put in them and ignore the requested range and user, so any
 * filtering, sorting or choosing seen in a result is the coordinator's own work. Range tests fill
 * the lists first and then wait for one summary. Watch tests publish on the shared event bus and
 * pump the event loop until listeners have been called. The calorie goal doubles as a build
 * counter, because it grows by one with each read.
 */
#include "features/wellness/domain/wellness_trend_coordinator.h"

#include "core/errors/core_error.h"
#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/cycle_tracker/domain/cycle_repository.h"
#include "features/energy_map/domain/repositories/energy_repository.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "features/water/domain/water_repository.h"
#include "features/weight/domain/weight_repository.h"
#include "support/event_pump.h"
#include "support/expect_throws.h"
#include "support/fitness_repository_stub.h"
#include "support/nutrition_repository_stub.h"
#include "support/report_capture.h"
#include "support/wait_for.h"

#include <QCoroTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Numbers its goal reads and can delay or fail them, which lets the watch tests tell builds apart,
// overlap them with events and break them on demand.
class Food final : public testing::NutritionRepositoryStub {
public:
    QList<FoodEntry> entries;
    double goal = 2000;
    int goalReads = 0;
    int reading = 0;
    // Highest number of goal reads that were open together. It stays at 1 as long as builds run
    // one after another.
    int mostAtOnce = 0;
    bool fail = false;
    // Each read waits a little, so that changes arrive while a build runs.
    bool slow = false;
    // Both bounds are ignored, so an entry outside the range reaches the coordinator, which has to
    // drop it by itself.
    QCoro::Task<QList<FoodEntry>> getEntriesForRange(DateTime, DateTime) override { co_return entries; }
    QCoro::Task<double> getDailyCalorieGoal() override
    {
        // The read's number is kept in a local because `goalReads` may move on while this
        // coroutine sleeps. With a goal of 2000 the first read returns 2001 and the sixth 2006, so
        // a summary's goal tells which read it came from.
        const int read = ++goalReads;
        // Counted before the sleep, so a second read that starts during the wait would lift the
        // maximum to 2.
        mostAtOnce = std::max(mostAtOnce, ++reading);
        if (slow)
            co_await QCoro::sleepFor(5ms);
        // Lowered before the possible throw; otherwise a failed read would stay counted and the
        // next one would look like an overlap.
        --reading;
        // Looked up after the wait, so the flag's value at the end of the sleep decides, not its
        // value when the read began.
        if (fail)
            throw StateError(u"food log closed"_s);
        co_return goal + read;
    }
};

class Water final : public WaterRepository {
public:
    QList<WaterIntake> intakes;
    QCoro::Task<QList<WaterIntake>> getIntakes() override { co_return intakes; }
    QCoro::Task<QList<WaterIntake>> getIntakesForDay(DateTime) override { co_return intakes; }
    QCoro::Task<QList<WaterIntake>> getIntakesForRange(DateTime, DateTime) override { co_return intakes; }
    // A fixed goal, since the tests here vary only the calorie goal between builds.
    QCoro::Task<HydrationSettings> getSettings() override { co_return HydrationSettings{.dailyGoalMl = 2000}; }
    QCoro::Task<void> saveIntake(WaterIntake) override { co_return; }
    QCoro::Task<void> deleteIntake(QString) override { co_return; }
    QCoro::Task<void> saveSettings(HydrationSettings) override { co_return; }
};

class Weight final : public WeightRepository {
public:
    QList<WeightEntry> entries;
    QCoro::Task<QList<WeightEntry>> getEntries() override { co_return entries; }
    // Returns entries in the order the test listed them, which leaves sorting by time to the
    // coordinator.
    QCoro::Task<QList<WeightEntry>> getEntriesForRange(DateTime, DateTime) override { co_return entries; }
    QCoro::Task<WeightSettings> getSettings() override { co_return WeightSettings{}; }
    QCoro::Task<void> saveEntry(WeightEntry) override { co_return; }
    QCoro::Task<void> deleteEntry(QString) override { co_return; }
    QCoro::Task<void> saveSettings(WeightSettings) override { co_return; }
};

// The three getters ignore user and dates, so sessions of any status and repeated step records for
// one day all reach the coordinator.
class Fitness final : public testing::FitnessRepositoryStub {
public:
    QList<FitnessActivity> activities;
    QList<WorkoutSession> sessions;
    QList<StepDailyRecord> steps;
    QCoro::Task<QList<FitnessActivity>> getActivities(QString, std::optional<DateTime>,
                                                      std::optional<DateTime>) override
    {
        co_return activities;
    }
    QCoro::Task<QList<WorkoutSession>> getWorkoutSessions(QString, std::optional<DateTime>,
                                                          std::optional<DateTime>) override
    {
        co_return sessions;
    }
    QCoro::Task<QList<StepDailyRecord>> getStepRecords(QString, std::optional<DateTime>,
                                                       std::optional<DateTime>) override
    {
        co_return steps;
    }
};

class Energy final : public EnergyRepository {
public:
    QList<MorningCheckIn> checkIns;
    QList<SleepRecord> sleep;
    std::optional<EnergyProfile> getProfile(const QString &) const override { return std::nullopt; }
    QCoro::Task<EnergyProfile> saveProfile(EnergyProfile profile) override { co_return profile; }
    // Unlike most of the other stores, this one answers check-ins and sleep records directly
    // instead of through a coroutine.
    QList<MorningCheckIn> getCheckIns(const QString &, const DateTime &, const DateTime &) const override
    {
        return checkIns;
    }
    std::optional<MorningCheckIn> getCheckInForDate(const QString &, const DateTime &) const override
    {
        return std::nullopt;
    }
    QCoro::Task<MorningCheckIn> saveCheckIn(MorningCheckIn checkIn) override { co_return checkIn; }
    QList<SleepRecord> getSleepRecords(const QString &, const DateTime &, const DateTime &) const override
    {
        return sleep;
    }
    QCoro::Task<SleepRecord> saveSleepRecord(SleepRecord record) override { co_return record; }
};

class Reviews final : public NightlyReviewRepository {
public:
    QList<NightlyReview> reviews;
    // The query carries dates but no user, so reviews of several users can come back together and
    // the coordinator has to pick out its own.
    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return reviews;
    }
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { co_return std::nullopt; }
    // Returns an empty handle and drops both listeners: changes reach the coordinator's watch
    // through the event bus in these tests, not through this store.
    WatchHandle watchReviews(ReviewsListener, ErrorListener) override { return {}; }
    QCoro::Task<NightlyReview> save(NightlyReview review) override { co_return review; }
};

class Cycles final : public CycleRepository {
public:
    using CycleRepository::getDayLogs;
    QList<MenstrualCycle> cycles;
    QList<CycleDayLog> logs;
    QCoro::Task<CycleSettings> getSettings(QString userId) override { co_return CycleSettings(userId); }
    QCoro::Task<std::optional<CycleProfile>> getProfile(QString) override { co_return std::nullopt; }
    QCoro::Task<QList<MenstrualCycle>> getCycles(QString) override { co_return cycles; }
    // Declaring this overload would hide others of the same name in the base class; the
    // using-declaration above keeps them callable.
    QCoro::Task<QList<CycleDayLog>> getDayLogs(QString) override { co_return logs; }
};

// Builds a local time in June 2025. Noon is the default so that a test which cares only about the
// day stays clear of midnight.
DateTime at(int day, int hour = 12, int minute = 0)
{
    return DateTime::local(2025, 6, day, hour, minute);
}

// Members are built in the order they are declared, so the stores, the bus and the user id must
// stand above the coordinator that receives them. Tests change the stores through the shared
// pointers after construction.
class WellnessTrendCoordinatorTest : public ::testing::Test {
protected:
    std::shared_ptr<Food> food = std::make_shared<Food>();
    std::shared_ptr<Water> water = std::make_shared<Water>();
    std::shared_ptr<Weight> weight = std::make_shared<Weight>();
    std::shared_ptr<Fitness> fitness = std::make_shared<Fitness>();
    std::shared_ptr<Energy> energy = std::make_shared<Energy>();
    std::shared_ptr<Reviews> reviews = std::make_shared<Reviews>();
    std::shared_ptr<Cycles> cycles = std::make_shared<Cycles>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    // The blanks around the id are deliberate. Reviews stored under "u1" are still expected to
    // match, so the coordinator has to trim the id before comparing.
    QString userId = u" u1 "_s;

    // The user id comes from a callback that reads the member when called, so a test can assign
    // another id after the coordinator exists. The callback captures the fixture, which outlives
    // the coordinator it owns.
    WellnessTrendCoordinator coordinator{{food, water, weight, fitness, energy, reviews, cycles,
                                          [this]() -> QCoro::Task<QString> { co_return userId; }, bus}};

    // Blocks until the coroutine has finished. An exception from the build comes out of this call,
    // which the inverted-range check depends on.
    WellnessPeriodSummary summary(DateTime from, DateTime to)
    {
        return testing::waitFor(coordinator.getPeriodSummary(from, to));
    }

    // Only the kind and the time vary; action and record id are fixed. An empty time means a
    // change not tied to any day.
    void publish(WellnessDataKind kind, std::optional<DateTime> effectiveAt)
    {
        bus->publish(WellnessDataChangedEvent({u"updated"_s, u"id"_s, kind, effectiveAt}));
    }
};

// Checks that hours are cut off both ends and that the days between them are counted by calendar.
// The first case ends eleven hours before it starts yet is valid, because both ends fall on 2
// June. The February case gives 27, 28, 1 and 2, so four days across a month's end.
TEST_F(WellnessTrendCoordinatorTest, RangeIsReducedToLocalDays)
{
    const struct {
        DateTime from, to;
        qsizetype days;
    } cases[] = {
        {at(2, 18), at(2, 7), 1},
        {at(2, 0), at(8, 23, 59), 7},
        {DateTime::local(2025, 2, 27), DateTime::local(2025, 3, 2), 4},
        // Tehran's clocks went from 00:00 to 01:00 on 2021-03-22.
        {DateTime::local(2021, 3, 20), DateTime::local(2021, 3, 23, 22), 4},
    };
    for (const auto &c : cases) {
        const WellnessPeriodSummary s = summary(c.from, c.to);
        ASSERT_EQ(s.days.size(), c.days);
        EXPECT_TRUE(s.from.isAtSameMomentAs(DateTime::local(c.from.year(), c.from.month(), c.from.day())));
        for (qsizetype i = 1; i < s.days.size(); ++i) {
            EXPECT_TRUE(s.days[i].date.isAfter(s.days[i - 1].date));
            // Twenty-five hours after the start of a day lies in the following day whether the day
            // lasts 23, 24 or 25 hours. Adding 24 would stay on the same date when a day has 25.
            // So this shows that no date is skipped or repeated, even where the clocks change.
            EXPECT_EQ(s.days[i].date.day(), s.days[i - 1].date.add(std::chrono::hours(25)).day());
        }
        // The summary's end is the start of its last day, not the last moment of that day.
        EXPECT_TRUE(s.days.last().date.isAtSameMomentAs(s.to));
    }
    // Here the end lies on an earlier day, 2 June against 3 June, so it is refused, although the
    // gap is only thirteen hours. The first case above shows that an earlier hour on the same day
    // is not enough for that.
    const ArgumentError error = testing::expectThrows<ArgumentError>([&] { summary(at(3), at(2, 23)); });
    EXPECT_EQ(error.name(), u"to"_s);
    EXPECT_EQ(error.message(), u"The wellness period end must not be before the start."_s);
}

// Entries belong to the local day of their time, whatever zone that time was written in.
// Non-finite calories still count as an entry but add nothing to the sum.
TEST_F(WellnessTrendCoordinatorTest, RecordsLandOnTheLocalDayOfTheirTime)
{
    // 21:00 UTC is 00:30 of the next day in Tehran, still the same day in UTC.
    const bool tehran = qgetenv("TZ") == "Asia/Tehran";
    // In Tehran the 500 moves to 3 June, giving 300 on the 2nd and 500 + 200 = 700 on the 3rd.
    // Otherwise it stays on the 2nd, giving 300 + 500 = 800 and then 200. The 900 on the 9th is
    // past the range and must appear nowhere.
    food->entries = {FoodEntry{.id = u"utc"_s, .calories = 500, .consumedAt = DateTime::utc(2025, 6, 2, 21)},
                     FoodEntry{.id = u"local"_s, .calories = 300, .consumedAt = at(2, 23, 59)},
                     FoodEntry{.id = u"next"_s, .calories = 200, .consumedAt = at(3, 0, 0)},
                     FoodEntry{.id = u"nan"_s, .calories = std::nan(""), .consumedAt = at(4)},
                     FoodEntry{.id = u"inf"_s, .calories = INFINITY, .consumedAt = at(4)},
                     FoodEntry{.id = u"outside"_s, .calories = 900, .consumedAt = at(9)}};
    const WellnessPeriodSummary s = summary(at(2), at(4));
    const struct {
        int entries;
        double calories;
    } expected[] = {
        {tehran ? 1 : 2, tehran ? 300.0 : 800.0},
        {tehran ? 2 : 1, tehran ? 700.0 : 200.0},
        {2, 0},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.days[i].foodEntryCount, expected[i].entries);
        EXPECT_DOUBLE_EQ(s.days[i].calories, expected[i].calories);
    }
    // One NaN let into a sum would make the average NaN as well, so this guards the totals along
    // with the single days.
    EXPECT_TRUE(std::isfinite(s.averageCaloriesOnTrackedDays()));
    EXPECT_DOUBLE_EQ(s.days[2].calorieProgress(), 0);
}

TEST_F(WellnessTrendCoordinatorTest, WeightsAreSortedAndNonNumbersIgnored)
{
    // Listed out of order on purpose. By time the usable ones are 82 on the 2nd, 81 on the 4th at
    // 7:00 and 80.5 on the 4th at 8:00, so the first is 82, the last 80.5 and the change -1.5.
    weight->entries = {WeightEntry{.id = u"b"_s, .weightKg = 80.5, .recordedAt = at(4, 8)},
                       WeightEntry{.id = u"nan"_s, .weightKg = std::nan(""), .recordedAt = at(5, 8)},
                       WeightEntry{.id = u"a"_s, .weightKg = 82, .recordedAt = at(2, 8)},
                       WeightEntry{.id = u"c"_s, .weightKg = 81, .recordedAt = at(4, 7)}};
    const WellnessPeriodSummary s = summary(at(2), at(5));
    EXPECT_EQ(s.firstWeightKg, 82);
    EXPECT_EQ(s.lastWeightKg, 80.5);
    EXPECT_DOUBLE_EQ(*s.weightChangeKg(), -1.5);
    EXPECT_EQ(s.days[2].weightEntryCount, 2);
    // With two weights on one day the later one stands for the day, though it comes first in the
    // list.
    EXPECT_EQ(s.days[2].weightKg, 80.5);
    // Unlike food, a weight that is not a number is left out of the count too, so the 5th is no
    // tracked day and the total stays at two.
    EXPECT_EQ(s.days[3].weightEntryCount, 0);
    EXPECT_EQ(s.weightTrackedDays(), 2);
}

// Covers which record speaks for a day when several compete, and which day a record belongs to
// when it crosses midnight. The range is Monday the 2nd to Thursday the 5th.
TEST_F(WellnessTrendCoordinatorTest, ChoosesTheDaysRecords)
{
    // 2025-06-02 is a Monday.
    const auto sleep = [](QString id, DateTime start, Duration length, DateTime created) {
        return SleepRecord{
            .id = id, .userId = u"u1"_s, .sleepStart = start, .wakeTime = start.add(length), .createdAt = created};
    };
    // A night belongs to the day of waking: 23:00 on the 2nd plus eight hours ends on the 3rd, so
    // Tuesday gets 480 minutes. Both nights ending on the 5th are in range, and the one created at
    // 9:00 gives Thursday its 300 minutes instead of 540.
    energy->sleep = {
        sleep(u"monday-night"_s, at(2, 23), 8h, at(3, 8)),
        // Longer than a day by a microsecond: ignored, the check-in's minutes stand.
        sleep(u"too-long"_s, at(3, 7), 24h + 1us, at(4, 9)),
        // Two nights ending on the 5th: the later created wins though it is shorter.
        sleep(u"first"_s, at(4, 22), 9h, at(5, 8)),
        sleep(u"second"_s, at(5, 1), 5h, at(5, 9)),
    };
    // Two check-ins for one day: the one submitted at 9:00 supplies mood, energy and sleep minutes
    // together, while the count still says 2. Its 390 minutes are used because the only sleep
    // record ending that day is too long.
    energy->checkIns = {
        MorningCheckIn{.id = u"c1"_s,
                       .date = at(4, 0),
                       .sleepMinutes = 400,
                       .moodScore = 6,
                       .energyScore = 7,
                       .submittedAt = at(4, 8)},
        MorningCheckIn{.id = u"c2"_s,
                       .date = at(4, 0),
                       .sleepMinutes = 390,
                       .moodScore = 8,
                       .energyScore = 9,
                       .submittedAt = at(4, 9)},
    };
    // The draft has no submission time and is not counted. Of this user's two reviews for the 3rd,
    // "older" was submitted later but updated earlier, at 21:00 against 22:00, and "sent" with
    // mood 7 wins. So the update time decides, not the submission time.
    reviews->reviews = {
        NightlyReview{.id = u"draft"_s, .reviewDate = at(2, 0), .moodScore = 3, .userId = u"u1"_s},
        NightlyReview{.id = u"older"_s,
                      .reviewDate = at(3, 0),
                      .submittedAt = at(3, 23),
                      .moodScore = 2,
                      .userId = u"u1"_s,
                      .updatedAt = at(3, 21)},
        NightlyReview{.id = u"sent"_s,
                      .reviewDate = at(3, 0),
                      .submittedAt = at(3, 22),
                      .moodScore = 7,
                      .userId = u"u1"_s,
                      .updatedAt = at(3, 22)},
        // Another user's review of the same day is not this user's.
        NightlyReview{.id = u"other"_s,
                      .reviewDate = at(3, 0),
                      .submittedAt = at(3, 23),
                      .moodScore = 1,
                      .userId = u"u2"_s,
                      .updatedAt = at(3, 23)},
    };
    // Even the running and the cancelled session get an end time, so the status alone can keep
    // them out of the completed count.
    const auto session = [](QString id, WorkoutSessionStatus status, DateTime start) {
        WorkoutSession s;
        s.id = id;
        s.status = status;
        s.startedAt = start;
        s.endedAt = start.add(2h);
        return s;
    };
    // Runs from 23:00 on Monday to 1:00 on Tuesday and counts for Monday: a workout belongs to the
    // day it started, unlike a night's sleep.
    fitness->sessions = {session(u"late"_s, WorkoutSessionStatus::completed, at(2, 23)),
                         session(u"running"_s, WorkoutSessionStatus::inProgress, at(3)),
                         session(u"dropped"_s, WorkoutSessionStatus::cancelled, at(3))};
    // Two records of one day are not added up: the day shows 6000 steps, not 10000, while the
    // record count is 2.
    fitness->steps = {StepDailyRecord{.date = at(3, 0), .steps = 4000},
                      StepDailyRecord{.date = at(3, 0), .steps = 6000}};
    FitnessActivity walk;
    walk.startedAt = at(5, 18);
    // The half second is dropped: 90 whole seconds make exactly 1.5 minutes, where 90.5 would make
    // about 1.508 and fail the check.
    walk.duration = 90s + 500ms;
    fitness->activities = {walk};
    // The cycle that began on the 1st is already running on Monday but must not mark it as a
    // start; the one of the 5th marks Thursday.
    cycles->cycles = {MenstrualCycle({.id = u"before"_s, .userId = u"u1"_s, .startDate = at(1, 0)}),
                      MenstrualCycle({.id = u"inside"_s, .userId = u"u1"_s, .startDate = at(5, 0)})};
    // Both logs are for days in range, but only the first holds an observation of bleeding. The
    // second shows that a log alone counts as a log and not as bleeding.
    cycles->logs = {CycleDayLog({.id = u"l1"_s,
                                 .userId = u"u1"_s,
                                 .date = at(2, 0),
                                 .observations = {.bleeding = BleedingIntensity::light}}),
                    CycleDayLog({.id = u"l2"_s, .userId = u"u1"_s, .date = at(3, 0)})};

    const WellnessPeriodSummary s = summary(at(2), at(5));
    const WellnessDaySummary &mon = s.days[0], &tue = s.days[1], &wed = s.days[2], &thu = s.days[3];
    EXPECT_EQ(tue.sleepMinutes, 480);
    EXPECT_EQ(wed.sleepMinutes, 390);
    EXPECT_EQ(thu.sleepMinutes, 300);
    EXPECT_EQ(wed.checkInCount, 2);
    EXPECT_EQ(wed.morningMood, 8);
    EXPECT_EQ(wed.energy, 9);
    EXPECT_EQ(mon.nightlyReviewCount, 0);
    EXPECT_FALSE(mon.nightlyMood);
    EXPECT_EQ(tue.nightlyMood, 7);
    EXPECT_EQ(mon.completedWorkouts, 1);
    EXPECT_EQ(tue.completedWorkouts, 0);
    EXPECT_EQ(tue.steps, 6000);
    EXPECT_EQ(tue.stepRecordCount, 2);
    EXPECT_DOUBLE_EQ(thu.fitnessActivityMinutes, 1.5);
    EXPECT_FALSE(mon.cycleStarted);
    EXPECT_TRUE(thu.cycleStarted);
    EXPECT_TRUE(mon.observedCycleBleeding);
    EXPECT_EQ(tue.cycleLogCount, 1);
    EXPECT_FALSE(tue.observedCycleBleeding);
}

// An id of nothing but blanks counts as no user. The fakes would return their check-ins and steps
// to anyone, so the zero counts come from the coordinator leaving those domains out, while food is
// still summarised.
TEST_F(WellnessTrendCoordinatorTest, BlankUserLeavesOutThePerUserDomains)
{
    userId = u"  "_s;
    food->entries = {FoodEntry{.calories = 100, .consumedAt = at(2)}};
    energy->checkIns = {MorningCheckIn{.date = at(2, 0), .submittedAt = at(2, 8)}};
    fitness->steps = {StepDailyRecord{.date = at(2, 0), .steps = 10}};
    reviews->reviews = {
        NightlyReview{.reviewDate = at(2, 0), .submittedAt = at(2, 22), .moodScore = 4, .userId = u"u1"_s}};
    const WellnessPeriodSummary s = summary(at(2), at(2));
    EXPECT_EQ(s.days[0].foodEntryCount, 1);
    EXPECT_EQ(s.days[0].checkInCount, 0);
    EXPECT_EQ(s.days[0].stepRecordCount, 0);
    EXPECT_EQ(s.days[0].nightlyReviewCount, 0);
}

// The filter is static and needs no stores. Its bounds are given at noon, yet midnight on the 2nd
// and 23:59 on the 8th both pass, so whole local days are compared. A weight change passes even
// from before the range, and a change without a time passes for any range.
TEST(WellnessEventFilterTest, ChangesOutsideTheRangeAreIgnoredExceptWeightAndTimeless)
{
    const DateTime from = at(2), to = at(8);
    const struct {
        WellnessDataKind kind;
        std::optional<DateTime> time;
        bool affects;
    } cases[] = {
        {WellnessDataKind::nutrition, at(1, 23, 59), false},
        {WellnessDataKind::nutrition, at(2, 0), true},
        {WellnessDataKind::hydration, at(8, 23, 59), true},
        {WellnessDataKind::sleep, at(9, 0), false},
        {WellnessDataKind::weight, at(1), true},
        {WellnessDataKind::cycle, std::nullopt, true},
        {WellnessDataKind::medication, at(4), true},
        {WellnessDataKind::fitness, DateTime::utc(2025, 6, 1, 12), false},
    };
    for (const auto &c : cases) {
        const WellnessDataChangedEvent event({u"created"_s, u"x"_s, c.kind, c.time});
        EXPECT_EQ(WellnessTrendCoordinator::eventAffectsPeriod(event, from, to), c.affects)
            << enumName(c.kind).toStdString();
    }
}

// Follows one watch through a first build, queued changes, a failure and a cancel. The numbered
// goals show which reads led to summaries and in what order.
TEST_F(WellnessTrendCoordinatorTest, WatchBuildsOncePerAcceptedChangeInOrder)
{
    // The short sleep keeps a build open while the next events are published, so they really
    // arrive in the middle of one or wait behind it.
    food->slow = true;
    QList<double> goals;
    int errors = 0;
    WatchHandle watch = coordinator.watchPeriodSummary(
        at(2), at(8), [&](const WellnessPeriodSummary &s) { goals.append(s.calorieGoal); },
        [&](std::exception_ptr) { ++errors; });
    // Nothing may be delivered before the watch call has returned, as the caller does not hold its
    // handle until then.
    EXPECT_TRUE(goals.isEmpty());
    ASSERT_TRUE(testing::pumpUntil([&] { return goals.size() == 1; }));
    // Of the four changes, the nutrition one on the 1st is outside the range and dropped. The
    // other three each bring a build, so with the first one there are four summaries.
    publish(WellnessDataKind::nutrition, at(3));
    publish(WellnessDataKind::nutrition, at(1));
    publish(WellnessDataKind::weight, at(1));
    publish(WellnessDataKind::sleep, std::nullopt);
    ASSERT_TRUE(testing::pumpUntil([&] { return goals.size() == 4; }));
    // The wait above ends at the fourth summary; the extra turns give an unwanted fifth one time
    // to show up before the list is compared.
    testing::pumpTurns(40);
    EXPECT_EQ(goals, (QList<double>{2001, 2002, 2003, 2004}));
    EXPECT_EQ(food->mostAtOnce, 1);
    EXPECT_EQ(errors, 0);

    // A failing build is one error; the next change builds again.
    food->fail = true;
    // This build makes the fifth read and throws, so 2005 is never delivered. The flag is cleared
    // only after the error has arrived, because the read looks at it after its sleep.
    publish(WellnessDataKind::hydration, at(4));
    ASSERT_TRUE(testing::pumpUntil([&] { return errors == 1; }));
    food->fail = false;
    publish(WellnessDataKind::hydration, at(4));
    ASSERT_TRUE(testing::pumpUntil([&] { return goals.size() == 5; }));
    // The sixth read, which shows that the failure neither ended the watch nor was tried again by
    // itself.
    EXPECT_EQ(goals.last(), 2006);
    EXPECT_EQ(errors, 1);

    // Cancelled during a build: nothing more arrives.
    publish(WellnessDataKind::hydration, at(4));
    // Stops when the seventh read has begun. It is still in its sleep, so the cancel below falls
    // in the middle of a build.
    ASSERT_TRUE(testing::pumpUntil([&] { return food->goalReads == 7; }));
    watch.cancel();
    publish(WellnessDataKind::hydration, at(4));
    testing::pumpTurns(60);
    EXPECT_EQ(goals.size(), 5);
    // Still seven: the change published after the cancel started no build, and the one in progress
    // delivered nothing.
    EXPECT_EQ(food->goalReads, 7);
}

// An exception from the listener goes to the error report and must not stop later builds. The
// second call, caused by a new event, proves that the watch survived.
TEST_F(WellnessTrendCoordinatorTest, AThrowingListenerIsReportedAndTheWatchGoesOn)
{
    // Declared before the watch, so reports are captured from the first delivery until after the
    // watch is destroyed.
    testing::ReportCapture reports;
    int calls = 0;
    WatchHandle watch = coordinator.watchPeriodSummary(at(2), at(8), [&](const WellnessPeriodSummary &) {
        if (++calls == 1)
            throw StateError(u"listener failed"_s);
    });
    ASSERT_TRUE(testing::pumpUntil([&] { return calls == 1; }));
    publish(WellnessDataKind::nutrition, at(3));
    ASSERT_TRUE(testing::pumpUntil([&] { return calls == 2; }));
    EXPECT_EQ(reports.count(), 1);
}

// An impossible range does not throw from the watch call; it reaches the error listener later,
// with the same name and message as a direct request.
TEST_F(WellnessTrendCoordinatorTest, WatchOfAnInvertedRangeGivesOnlyTheError)
{
    int summaries = 0;
    QStringList errors;
    WatchHandle watch = coordinator.watchPeriodSummary(
        at(5), at(4), [&](const WellnessPeriodSummary &) { ++summaries; },
        [&](std::exception_ptr error) {
            try {
                std::rethrow_exception(error);
            } catch (const ArgumentError &e) {
                errors.append(e.name() + u": "_s + e.message());
            }
        });
    ASSERT_TRUE(testing::pumpUntil([&] { return !errors.isEmpty(); }));
    // A change without a time would pass the filter of any range, so the silence that follows
    // shows that no build is tried for this watch.
    publish(WellnessDataKind::nutrition, std::nullopt);
    testing::pumpTurns(40);
    EXPECT_EQ(errors, QStringList{u"to: The wellness period end must not be before the start."_s});
    EXPECT_EQ(summaries, 0);
    // Zero reads mean the range was refused before the food store was asked for its goal.
    EXPECT_EQ(food->goalReads, 0);
}

} // namespace
} // namespace vevuvi
