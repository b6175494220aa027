// The overview's machine over a scripted summary watch and goal reads: what each request may
// still change, the periods it watches and the restart at midnight.
#include "features/wellness/presentation/wellness_overview_cubit.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "features/wellness/domain/wellness_trend_coordinator.h"
#include "support/fake_clock.h"
#include "support/fake_timer_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Hands each watch to the test, which delivers summaries and errors when it likes.
class ScriptedTrend final : public WellnessTrendCoordinator {
public:
    // One call to the watch method, with its listeners kept so that the test can call them.
    // Cancelling sets a flag and leaves the listeners callable, which makes it possible to send a
    // late delivery.
    struct Watch {
        DateTime from;
        DateTime to;
        SummaryListener onSummary;
        ErrorListener onError;
        bool cancelled = false;
    };
    // Held by pointer so that a reference to one watch stays good when a later one makes the
    // vector grow.
    std::vector<std::shared_ptr<Watch>> watches;

    // The base gets empty sources. That is enough because the overridden watch keeps the request
    // and builds nothing.
    ScriptedTrend() : WellnessTrendCoordinator(Sources{}) {}
    WatchHandle watchPeriodSummary(DateTime from, DateTime to, SummaryListener onSummary,
                                   ErrorListener onError) override
    {
        auto watch = std::make_shared<Watch>(Watch{from, to, std::move(onSummary), std::move(onError)});
        watches.push_back(watch);
        // The handle shares ownership of the watch, so cancelling is valid however long the cubit
        // keeps it.
        return WatchHandle([watch] { watch->cancelled = true; });
    }
    int openWatches() const
    {
        return int(std::count_if(watches.begin(), watches.end(), [](const auto &w) { return !w->cancelled; }));
    }
};

// Goals that answer at once, fail, or wait for the test.
class ScriptedGoals final : public WellnessGoalOverviewCoordinator {
public:
    double calories = 1800;
    bool fail = false;
    bool hold = false;
    int reads = 0;
    // One future for each read that is waiting, in the order the reads began. Completing them in
    // another order lets a test make a later read answer first.
    std::vector<SharedFuture<bool>> held;

    ScriptedGoals() : WellnessGoalOverviewCoordinator(nullptr, nullptr, nullptr, nullptr, {}) {}
    QCoro::Task<WellnessGoalOverview> getOverview() override
    {
        ++reads;
        // Answer and failure are fixed before the wait, so a held read returns what was true when
        // it began. The read number is added to the calories: the first read gives 1801, the
        // second 1802.
        const WellnessGoalOverview answer{calories + reads, 2000, std::nullopt, std::nullopt, std::nullopt};
        const bool failing = fail;
        if (hold) {
            SharedFuture<bool> wait;
            held.push_back(wait);
            co_await wait;
        }
        if (failing)
            throw StateError(u"settings closed"_s);
        co_return answer;
    }
    void releaseAll()
    {
        // The list is moved out first because completing a future can resume code that starts
        // another held read. That read then goes into `held` and not into the list being walked.
        std::vector<SharedFuture<bool>> waiting = std::move(held);
        for (SharedFuture<bool> &future : waiting)
            future.complete(true);
    }
};

// Builds a summary with one entry per day and food on the first day only, so tests can recognise
// it by that count. `days` must be at least 1, since the first day is written to.
WellnessPeriodSummary cubitSummary(const DateTime &from, int days, int foodOnFirstDay)
{
    WellnessPeriodSummary s;
    s.from = from;
    s.to = DateTime::local(from.year(), from.month(), from.day() + days - 1);
    for (int i = 0; i < days; ++i) {
        WellnessDaySummary day;
        // The day number may run past the month's end: thirty days from 17 May reach day 46, which
        // relies on the extra days being carried into June.
        day.date = DateTime::local(from.year(), from.month(), from.day() + i);
        day.calorieGoal = 2000;
        s.days.append(day);
    }
    s.days[0].foodEntryCount = foodOnFirstDay;
    s.days[0].calories = 1500.0 * foodOnFirstDay;
    s.calorieGoal = 2000;
    return s;
}

class WellnessOverviewCubitTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedTrend> trend = std::make_shared<ScriptedTrend>();
    std::shared_ptr<ScriptedGoals> goals = std::make_shared<ScriptedGoals>();
    // Set at 21:30 on 15 June, which fixes the expected periods and leaves two and a half hours
    // until midnight.
    std::shared_ptr<testing::FakeClockService> clock =
        std::make_shared<testing::FakeClockService>(DateTime::local(2025, 6, 15, 21, 30));
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<WellnessOverviewCubit> cubit = std::make_shared<WellnessOverviewCubit>(
        WellnessOverviewCubit::Dependencies{trend, goals, std::make_shared<WellnessInsightEngine>(), clock, timers});
    std::vector<WellnessOverviewState> seen;

    WellnessOverviewCubitTest()
    {
        // Copies the state at every change, so tests can look at states that were soon replaced,
        // such as loading.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { seen.push_back(cubit->state()); });
    }
    ~WellnessOverviewCubitTest() override
    {
        // Lets held goal reads finish first, so that no coroutine is left suspended when the
        // fixture goes away. With nothing held it does nothing. The close after it may be the
        // second one, as one test closes the cubit itself.
        goals->releaseAll();
        cubit->close();
    }
    // Needs at least one watch, so the cubit must have been started before.
    ScriptedTrend::Watch &lastWatch() { return *trend->watches.back(); }
    void deliver(ScriptedTrend::Watch &watch, int food = 1)
    {
        // Derives the number of days from the watched range: 9 to 15 June is 144 hours, so 6 + 1 =
        // 7 days. Rounding absorbs a clock change, as 143 hours still give 6.
        const auto span = std::chrono::duration_cast<std::chrono::hours>(watch.to - watch.from);
        watch.onSummary(cubitSummary(watch.from, int(std::lround(span.count() / 24.0)) + 1, food));
    }
};

TEST_F(WellnessOverviewCubitTest, StartWatchesTheLastSevenDaysAndShowsEachSummaryWithFreshGoals)
{
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::initial);
    cubit->start();
    ASSERT_EQ(trend->watches.size(), 1u);
    // Seven days including today: 15 minus 6 is the 9th.
    EXPECT_EQ(lastWatch().from, DateTime::local(2025, 6, 9));
    EXPECT_EQ(lastWatch().to, DateTime::local(2025, 6, 15));
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::loading);

    // Goals that are not held answer without suspending, so the new state can be checked as soon
    // as this call returns.
    deliver(lastWatch());
    const WellnessOverviewState &ready = cubit->state();
    EXPECT_EQ(ready.status, WellnessOverviewStatus::ready);
    ASSERT_TRUE(ready.summary);
    EXPECT_EQ(ready.summary->days.size(), 7);
    ASSERT_TRUE(ready.goals);
    EXPECT_EQ(ready.goals->calorieGoal, 1801);
    EXPECT_FALSE(ready.insights.isEmpty());

    // A change inside the range: a new summary, goals read again.
    deliver(lastWatch(), 2);
    EXPECT_EQ(cubit->state().summary->days[0].foodEntryCount, 2);
    // 1802 is the second read, which proves that the goals were fetched again and not kept from
    // the first summary.
    EXPECT_EQ(cubit->state().goals->calorieGoal, 1802);
}

// Numbers of one period must not appear under the name of another, so a switch drops summary and
// insights. Starting the same period again keeps them on show while it loads. The goals do not
// depend on the period and stay in both cases.
TEST_F(WellnessOverviewCubitTest, AnotherPeriodLoadsWithoutTheSummaryTheSamePeriodKeepsIt)
{
    cubit->start();
    deliver(lastWatch());
    seen.clear();

    cubit->selectPeriod(WellnessOverviewPeriod::thirtyDays);
    ASSERT_FALSE(seen.empty());
    // The first recorded state after the switch matters here, since the summary must be gone from
    // the moment loading begins.
    EXPECT_EQ(seen.front().status, WellnessOverviewStatus::loading);
    EXPECT_EQ(seen.front().period, WellnessOverviewPeriod::thirtyDays);
    EXPECT_FALSE(seen.front().summary);
    EXPECT_TRUE(seen.front().insights.isEmpty());
    EXPECT_TRUE(seen.front().goals);
    // Thirty days including 15 June begin on 17 May, 29 days earlier.
    EXPECT_EQ(lastWatch().from, DateTime::local(2025, 5, 17));
    // Two watches have been made by now; the week's must have been cancelled.
    EXPECT_EQ(trend->openWatches(), 1);
    deliver(lastWatch());
    EXPECT_EQ(cubit->state().summary->days.size(), 30);

    seen.clear();
    cubit->start();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().status, WellnessOverviewStatus::loading);
    ASSERT_TRUE(seen.front().summary);
    EXPECT_EQ(seen.front().summary->days.size(), 30);
    EXPECT_FALSE(seen.front().insights.isEmpty());
}

TEST_F(WellnessOverviewCubitTest, TwoQuickSwitchesLetOnlyTheSecondReachTheState)
{
    goals->hold = true;
    cubit->start();
    // Kept across the switch, as it is needed for the late delivery at the end.
    ScriptedTrend::Watch &week = lastWatch();
    deliver(week);
    cubit->selectPeriod(WellnessOverviewPeriod::thirtyDays);
    deliver(lastWatch());
    // The week's summary was still waiting for its goals when the month was chosen.
    goals->releaseAll();
    // Looks through every recorded state and not just the last, because a week's summary shown for
    // a moment would be wrong too.
    for (const WellnessOverviewState &state : seen) {
        if (state.summary)
            EXPECT_EQ(state.summary->days.size(), 30);
    }
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::ready);
    EXPECT_EQ(cubit->state().period, WellnessOverviewPeriod::thirtyDays);
    // A late delivery of the cancelled watch changes nothing either.
    const std::size_t before = seen.size();
    // With the hold off, goals would answer at once, so a late summary that was accepted would
    // change the state right here.
    goals->hold = false;
    deliver(week);
    EXPECT_EQ(seen.size(), before);
}

