/*
 * Checks how records from many life sources become one snapshot per calendar day. Most tests fill
 * a LifeSnapshotSources by hand and pass it straight to _buildSnapshots, so they need no
 * repositories and no waiting. The loading tests put ScriptedLifeSources behind the builder and
 * run its asynchronous calls through waitFor, which covers failing reads, read spans and absent
 * repositories. The small factories at the top place records in March 2026, where a day number
 * maps directly to a snapshot's index. The last tests cover clock changes and the rates of a
 * single snapshot.
 */
#include "features/analytics/domain/life_snapshot_builder.h"

#include "life_source_fakes.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::Fail;
using testing::ScriptedLifeSources;

// Noon is the default so that a record lies well inside its day. Tests that care about a day's
// edge pass the hour themselves, with 0 for midnight.
DateTime at(int day, int hour = 12, int minute = 0)
{
    return DateTime::local(2026, 3, day, hour, minute);
}

CycleDayLog cycleLog(const DateTime &date, CycleDayObservations observations)
{
    // Each log gets the same id and user, so two logs of one day differ only in their observations
    // and their place in the list.
    return CycleDayLog({.id = u"log"_s, .userId = u"u1"_s, .date = date, .observations = std::move(observations)});
}

CyclePainEntry pain(CycleIntensity intensity)
{
    return {.intensity = intensity};
}

CycleSymptomEntry symptom(CycleIntensity intensity)
{
    return {.intensity = intensity};
}

// A window of March 2026 from day 1 to day `lastDay`.
LifeSnapshotSources window(int lastDay = 7)
{
    LifeSnapshotSources sources;
    sources.from = DateTime::local(2026, 3, 1);
    // This is the midnight that opens the last day, yet that day belongs to the window: the
    // default of 7 yields seven snapshots, not six.
    sources.to = DateTime::local(2026, 3, lastDay);
    return sources;
}

// The snapshot of March `day`.
const LifeDailySnapshot &dayOf(const QList<LifeDailySnapshot> &snapshots, int day)
{
    // Valid only for a window that starts on day 1 and has one snapshot per day: March 3 is index
    // 2. With a window starting elsewhere it would return the wrong day, and an out-of-range day
    // breaks the precondition of QList::at.
    return snapshots.at(day - 1);
}

// The creation time matters to the expected day only when a task has neither a scheduled nor a due
// time, so most callers leave it at its default.
Task task(const QString &id, TaskStatus status, std::optional<DateTime> scheduled, std::optional<DateTime> due,
          std::optional<DateTime> completed, DateTime created = at(1))
{
    TaskFields fields;
    fields.id = id;
    fields.title = u"کار"_s;
    fields.status = status;
    fields.scheduledAt = scheduled;
    fields.dueAt = due;
    fields.completedAt = completed;
    fields.createdAt = created;
    fields.updatedAt = created;
    return Task(std::move(fields));
}

Habit habit(const QString &id, DateTime created = at(1, 8), double target = 1.0, bool archived = false)
{
    HabitFields fields;
    fields.id = id;
    fields.title = u"عادت"_s;
    fields.targetValue = target;
    fields.isArchived = archived;
    fields.createdAt = created;
    fields.updatedAt = created;
    return Habit(std::move(fields));
}

HabitCompletion completion(const QString &habitId, int day, double value = 1.0)
{
    // The id joins habit and day, so habit b on day 2 gives b2. The habit loader test reads its
    // expected order from these ids, and two completions of one habit on one day would share an
    // id.
    return HabitCompletion{
        .id = habitId + QString::number(day), .habitId = habitId, .date = at(day, 0), .value = value};
}

CalendarEvent event(DateTime start, DateTime end, CalendarEventStatus status = CalendarEventStatus::confirmed)
{
    CalendarEventFields fields;
    // The id comes from the start alone, so two events that start at the same moment would share
    // it.
    fields.id = start.toIso8601String();
    fields.title = u"جلسه"_s;
    fields.start = start;
    fields.end = end;
    fields.status = status;
    fields.createdAt = start;
    fields.updatedAt = start;
    return CalendarEvent(std::move(fields));
}

