/*
 * Checks how goal progress, and the forecast built on it, are worked out with the clock pinned at
 * 24 March 2021, 10:00. Small builders make goals, entries and tasks, `run` feeds them to the
 * engine, and the tests read ratios, the day history and weekly rows by position. History index 0
 * is the goal's start day and the last index is today, so the date behind an index depends on the
 * start set in that test. The forecast tests skip the engine and hand the service a `GoalProgress`
 * filled by hand, whose velocity rows run from oldest to newest.
 */
#include "features/goals/domain/usecases/goal_forecast_service.h"
#include "features/goals/domain/usecases/goal_progress_engine.h"
#include "features/goals/goal_test_support.h"
#include "features/habit_tracker/habit_samples.h"
#include "features/tasks/task_samples.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vevuvi::testing {
namespace {

// Wednesday of a March 2021 week: under Asia/Tehran the clocks went forward at the
// midnight of Monday 22 March.
const DateTime now = DateTime::local(2021, 3, 24, 10, 0);

DateTime day(int d, int hour = 0)
{
    return DateTime::local(2021, 3, d, hour);
}

// Pins creation and update to 1 March, ahead of the entries and completions these tests expect to
// count. A test then overrides `startDate` to choose the day on which the history begins.
GoalFields fields(QList<GoalSuccessCriterion> criteria)
{
    GoalFields f = goalFields();
    f.successCriteria = std::move(criteria);
    f.createdAt = day(1, 9);
    f.updatedAt = f.createdAt;
    return f;
}

// Carries a ratio and leaves the numeric value absent, so it feeds the manual criterion.
// `valueEntry` is the mirror image, for the numeric target.
GoalProgressEntry ratioEntry(const QString &id, const DateTime &at, double ratio)
{
    return GoalProgressEntry({.id = id, .recordedAt = at, .createdAt = at, .resultRatio = ratio});
}

GoalProgressEntry valueEntry(const QString &id, const DateTime &at, double value)
{
    return GoalProgressEntry({.id = id, .recordedAt = at, .createdAt = at, .numericValue = value});
}

// Ties the task to goal g1. A `milestoneId` also places it under one of the goal's milestones,
// where it counts towards that milestone's share of done tasks.
Task task(const QString &id, TaskStatus status, std::optional<DateTime> scheduledAt,
          std::optional<DateTime> completedAt = std::nullopt, std::optional<QString> milestoneId = std::nullopt)
{
    TaskFields f = sampleFields(id);
    f.status = status;
    f.scheduledAt = scheduledAt;
    f.completedAt = completedAt;
    f.milestoneId = milestoneId;
    f.goalId = u"g1"_s;
    return Task(std::move(f));
}

// Builds a new engine per call and takes the current time as an argument, so a test can change one
// field, run again and compare the two results with nothing carried over.
GoalProgress run(const GoalFields &f, const QList<Task> &tasks = {}, const QList<Habit> &habits = {},
                 const QHash<QString, QList<HabitCompletion>> &completions = {}, const DateTime &at = now)
{
    return GoalProgressEngine().calculate(Goal::create(f), tasks, habits, completions, at);
}

// The goal starts two days after `now`, so even the manual entry of 0.5 recorded this morning must
// not show up in the result.
TEST(GoalProgressEngine, FutureStartHasNothingYet)
{
    GoalFields f = fields({GoalSuccessCriterion::manual, GoalSuccessCriterion::allMilestones});
    f.startDate = day(26);
    f.targetDate = day(30);
    f.milestones = {milestone(u"m1"_s, 1)};
    f.progressEntries = {ratioEntry(u"e1"_s, day(24, 8), 0.5)};
    const GoalProgress p = run(f);
    EXPECT_EQ(p.resultRatio, 0.0);
    EXPECT_EQ(p.plannedRatio, 0.0);
    EXPECT_TRUE(p.history.isEmpty());
    // The fallback of -1 tells a missing key from a zero: the maps must still hold an entry for
    // the criterion and the milestone before the goal has started.
    EXPECT_EQ(p.criterionRatios.value(GoalSuccessCriterion::manual, -1), 0.0);
    EXPECT_EQ(p.milestoneRatios.value(u"m1"_s, -1), 0.0);
    // Counted from today, not from the start day: 30 - 24 = 6.
    EXPECT_EQ(p.daysRemaining, 6);
    ASSERT_EQ(p.weeklyPerformance.size(), 6);
    EXPECT_EQ(p.weeklyPerformance.back().plannedTasks, 0);
}

TEST(GoalProgressEngine, MatchPolicyTakesLargestOrMean)
{
    GoalFields f = fields({GoalSuccessCriterion::numericTarget, GoalSuccessCriterion::manual});
    f.targetValue = 10;
    f.currentValue = 2;
    f.progressEntries = {ratioEntry(u"e1"_s, day(23, 8), 0.9)};
    // The numeric part is 2 / 10 = 0.2 and the manual part 0.9. `any` takes the larger, 0.9, while
    // `all` takes the mean, (0.2 + 0.9) / 2 = 0.55, and not the smaller of the two.
    f.criteriaMatchPolicy = GoalCriteriaMatchPolicy::any;
    EXPECT_DOUBLE_EQ(run(f).resultRatio, 0.9);
    f.criteriaMatchPolicy = GoalCriteriaMatchPolicy::all;
    const GoalProgress all = run(f);
    EXPECT_DOUBLE_EQ(all.resultRatio, 0.55);
    EXPECT_DOUBLE_EQ(all.criterionRatios.value(GoalSuccessCriterion::numericTarget), 0.2);
}

TEST(GoalProgressEngine, NumericWithoutEntriesIsCurrentTodayAndStartBefore)
{
    GoalFields f = fields({GoalSuccessCriterion::numericTarget});
    f.startDate = day(19);
    f.startValue = 0;
    f.currentValue = 5;
    f.targetValue = 10;
    const GoalProgress p = run(f);
    // 19..24 March, each day once although the 22nd has no midnight in Tehran.
    ASSERT_EQ(p.history.size(), 6);
    // The current value has no date of its own, so 5 / 10 = 0.5 may appear on today's row alone;
    // the five earlier days fall back to the start value, which is ratio 0.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(p.history[i].date.day(), 19 + i);
        EXPECT_EQ(p.history[i].resultRatio, i == 5 ? 0.5 : 0.0) << i;
    }
    EXPECT_DOUBLE_EQ(p.resultRatio, 0.5);