// Two summaries of one watch wait for their goals, and the newer one gets its answer first. When
// the older one follows, it must be dropped, so the food count stays 3 and does not go back to 1.
TEST_F(WellnessOverviewCubitTest, AnOlderSummaryWhoseGoalsComeLaterNeverReplacesANewerOne)
{
    goals->hold = true;
    cubit->start();
    deliver(lastWatch(), 1);
    deliver(lastWatch(), 3);
    // The second read answers first.
    SharedFuture<bool> first = goals->held[0];
    SharedFuture<bool> second = goals->held[1];
    second.complete(true);
    first.complete(true);
    // Both futures are completed already; clearing the list keeps the fixture's destructor from
    // completing them again.
    goals->held.clear();
    EXPECT_EQ(cubit->state().summary->days[0].foodEntryCount, 3);
}

// An error before any summary leaves nothing to show, while an error after one keeps the summary
// and its insights beside the failure status. A later summary from the same watch clears the
// message without a restart.
TEST_F(WellnessOverviewCubitTest, AFailedBuildKeepsWhatWasShownAndALaterSummaryMendsIt)
{
    cubit->start();
    lastWatch().onError(std::make_exception_ptr(StateError(u"store closed"_s)));
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::failure);
    EXPECT_EQ(cubit->state().errorMessage, u"دریافت نمای سلامت انجام نشد. دوباره تلاش کن."_s);
    EXPECT_FALSE(cubit->state().summary);

    deliver(lastWatch());
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::ready);
    EXPECT_FALSE(cubit->state().errorMessage);
    lastWatch().onError(std::make_exception_ptr(StateError(u"store closed"_s)));
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::failure);
    EXPECT_TRUE(cubit->state().summary);
    EXPECT_FALSE(cubit->state().insights.isEmpty());
}

// A failed goal read does not make the overview fail. Read 1 fails and leaves the goals empty,
// read 2 gives 1802, and read 3 fails, so 1802 stays while the new summary with two entries is
// shown.
TEST_F(WellnessOverviewCubitTest, AFailedGoalReadShowsTheSummaryWithTheGoalsReadBefore)
{
    goals->fail = true;
    cubit->start();
    deliver(lastWatch());
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::ready);
    EXPECT_FALSE(cubit->state().goals);
    goals->fail = false;
    deliver(lastWatch());
    ASSERT_TRUE(cubit->state().goals);
    goals->fail = true;
    deliver(lastWatch(), 2);
    EXPECT_EQ(cubit->state().summary->days[0].foodEntryCount, 2);
    EXPECT_EQ(cubit->state().goals->calorieGoal, 1802);
}

TEST_F(WellnessOverviewCubitTest, TheNextLocalMidnightStartsThePeriodAgainToEndOnTheNewDay)
{
    cubit->selectPeriod(WellnessOverviewPeriod::thirtyDays);
    deliver(lastWatch());
    // From 21:30 this leads to 00:01 on 16 June. The clock moves before the timers so that the
    // code run by the timer already sees the new date.
    clock->advance(2h + 31min);
    timers->advance(2h + 31min);
    // One watch from choosing the period and one from midnight; the period chosen earlier is kept,
    // so the range is again thirty days.
    ASSERT_EQ(trend->watches.size(), 2u);
    EXPECT_EQ(lastWatch().from, DateTime::local(2025, 5, 18));
    EXPECT_EQ(lastWatch().to, DateTime::local(2025, 6, 16));
    EXPECT_EQ(trend->openWatches(), 1);
    // Yesterday's summary stays on screen while the new one loads.
    EXPECT_EQ(cubit->state().status, WellnessOverviewStatus::loading);
    EXPECT_TRUE(cubit->state().summary);
    // And again a day later.
    clock->advance(24h);
    // The second midnight shows that the timer is set again after each restart and does not fire
    // just once.
    timers->advance(24h);
    EXPECT_EQ(lastWatch().to, DateTime::local(2025, 6, 17));
}

// Closes the cubit while a summary is waiting for its goals. When the read finishes afterwards, no
// state may be recorded.
TEST_F(WellnessOverviewCubitTest, CloseReleasesTheWatchAndTheTimerAndDropsPendingWork)
{
    goals->hold = true;
    cubit->start();
    deliver(lastWatch());
    cubit->close();
    EXPECT_EQ(trend->openWatches(), 0);
    EXPECT_EQ(timers->activeTimerCount(), 0);
    const std::size_t before = seen.size();
    goals->releaseAll();
    EXPECT_EQ(seen.size(), before);
    cubit->start();
    // Starting after the close opens no further watch, so the count stays at the one made before
    // it.
    EXPECT_EQ(trend->watches.size(), 1u);
}

} // namespace
} // namespace vevuvi