// The day is taken from the scheduled time, then the due time, then the creation time. The
// completion time never picks it: the first task is finished on day 4 but counts as planned and
// completed on day 2, where it was scheduled.
TEST(LifeSnapshotBuilderTest, TasksCountOnTheirPrimaryDay)
{
    LifeSnapshotSources sources = window();
    // Cancelled and archived tasks are also scheduled on day 2, so if either were counted, the
    // planned total there would rise above 1.
    sources.tasks = {task(u"abc"_s, TaskStatus::completed, at(2), at(3), at(4)),
                     task(u"bc"_s, TaskStatus::planned, std::nullopt, at(3), at(4)),
                     task(u"none"_s, TaskStatus::inbox, std::nullopt, std::nullopt, std::nullopt, at(5, 9)),
                     task(u"cancelled"_s, TaskStatus::cancelled, at(2), std::nullopt, std::nullopt),
                     task(u"archived"_s, TaskStatus::archived, at(2), std::nullopt, std::nullopt)};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(dayOf(days, 2).tasksPlanned, 1);
    EXPECT_EQ(dayOf(days, 2).tasksCompleted, 1);
    EXPECT_EQ(dayOf(days, 3).tasksPlanned, 1);
    // The task due on day 3 has a completion time but the status planned. The status decides, so
    // it does not count as completed.
    EXPECT_EQ(dayOf(days, 3).tasksCompleted, 0);
    EXPECT_EQ(dayOf(days, 4).tasksPlanned, 0);
    EXPECT_FALSE(dayOf(days, 4).hasTaskData);
    EXPECT_EQ(dayOf(days, 5).tasksPlanned, 1);
    EXPECT_TRUE(dayOf(days, 5).hasTaskData);
}

TEST(LifeSnapshotBuilderTest, AnArchivedHabitIsNeverDueAndItsCompletionsDoNotCount)
{
    LifeSnapshotSources sources = window();
    // The second habit is created on day 5 at 09:00. It is due on the whole of that day, so the
    // count goes from 0 on day 4 to 1 on day 5, while the archived one adds nothing on any day.
    sources.habitData.habits = {habit(u"old"_s, at(1), 1.0, true), habit(u"late"_s, at(5, 9))};
    // Both completions fall on day 2, so the expected count of 1 there shows that the archived
    // habit's completion is left out and the other is kept.
    sources.habitData.completions = {completion(u"old"_s, 2), completion(u"late"_s, 2)};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    for (int day = 1; day <= 4; ++day)
        EXPECT_EQ(dayOf(days, day).habitsScheduled, 0) << day;
    for (int day = 5; day <= 7; ++day)
        EXPECT_EQ(dayOf(days, day).habitsScheduled, 1) << day;
    // Counted on its own day, before the habit's creation.
    EXPECT_EQ(dayOf(days, 2).habitCompletions, 1);
    EXPECT_TRUE(dayOf(days, 2).hasHabitData);
}

// A completion value measured against a target of 5.0, and whether it should count.
struct TargetCase {
    double value;
    bool counts;
};

class HabitTargetTest : public ::testing::TestWithParam<TargetCase> {};