    // A recorded value counts from its day on.
    f.progressEntries = {valueEntry(u"e1"_s, day(21, 20), 8)};
    // Index 2 is 21 March, the day of the entry, which counts for that whole day although it was
    // made at 20:00. The entry also wins over `currentValue`, still 5: the result is 8 / 10, not 5
    // / 10.
    const GoalProgress recorded = run(f);
    EXPECT_EQ(recorded.history[1].resultRatio, 0.0);
    EXPECT_DOUBLE_EQ(recorded.history[2].resultRatio, 0.8);
    EXPECT_DOUBLE_EQ(recorded.resultRatio, 0.8);
}

// Without an entry, the completed status is the sole evidence of progress. It lifts today's ratio
// to 1 but must not rewrite the four days before it.
TEST(GoalProgressEngine, ManualOnlyCompletedIsDoneTodayOnly)
{
    GoalFields f = fields({GoalSuccessCriterion::manual});
    f.startDate = day(20);
    f.status = GoalStatus::completed;
    const GoalProgress p = run(f);
    EXPECT_EQ(p.resultRatio, 1.0);
    EXPECT_EQ(p.routeStatus, GoalRouteStatus::completed);
    ASSERT_EQ(p.history.size(), 5);
    for (qsizetype i = 0; i + 1 < p.history.size(); ++i)
        EXPECT_EQ(p.history[i].resultRatio, 0.0);
    EXPECT_EQ(p.history.back().resultRatio, 1.0);
}

// One goal compared with its plan on 24 March. The two days fix the planned ratio: 24 to 30 plans
// 0 today, and 20 to 28 plans 4 of 8 days, 0.5.
struct RouteCase {
    int startDay;
    int targetDay;
    double result;
    GoalRouteStatus expected;
};

class GoalRouteStatusTest : public ::testing::TestWithParam<RouteCase> {};