// The tolerance absorbs rounding in stored values: 4.9999999995 falls short by 0.0000000005 and
// still counts, while 4.99 falls short by 0.01 and does not. A NaN must also fail, which depends
// on how the comparison is written, because every ordered comparison with NaN is false.
TEST_P(HabitTargetTest, ACompletionCountsWithinOneBillionthOfTheTarget)
{
    LifeSnapshotSources sources = window();
    sources.habitData.habits = {habit(u"h"_s, at(1), 5.0)};
    sources.habitData.completions = {completion(u"h"_s, 3, GetParam().value)};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    EXPECT_EQ(dayOf(days, 3).habitCompletions, GetParam().counts ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Values, HabitTargetTest,
                         ::testing::Values(TargetCase{4.9999999995, true}, TargetCase{5.0, true},
                                           TargetCase{4.99, false},
                                           TargetCase{std::numeric_limits<double>::quiet_NaN(), false}));

// A sleep record is filed on the day of waking and replaces both minutes and quality of that day's
// check-in. A day without a valid record keeps the check-in's values, including absent ones.
TEST(LifeSnapshotBuilderTest, SleepRecordsReplaceTheCheckInsPair_InvalidOnesAreIgnored)
{
    LifeSnapshotSources sources = window();
    sources.checkIns = {MorningCheckIn{.date = at(2, 0), .sleepMinutes = 400, .sleepQuality = 6},
                        MorningCheckIn{.date = at(3, 0), .sleepMinutes = std::nullopt, .sleepQuality = std::nullopt},
                        MorningCheckIn{.date = at(4, 0), .sleepMinutes = 300, .sleepQuality = 4}};
    sources.sleepRecords = {
        // 25 hours, and a wake time not after the start: both ignored.
        SleepRecord{.sleepStart = at(1, 6), .wakeTime = at(2, 7), .quality = 9},
        SleepRecord{.sleepStart = at(2, 7), .wakeTime = at(2, 7), .quality = 9},
        SleepRecord{.sleepStart = at(3, 23), .wakeTime = at(4, 7, 30), .quality = 8},
    };
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    // Both ignored records wake on day 2. Had either been used, the quality would be 9 and the
    // minutes 1500 or 0 instead of the check-in's 400 and 6.
    EXPECT_EQ(dayOf(days, 2).sleepMinutes, 400);
    EXPECT_EQ(dayOf(days, 2).sleepQuality, 6);
    // The valid record starts on day 3 at 23:00 but leaves nothing here, because only its wake day
    // receives it.
    EXPECT_FALSE(dayOf(days, 3).sleepMinutes.has_value());
    EXPECT_FALSE(dayOf(days, 3).sleepQuality.has_value());
    EXPECT_TRUE(dayOf(days, 3).hasAnyRealData()); // the check-in's mood
    // From 23:00 to 07:30 is 8.5 hours, or 510 minutes, which replaces the check-in's 300.
    EXPECT_EQ(dayOf(days, 4).sleepMinutes, 510);
    EXPECT_EQ(dayOf(days, 4).sleepQuality, 8);
}

TEST(LifeSnapshotBuilderTest, TheLaterOfTwoWeightsOfADayWinsWhateverTheOrder)
{
    LifeSnapshotSources sources = window();
    // The 20:00 entry is listed before the 07:00 one, so simply keeping the last in the list would
    // give 72.0. The NaN entry is the latest of all and must be skipped before times are compared,
    // or it would displace 71.5.
    sources.weightEntries = {WeightEntry{.id = u"b"_s, .weightKg = 71.5, .recordedAt = at(3, 20)},
                             WeightEntry{.id = u"a"_s, .weightKg = 72.0, .recordedAt = at(3, 7)},
                             WeightEntry{.id = u"n"_s, .weightKg = std::nan(""), .recordedAt = at(3, 21)}};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    EXPECT_EQ(dayOf(days, 3).weightKg, 71.5);
    EXPECT_TRUE(dayOf(days, 3).hasWeightData);
}

// Minutes are divided at midnight, but the event counts once on each day it touches: 22:00 to
// 02:00 gives 120 minutes and one event on both days. A cancelled event gives neither.
TEST(LifeSnapshotBuilderTest, AnEventOverMidnightSplitsOverBothDays)
{
    LifeSnapshotSources sources = window();
    sources.calendarEvents = {event(at(2, 22), at(3, 2)), event(at(4, 23), at(5, 0)),
                              event(at(6, 9), at(6, 10), CalendarEventStatus::cancelled)};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    EXPECT_EQ(dayOf(days, 2).calendarMinutes, 120);
    EXPECT_EQ(dayOf(days, 2).calendarEvents, 1);
    EXPECT_EQ(dayOf(days, 3).calendarMinutes, 120);
    EXPECT_EQ(dayOf(days, 3).calendarEvents, 1);
    EXPECT_EQ(dayOf(days, 4).calendarMinutes, 60);
    // Ending exactly at midnight adds nothing to the next day.
    EXPECT_EQ(dayOf(days, 5).calendarEvents, 0);
    EXPECT_FALSE(dayOf(days, 5).hasCalendarData);
    EXPECT_EQ(dayOf(days, 6).calendarEvents, 0);
}

// One set of trips with the same dates. travelData is expected on every day of the window,
// onTripDay3 on the trip's last day.
struct TripCase {
    const char *name;
    QList<TripStatus> statuses;
    bool travelData;
    bool onTripDay3;
};

class TripTest : public ::testing::TestWithParam<TripCase> {};

// Two separate rules are checked. Any trip, even a cancelled one, sets hasTravelData on the whole
// window, while onTrip needs a trip that is not cancelled and a day within its dates. The end date
// is inclusive: a trip ending at midnight of day 3 still covers day 3, but not day 4.
TEST_P(TripTest, TripsMarkTheWindowAndTheDaysOnATrip)
{
    LifeSnapshotSources sources = window();
    for (const TripStatus status : GetParam().statuses)
        sources.trips.append(Trip{.id = u"t"_s, .startDate = at(2, 0), .endDate = at(3, 0), .status = status});
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    for (const LifeDailySnapshot &day : days)
        EXPECT_EQ(day.hasTravelData, GetParam().travelData);
    EXPECT_EQ(dayOf(days, 3).onTrip, GetParam().onTripDay3);
    // Only being on a trip makes a day real. With a cancelled trip hasTravelData is true, yet the
    // day still holds no real data.
    EXPECT_EQ(dayOf(days, 3).hasAnyRealData(), GetParam().onTripDay3);
    EXPECT_FALSE(dayOf(days, 4).onTrip);
    // An empty day is no real data, whatever trips exist.
    EXPECT_FALSE(dayOf(days, 5).hasAnyRealData());
}

// The last case lists the cancelled trip first, so a builder that stopped at the first trip would
// miss the completed one. The lambda supplies the test name suffix, so each case name must be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Trips, TripTest,
    ::testing::Values(TripCase{"none", {}, false, false}, TripCase{"cancelled", {TripStatus::cancelled}, true, false},
                      TripCase{"confirmed", {TripStatus::confirmed}, true, true},
                      TripCase{"cancelledAndCompleted", {TripStatus::cancelled, TripStatus::completed}, true, true}),
    [](const ::testing::TestParamInfo<TripCase> &info) { return std::string(info.param.name); });

// Seconds are cut to whole minutes, but a session counts even when that leaves 0: 30 seconds give
// 0 minutes and one session, and 90 seconds give 1 minute though the session is not completed.
// With no seconds and no completion, the day has no study data.
TEST(LifeSnapshotBuilderTest, StudySessionsCountWholeMinutesAndSessions)
{
    LifeSnapshotSources sources = window();
    sources.educationSetup.studySessions = {
        EducationStudySession{.id = u"a"_s, .actualSeconds = 30, .startedAt = at(2), .completed = true},
        EducationStudySession{.id = u"b"_s, .actualSeconds = 90, .startedAt = at(3), .completed = false},
        EducationStudySession{.id = u"c"_s, .actualSeconds = 0, .startedAt = at(4), .completed = false}};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    EXPECT_EQ(dayOf(days, 2).studyMinutes, 0);
    EXPECT_EQ(dayOf(days, 2).studySessions, 1);
    EXPECT_EQ(dayOf(days, 3).studyMinutes, 1);
    EXPECT_EQ(dayOf(days, 3).studySessions, 1);
    EXPECT_FALSE(dayOf(days, 4).hasStudyData);
}

// Puts several records of each kind on day 2, usually with one that must be ignored or merged, so
// that each total shows which rule was applied.
TEST(LifeSnapshotBuilderTest, OtherSourcesFileOnTheirDays)
{
    LifeSnapshotSources sources = window();
    // 25 minutes 59 seconds is cut to 25, not rounded to 26. The abandoned session adds neither
    // minutes nor a session.
    sources.focusSessions = {
        FocusSession{.startedAt = at(2), .actualDuration = 25min + 59s, .status = FocusSessionStatus::completed},
        FocusSession{.startedAt = at(2), .actualDuration = 10min, .status = FocusSessionStatus::abandoned}};
    // Step records are daily totals, so two for one day are not added: the result is 4200, not
    // 4300.
    sources.stepRecords = {StepDailyRecord{.date = at(2, 0), .steps = 100},
                           StepDailyRecord{.date = at(2, 0), .steps = 4200}};
    // The second activity has no calorie estimate. It still adds its 10 minutes, and the calorie
    // sum stays 150.5 with its flag set by the first.
    sources.activities = {FitnessActivity{.startedAt = at(2), .duration = 30min, .estimatedCalories = 150.5},
                          FitnessActivity{.startedAt = at(2), .duration = 10min}};
    // A completed workout without an end time runs to its update time, here 09:00 to 09:20, or 20
    // minutes. The cancelled hour is dropped, which leaves 45 + 20 from workouts beside the 30 +
    // 10 from activities.
    sources.workoutSessions = {
        WorkoutSession{.startedAt = at(2, 8), .endedAt = at(2, 8, 45), .status = WorkoutSessionStatus::completed},
        WorkoutSession{.startedAt = at(2, 9), .status = WorkoutSessionStatus::completed, .updatedAt = at(2, 9, 20)},
        WorkoutSession{.startedAt = at(2, 10), .endedAt = at(2, 11), .status = WorkoutSessionStatus::cancelled}};
    // Each entry leaves some nutrients unset. These add nothing to the sums and do not stop the
    // entry's calories from counting.
    sources.foodEntries = {FoodEntry{.calories = 500, .consumedAt = at(2), .protein = 20},
                           FoodEntry{.calories = 300, .consumedAt = at(2), .fat = 10, .carbohydrate = 40}};
    // An infinite amount must be skipped, since adding it would leave the day's total infinite.
    sources.waterIntakes = {WaterIntake{.amountMl = 250, .consumedAt = at(2)},
                            WaterIntake{.amountMl = std::numeric_limits<double>::infinity(), .consumedAt = at(2)}};
    sources.cycleDayLogs = {
        cycleLog(at(2, 0), {.bleeding = BleedingIntensity::heavy,
                            .pain = {pain(CycleIntensity::severe)},
                            .symptoms = {symptom(CycleIntensity::mild), symptom(CycleIntensity::moderate)}}),
        cycleLog(at(3, 0), {.bleeding = BleedingIntensity::light, .pain = {pain(CycleIntensity::severe)}}),
        cycleLog(at(3, 0), {.bleeding = BleedingIntensity::none, .pain = {pain(CycleIntensity::mild)}})};
    // A taken dose is filed by when it was taken and a skipped one by when it was scheduled. The
    // logging times on days 5 and 6 would move both away from day 2 if they were used.
    sources.doseLogs = {
        MedicationDoseLog{.status = MedicationDoseStatus::taken, .takenAt = at(2), .loggedAt = at(5)},
        MedicationDoseLog{.status = MedicationDoseStatus::skipped, .scheduledAt = at(2, 8), .loggedAt = at(6)}};
    sources.nightlyReviews = {
        NightlyReview{
            .reviewDate = at(2, 0), .submittedAt = at(2, 22), .moodScore = 7, .focusScore = 6, .anxietyScore = 2},
        NightlyReview{.reviewDate = at(3, 0), .moodScore = 1}};
    sources.readingSessions = {BookReadingSession{.startedAt = at(2), .actualDuration = 12min}};
    sources.readingProgress = {ReadingProgressEntry{.pagesRead = 14, .recordedAt = at(2)}};
    sources.budgetTransactions = {BudgetTransaction{.id = u"b"_s, .occurredAt = at(2)}};
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    const LifeDailySnapshot &d2 = dayOf(days, 2);
    EXPECT_EQ(d2.focusMinutes, 25);
    EXPECT_EQ(d2.focusSessions, 1);
    EXPECT_EQ(d2.steps, 4200);
    EXPECT_EQ(d2.activityMinutes, 30 + 10 + 45 + 20);
    EXPECT_DOUBLE_EQ(d2.activityCalories, 150.5);
    EXPECT_TRUE(d2.hasActivityCalories);
    EXPECT_DOUBLE_EQ(d2.calories, 800);
    EXPECT_DOUBLE_EQ(d2.proteinGrams, 20);
    EXPECT_DOUBLE_EQ(d2.fatGrams, 10);
    EXPECT_DOUBLE_EQ(d2.carbohydrateGrams, 40);
    EXPECT_DOUBLE_EQ(d2.waterMl, 250);
    EXPECT_TRUE(d2.hasBleeding);
    // Severe weighs 3, moderate 2 and mild 1, summed over pains and symptoms. The heavy bleeding
    // sets its own flag and adds nothing here.
    EXPECT_EQ(d2.cycleBurden, 3 + 1 + 2);
    EXPECT_EQ(d2.medicationsTaken, 1);
    EXPECT_EQ(d2.medicationsSkipped, 1);
    EXPECT_EQ(d2.reviewMoodScore, 7);
    EXPECT_EQ(d2.reviewFocusScore, 6);
    EXPECT_EQ(d2.reviewAnxietyScore, 2);
    EXPECT_EQ(d2.readingMinutes, 12);
    EXPECT_EQ(d2.pagesRead, 14);
    EXPECT_EQ(d2.budgetTransactions, 1);
    // The later log of a day replaces the earlier one; a review not submitted counts nowhere.
    EXPECT_FALSE(dayOf(days, 3).hasBleeding);
    // Only the second log's mild pain remains. Adding the two logs would give 4, and keeping the
    // first would give 3.
    EXPECT_EQ(dayOf(days, 3).cycleBurden, 1);
    EXPECT_FALSE(dayOf(days, 3).hasReviewData);
}