TEST_P(GoalRouteStatusTest, ComparesResultWithPlan)
{
    const RouteCase c = GetParam();
    GoalFields f = fields({GoalSuccessCriterion::manual});
    f.startDate = day(c.startDay);
    f.targetDate = day(c.targetDay);
    f.progressEntries = {ratioEntry(u"e1"_s, day(24, 8), c.result)};
    EXPECT_EQ(run(f).routeStatus, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoalRouteStatusTest,
                         ::testing::Values(RouteCase{24, 30, 0.05, GoalRouteStatus::onTrack},
                                           RouteCase{24, 30, 0.06, GoalRouteStatus::ahead},
                                           RouteCase{20, 28, 0.46, GoalRouteStatus::onTrack},
                                           RouteCase{20, 28, 0.44, GoalRouteStatus::behind},
                                           RouteCase{20, 28, 0.9999995, GoalRouteStatus::completed}));

TEST(GoalProgressEngine, PlannedRatioFollowsTheDays)
{
    GoalFields f = fields({GoalSuccessCriterion::manual});
    f.startDate = day(20);
    f.targetDate = day(28);
    const GoalProgress p = run(f);
    EXPECT_DOUBLE_EQ(p.plannedRatio, 0.5);
    // No entry gives a result of 0 against a plan of 0.5, hence -50 points.
    EXPECT_EQ(p.routeDeltaPercentage(), -50);
    EXPECT_EQ(p.daysRemaining, 4);
    // Days remaining go below zero once the target has passed: 28 March to 2 April is -5. They are
    // not held at 0.
    EXPECT_EQ(run(f, {}, {}, {}, DateTime::local(2021, 4, 2)).daysRemaining, -5);

    // Target on the start day: nothing planned before it, everything from it on.
    f.startDate = day(24);
    f.targetDate = day(24);
    EXPECT_EQ(run(f).plannedRatio, 1.0);
    EXPECT_EQ(run(f, {}, {}, {}, day(23, 12)).plannedRatio, 0.0);
}

TEST(GoalProgressEngine, TasksCountOnlyWhenActiveAndDated)
{
    GoalFields f = fields({GoalSuccessCriterion::activityCount});
    f.startDate = day(1);
    const QList<Task> tasks{
        task(u"done"_s, TaskStatus::completed, day(23, 9), day(23, 10)),
        task(u"open"_s, TaskStatus::planned, day(24, 9)),
        task(u"undated"_s, TaskStatus::planned, std::nullopt),
        task(u"cancelled"_s, TaskStatus::cancelled, day(24, 9)),
        task(u"archived"_s, TaskStatus::archived, day(24, 9), day(24, 9)),
    };
    const GoalProgress p = run(f, tasks);
    // Cancelled and archived tasks drop out, even the archived one with a completion time. The
    // undated task stays in the total but not in the window counts, since it has no day to fall
    // on. That gives 1 done of 3 overall and 1 of 2 in the window.
    EXPECT_EQ(p.totalTasks, 3);
    EXPECT_EQ(p.completedTasks, 1);
    EXPECT_EQ(p.windowPlannedTasks, 2);
    EXPECT_EQ(p.windowCompletedTasks, 1);
    EXPECT_DOUBLE_EQ(p.resultRatio, 1.0 / 3.0);
    EXPECT_EQ(p.history[21].resultRatio, 0.0); // 22 March, before the completion
    ASSERT_EQ(p.weeklyPerformance.size(), 6);
    const GoalWeeklyPerformance &week = p.weeklyPerformance.back();
    // Weeks begin on Saturday, so the last row starts on 20 March and holds both the task of the
    // 23rd and that of the 24th.
    EXPECT_EQ(week.weekStart.day(), 20);
    EXPECT_EQ(week.weekStart.weekday(), DateTime::saturday);
    EXPECT_EQ(week.plannedTasks, 2);
    EXPECT_EQ(week.completedTasks, 1);
    EXPECT_DOUBLE_EQ(p.velocity.back().progressDelta, 1.0 / 3.0);
}

TEST(GoalProgressEngine, HabitCompletionBelowTargetCountsNowhere)
{
    GoalFields f = fields({GoalSuccessCriterion::habitConsistency});
    f.startDate = day(21);
    f.targetHabitDays = 4;
    HabitFields hf = habitFields(u"h1"_s);
    hf.targetValue = 2;
    const Habit habit(hf);
    const QHash<QString, QList<HabitCompletion>> completions{
        {u"h1"_s,
         {completion(u"c1"_s, u"h1"_s, day(21), 2), completion(u"c2"_s, u"h1"_s, day(22, 12), 1.5),
          completion(u"c3"_s, u"h1"_s, day(23), 3)}},
    };
    // The habit asks for 2 a day, so the 2 and the 3 are done days and the 1.5 is not. From the
    // 21st to the 24th there are 4 planned days, so adherence is 2 / 4.
    const GoalProgress p = run(f, {}, {habit}, completions);
    EXPECT_EQ(p.plannedHabitOccurrences, 4);
    EXPECT_EQ(p.completedHabitOccurrences, 2);
    EXPECT_DOUBLE_EQ(p.adherenceRatio, 0.5);
    // Two done days of four; the adherence part is absent.
    EXPECT_DOUBLE_EQ(p.resultRatio, 0.5);
    EXPECT_EQ(p.weeklyPerformance.back().completedHabitOccurrences, 2);

    // Adherence of 50% against a target of 40% fills its part, capped at 1. With both targets set
    // the smaller part decides, min(0.5, 1.0) = 0.5, where a mean would give 0.75. Dropping the
    // day target leaves the full adherence part.
    f.targetHabitAdherencePercent = 40;
    EXPECT_DOUBLE_EQ(run(f, {}, {habit}, completions).resultRatio, 0.5);
    f.targetHabitDays = std::nullopt;
    EXPECT_DOUBLE_EQ(run(f, {}, {habit}, completions).resultRatio, 1.0);

    // Without an active habit there is nothing to be consistent with.
    hf.isArchived = true;
    EXPECT_EQ(run(f, {}, {Habit(hf)}, completions).resultRatio, 0.0);
}

// Done days counted day by day in the history: a completion before the counted days or
// after today counts nowhere, and a UTC completion counts on its own calendar day.
TEST(GoalProgressEngine, HabitDaysCountWithinTheHistoryOnly)
{
    GoalFields f = fields({GoalSuccessCriterion::habitConsistency});
    f.startDate = day(21);
    f.targetHabitDays = 3;
    const Habit habit(habitFields(u"h1"_s));
    const QHash<QString, QList<HabitCompletion>> completions{
        {u"h1"_s,
         {completion(u"c0"_s, u"h1"_s, DateTime::local(2020, 12, 1)), completion(u"c1"_s, u"h1"_s, day(21, 8)),
          completion(u"c2"_s, u"h1"_s, DateTime::utc(2021, 3, 22, 22, 0)), completion(u"c3"_s, u"h1"_s, day(25, 8))}},
    };
    const GoalProgress p = run(f, {}, {habit}, completions);
    ASSERT_EQ(p.history.size(), 4);
    // One done day on the 21st gives 1/3. The completion at 22:00 UTC on the 22nd belongs to index
    // 1, although the same instant is already the 23rd in Tehran. The completions of last December
    // and of the 25th add nothing.
    const double expected[] = {1.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0, 2.0 / 3.0};
    for (qsizetype i = 0; i < p.history.size(); ++i)
        EXPECT_DOUBLE_EQ(p.history[i].resultRatio, expected[i]) << "day " << 21 + i;
    EXPECT_DOUBLE_EQ(p.resultRatio, 2.0 / 3.0);
    // Four planned days from the start to today, two of them done.
    EXPECT_EQ(p.plannedHabitOccurrences, 4);
    EXPECT_EQ(p.completedHabitOccurrences, 2);
}

TEST(GoalProgressEngine, MilestonesAndCurrentMilestone)
{
    GoalFields f = fields({});
    f.type = GoalType::milestoneBased;
    f.startDate = day(1);
    f.milestones = {
        Milestone({.id = u"a"_s, .title = u"A"_s, .order = 0, .progress = 0.6}),
        Milestone({.id = u"b"_s, .title = u"B"_s, .order = 1, .status = MilestoneStatus::inProgress}),
        Milestone({.id = u"c"_s, .title = u"C"_s, .order = 2, .status = MilestoneStatus::completed}),
    };
    const QList<Task> tasks{task(u"t1"_s, TaskStatus::completed, day(20), day(20), u"b"_s),
                            task(u"t2"_s, TaskStatus::planned, day(25), std::nullopt, u"b"_s)};
    const GoalProgress p = run(f, tasks);
    // Zero weights: a plain mean; a partly done milestone without tasks counts 0.
    EXPECT_EQ(p.milestoneRatios.value(u"a"_s), 0.0);
    EXPECT_DOUBLE_EQ(p.milestoneRatios.value(u"b"_s), 0.5);
    EXPECT_EQ(p.milestoneRatios.value(u"c"_s), 1.0);
    EXPECT_DOUBLE_EQ(p.resultRatio, 0.5);
    // The milestone in progress is chosen although a comes earlier in order and is unfinished too.
    EXPECT_EQ(p.currentMilestoneId, u"b"_s);
    EXPECT_EQ(p.completedMilestones, 1);
    EXPECT_EQ(p.totalMilestones, 3);
    // A status-completed milestone without a completion time counts only today.
    EXPECT_EQ(p.history[22].resultRatio, 0.0 + 0.5 / 3.0);
}

TEST(GoalProgress, PercentagesRoundHalvesAway)
{
    GoalProgress p;
    p.resultRatio = 0.125;
    p.adherenceRatio = 1.4;
    p.plannedRatio = 0.13;
    // 12.5 rounds to 13, and adherence above 1 is held at 100. The route delta is taken from the
    // unrounded ratios: 12.5 - 13 = -0.5, which rounds away from zero to -1, while subtracting the
    // rounded percentages would give 0.
    EXPECT_EQ(p.percentage(), 13);
    EXPECT_EQ(p.adherencePercentage(), 100);
    EXPECT_EQ(p.routeDeltaPercentage(), -1);
    EXPECT_FALSE(p.hasSchedule());
    EXPECT_EQ(goalRouteStatusLabel(GoalRouteStatus::completed), u"تکمیل\u200cشده"_s);
}

// `deltas` are the weekly gains, oldest first, and `days` is empty where no estimate can be made.
struct ForecastCase {
    const char *name;
    QList<double> deltas;
    double result;
    GoalForecastStatus status;
    GoalForecastConfidence confidence;
    std::optional<int> days;
};

class GoalForecastTest : public ::testing::TestWithParam<ForecastCase> {};

TEST_P(GoalForecastTest, EstimatesFromRecentWeeks)
{
    const ForecastCase c = GetParam();
    GoalProgress progress;
    progress.resultRatio = c.result;
    for (double d : c.deltas)
        progress.velocity.push_back({now, d});
    const GoalForecast f = GoalForecastService().calculate(Goal::create(fields({})), now, progress);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.confidence, c.confidence);
    EXPECT_EQ(f.estimatedDaysRemaining, c.days);
    // The estimate is compared by calendar day, so its time of day is left open. The finished
    // case, with 0 days, makes no demand on the date.
    if (c.days && *c.days > 0) {
        ASSERT_TRUE(f.estimatedCompletionDate);
        EXPECT_EQ(HabitDay::of(*f.estimatedCompletionDate), HabitDay::of(now).plusDays(*c.days));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoalForecastTest,
    ::testing::Values(
        ForecastCase{
            "steady", {0.3, 0.1, 0.1, 0.1, 0.1}, 0.5, GoalForecastStatus::noDeadline, GoalForecastConfidence::high, 35},
        ForecastCase{"uneven", {0.2, 0.0}, 0.5, GoalForecastStatus::noDeadline, GoalForecastConfidence::low, 35},
        ForecastCase{
            "three", {0.1, 0.2, 0.15}, 0.5, GoalForecastStatus::noDeadline, GoalForecastConfidence::medium, 24},
        ForecastCase{"stalled", {0.0, 0.0, 0.0}, 0.5, GoalForecastStatus::stalled, GoalForecastConfidence::low, {}},
        ForecastCase{
            "oneRow", {0.2}, 0.5, GoalForecastStatus::insufficientData, GoalForecastConfidence::insufficient, {}},
        ForecastCase{"notANumber",
                     {NAN, -0.1, 0.1},
                     0.5,
                     GoalForecastStatus::insufficientData,
                     GoalForecastConfidence::insufficient,
                     {}},
        ForecastCase{"exactWeeks", {0.1, 0.1}, 0.7, GoalForecastStatus::noDeadline, GoalForecastConfidence::low, 21},
        ForecastCase{"done", {}, 0.9999995, GoalForecastStatus::completed, GoalForecastConfidence::high, 0}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(GoalForecastService, DeadlineMarginAndCompletedStatus)
{
    GoalProgress progress;
    progress.resultRatio = 0.5;
    progress.velocity = {{now, 0.1}, {now, 0.1}, {now, 0.1}, {now, 0.1}};
    GoalFields f = fields({});
    // Half the goal at 0.1 a week takes 35 days, which ends on 28 April. The margin counts
    // calendar days, so the 18:00 in the target does not matter; a target of 20 April is 8 days
    // too early.
    f.targetDate = DateTime::local(2021, 4, 28, 18);
    GoalForecast forecast = GoalForecastService().calculate(Goal::create(f), now, progress);
    EXPECT_EQ(forecast.status, GoalForecastStatus::onTime);
    EXPECT_EQ(forecast.deadlineMarginDays, 0);
    f.targetDate = DateTime::local(2021, 4, 20);
    forecast = GoalForecastService().calculate(Goal::create(f), now, progress);
    EXPECT_EQ(forecast.status, GoalForecastStatus::late);
    EXPECT_EQ(forecast.deadlineMarginDays, -8);

    // The stored status outranks the ratio: at 0.4 the goal is still reported as completed, with
    // no date to estimate.
    f.status = GoalStatus::completed;
    progress.resultRatio = 0.4;
    forecast = GoalForecastService().calculate(Goal::create(f), now, progress);
    EXPECT_EQ(forecast.status, GoalForecastStatus::completed);
    EXPECT_FALSE(forecast.estimatedCompletionDate);
}

} // namespace
} // namespace vevuvi::testing