TEST(LifeSnapshotBuilderTest, EventMinutesAndCycleBurden)
{
    // The day argument may carry any clock time: 15:00 on day 2 still means the whole of that day,
    // so the part from 22:00 to midnight gives 120.
    EXPECT_EQ(LifeSnapshotBuilder::_eventMinutesOnDay(event(at(2, 22), at(3, 2)), at(2, 15)), 120);
    EXPECT_EQ(LifeSnapshotBuilder::_eventMinutesOnDay(event(at(2, 22), at(3, 2)), at(3, 0)), 120);
    EXPECT_EQ(LifeSnapshotBuilder::_eventMinutesOnDay(event(at(2, 22), at(3, 0)), at(3, 0)), 0);
    // 59 seconds is less than a whole minute, so the result is 0.
    EXPECT_EQ(LifeSnapshotBuilder::_eventMinutesOnDay(event(at(2, 10), at(2, 10, 0) + 59s), at(2, 0)), 0);
    // An event longer than the day is cut to the day at both ends, which leaves 24 × 60 = 1440.
    EXPECT_EQ(LifeSnapshotBuilder::_eventMinutesOnDay(event(at(1, 0), at(4, 0)), at(2, 9)), 1440);
    EXPECT_EQ(LifeSnapshotBuilder::_cycleBurden(cycleLog(at(1, 0), {})), 0);
    // None adds 0, moderate pain 2 and a severe symptom 3.
    EXPECT_EQ(LifeSnapshotBuilder::_cycleBurden(
                  cycleLog(at(1, 0), {.pain = {pain(CycleIntensity::none), pain(CycleIntensity::moderate)},
                                      .symptoms = {symptom(CycleIntensity::severe)}})),
              5);
}

// A failed source must count as an empty one and must not fail the whole call. The sources are
// split between Fail::call and Fail::coroutine so that both kinds of failure are covered.
TEST(LifeSnapshotBuilderTest, WhenEverySourceFailsEveryDayIsEmpty)
{
    ScriptedLifeSources fakes;
    fakes.tasks->tasks = {task(u"t"_s, TaskStatus::completed, at(2), std::nullopt, at(2))};
    fakes.tasks->fail = Fail::call;
    fakes.habits->habits = {habit(u"h"_s)};
    fakes.habits->habitsFail = Fail::coroutine;
    fakes.focus->fail = Fail::call;
    fakes.energy->fail = Fail::call;
    fakes.goals->fail = Fail::call;
    fakes.calendar->fail = Fail::coroutine;
    fakes.nutrition->fail = Fail::call;
    fakes.water->fail = Fail::coroutine;
    fakes.weight->fail = Fail::call;
    fakes.fitness->fail = Fail::coroutine;
    fakes.education->fail = Fail::call;
    fakes.books->fail = Fail::coroutine;
    fakes.cycle->fail = Fail::coroutine;
    fakes.reviews->fail = Fail::call;
    fakes.medications->fail = Fail::coroutine;
    // This trip spans the whole window, so if it got past the failure, every day would be marked
    // as on a trip. The task and the habit above serve the same end.
    fakes.travel->trips = {Trip{.startDate = at(1), .endDate = at(7), .status = TripStatus::confirmed}};
    fakes.travel->fail = Fail::call;
    fakes.budget->fail = Fail::coroutine;
    LifeSnapshotBuilder builder(fakes.repositories());
    const QList<LifeDailySnapshot> days =
        testing::waitFor(builder.snapshots(DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 7), u"u1"_s));
    ASSERT_EQ(days.size(), 7);
    for (const LifeDailySnapshot &day : days) {
        // Comparing the whole snapshot also catches flags such as hasTravelData, which
        // hasAnyRealData does not take into account.
        EXPECT_EQ(day, LifeDailySnapshot::empty(day.date));
        EXPECT_FALSE(day.hasAnyRealData());
    }
}

// Completions are fetched in one read, not one per habit, then limited to the loaded habits and
// the window. They are grouped in the order of the habits and sorted by date within each: b comes
// before a, and b2 before b4 though the fake lists b4 first.
TEST(LifeSnapshotBuilderTest, TheHabitLoaderReadsCompletionsOnceForTheLoadedHabits)
{
    ScriptedLifeSources fakes;
    fakes.habits->habits = {habit(u"b"_s), habit(u"a"_s, at(1), 1.0, true)};
    // The completion for gone has no loaded habit and a9 lies after the window, so both are
    // dropped. The archived habit keeps a3, since archived habits are left out only when the
    // snapshots are built.
    fakes.habits->completions = {completion(u"a"_s, 3), completion(u"b"_s, 4), completion(u"gone"_s, 2),
                                 completion(u"b"_s, 2), completion(u"a"_s, 9)};
    LifeSnapshotBuilder builder(fakes.repositories());
    const HabitAnalyticsData data =
        testing::waitFor(builder._loadHabitData(DateTime::local(2026, 3, 1), LifeSnapshotBuilder::windowEnd(at(7))));
    // Checked right after the first load, because the loads further down use the same fake.
    EXPECT_EQ(fakes.habits->allCompletionReads, 1);
    EXPECT_EQ(fakes.habits->habitCompletionReads, 0);
    ASSERT_EQ(data.habits.size(), 2);
    QStringList order;
    for (const HabitCompletion &c : data.completions)
        order << c.id;
    EXPECT_EQ(order, (QStringList{u"b2"_s, u"b4"_s, u"a3"_s}));

    // Losing the completions must not lose the habits, so the two reads fail independently. The
    // reverse does not hold: once the habits fail too, both lists are empty.
    fakes.habits->completionsFail = Fail::coroutine;
    const HabitAnalyticsData noCompletions =
        testing::waitFor(builder._loadHabitData(DateTime::local(2026, 3, 1), LifeSnapshotBuilder::windowEnd(at(7))));
    EXPECT_EQ(noCompletions.habits.size(), 2);
    EXPECT_TRUE(noCompletions.completions.isEmpty());

    fakes.habits->habitsFail = Fail::call;
    const HabitAnalyticsData none =
        testing::waitFor(builder._loadHabitData(DateTime::local(2026, 3, 1), LifeSnapshotBuilder::windowEnd(at(7))));
    EXPECT_TRUE(none.habits.isEmpty());
    EXPECT_TRUE(none.completions.isEmpty());
}

// Both ends are given as 15:00, so the spans must be brought to day bounds first. Steps are read
// up to the midnight that opens the last day, other reads up to one Duration tick before the next
// midnight, so a record late on day 7 is still included.
TEST(LifeSnapshotBuilderTest, StepsEndAtTheLastMidnight_OtherReadsAtTheWindowEnd)
{
    ScriptedLifeSources fakes;
    LifeSnapshotBuilder builder(fakes.repositories());
    testing::waitFor(builder.loadSources(at(1, 15), at(7, 15), u"u1"_s));
    ASSERT_EQ(fakes.fitness->stepSpans.size(), 1);
    EXPECT_EQ(fakes.fitness->stepSpans[0].first, DateTime::local(2026, 3, 1));
    EXPECT_EQ(fakes.fitness->stepSpans[0].second, DateTime::local(2026, 3, 7));
    ASSERT_EQ(fakes.fitness->activitySpans.size(), 1);
    EXPECT_EQ(fakes.fitness->activitySpans[0].second, DateTime::local(2026, 3, 8) - Duration(1));
}

TEST(LifeSnapshotBuilderTest, AbsentRepositoriesGiveEmptySourcesWithoutACall)
{
    // The repositories struct is left at its defaults, with no fakes behind it. The window must
    // still yield one snapshot for each of its three days.
    LifeSnapshotBuilder builder(LifeSnapshotRepositories{});
    const QList<LifeDailySnapshot> days =
        testing::waitFor(builder.snapshots(DateTime::local(2026, 3, 1), DateTime::local(2026, 3, 3), u"u1"_s));
    ASSERT_EQ(days.size(), 3);
    EXPECT_FALSE(days[0].hasAnyRealData());
}

// Both of Tehran's clock changes of 2021 (the test also runs with TZ=Asia/Tehran).
struct CivilWindow {
    // Month and first day of a five-day window that contains one of the changes.
    int month;
    int firstDay;
};

class CivilDaysTest : public ::testing::TestWithParam<CivilWindow> {};

// Where clocks change, a local day can last 23 or 25 hours, so stepping by 24 hours would drift
// off midnight. Days must be stepped by calendar date, or a snapshot could be missing, doubled or
// start at the wrong hour.
TEST_P(CivilDaysTest, OneSnapshotPerCalendarDay)
{
    const int month = GetParam().month;
    const int first = GetParam().firstDay;
    LifeSnapshotSources sources;
    sources.from = DateTime::local(2021, month, first);
    sources.to = DateTime::local(2021, month, first + 4);
    // Intakes at 23:30 lie close to the next midnight, so a bound that is off by an hour would
    // file one on the wrong day. The amounts run from 100 to 500, so a misplaced or merged one
    // shows.
    for (int i = 0; i < 5; ++i)
        sources.waterIntakes.append(
            WaterIntake{.amountMl = 100.0 * (i + 1), .consumedAt = DateTime::local(2021, month, first + i, 23, 30)});
    const QList<LifeDailySnapshot> days = LifeSnapshotBuilder::_buildSnapshots(sources);
    ASSERT_EQ(days.size(), 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(days[i].date.year(), 2021);
        EXPECT_EQ(days[i].date.month(), month);
        EXPECT_EQ(days[i].date.day(), first + i);
        EXPECT_EQ(days[i].waterMl, 100.0 * (i + 1)) << i;
        // The window end is one tick before the next local midnight, also on the day of the clock
        // change.
        EXPECT_EQ(LifeSnapshotBuilder::windowEnd(days[i].date) + Duration(1),
                  DateTime::local(2021, month, first + i + 1));
    }
    EXPECT_EQ(LifeSnapshotBuilder::_slots(sources.from, sources.to).size(), 5);
    // A reversed range gives no slots instead of counting backwards.
    EXPECT_TRUE(LifeSnapshotBuilder::_slots(sources.to, sources.from).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Tehran2021, CivilDaysTest, ::testing::Values(CivilWindow{3, 20}, CivilWindow{9, 19}));

// Without planned tasks or scheduled habits a rate is 0, which avoids dividing by zero.
// Completions can exceed the base, as 3 of 1 or 5 of 2 do here, and such rates are held at 1.0,
// while 1 of 4 stays 0.25.
TEST(LifeDailySnapshotTest, RatesAreClampedAndZeroWithoutABase)
{
    LifeDailySnapshot day = LifeDailySnapshot::empty(DateTime::local(2026, 3, 1));
    EXPECT_EQ(day.taskCompletionRate(), 0.0);
    EXPECT_EQ(day.habitCompletionRate(), 0.0);
    day.tasksPlanned = 1;
    day.tasksCompleted = 3;
    day.habitsScheduled = 2;
    day.habitCompletions = 5;
    EXPECT_EQ(day.taskCompletionRate(), 1.0);
    EXPECT_EQ(day.habitCompletionRate(), 1.0);
    day.tasksPlanned = 4;
    day.tasksCompleted = 1;
    EXPECT_EQ(day.taskCompletionRate(), 0.25);
    // The time of day is dropped: 15:00 becomes local midnight of the same date.
    EXPECT_EQ(LifeDailySnapshot::empty(DateTime::local(2026, 3, 1, 15)).normalizedDate(), DateTime::local(2026, 3, 1));
}

} // namespace
} // namespace vevuvi
