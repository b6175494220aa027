// The refresh coordinator on fake timers: debounce, one build at a time with one rerun, the retry
// ladder, switching accounts, the midnight refresh and disposal.
#include "features/home_widgets/snapshot/home_widget_refresh_coordinator.h"

#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Builds on the fake clock: each build takes `buildTime` and is pending while `pending` says so.
class CoordinatorTestBuilder final : public HomeWidgetSnapshotBuilder {
public:
    explicit CoordinatorTestBuilder(TimerSource &timers) : HomeWidgetSnapshotBuilder({}), _timers(timers) {}

    QCoro::Task<HomeWidgetSnapshot> build(QString userId) override
    {
        // Counted when the build starts, so a build whose result is dropped later counts as well.
        ++builds;
        if (buildTime > Duration::zero())
            co_await sleep(_timers, buildTime);
        if (failing)
            throw std::runtime_error("store");
        // One section with dataReady set to false is what makes the coordinator treat a snapshot
        // as incomplete and try again.
        ValueMap sections{{u"tasks"_s, ValueMap{{u"dataReady"_s, !pending}}}};
        co_return HomeWidgetSnapshot(userId, DateTime::utc(2025, 1, 1), {}, sections);
    }

    int builds = 0;
    Duration buildTime = Duration::zero();
    bool pending = false;
    bool failing = false;

private:
    TimerSource &_timers;
};

class CoordinatorTestBridge final : public HomeWidgetPlatformBridge {
public:
    bool hasReader() const override { return reader; }
    QCoro::Task<void> publishSnapshot(QString json) override
    {
        log << u"publish "_s + *parseUserId(json);
        co_return;
    }
    QCoro::Task<void> clearSnapshot() override
    {
        log << u"clear"_s;
        co_return;
    }
    // Reads the id straight from the text: the searched key with its quotes and colon is 10
    // characters long, so the value starts 10 after the match. This relies on compact JSON, with
    // no space after the colon.
    static std::optional<QString> parseUserId(const QString &json)
    {
        const qsizetype at = json.indexOf(u"\"userId\":\""_s);
        const qsizetype start = at + 10;
        return json.mid(start, json.indexOf(u'"', start) - start);
    }
    QStringList log;
    bool reader = true;
};

class HomeWidgetRefreshCoordinatorTest : public ::testing::Test {
protected:
    HomeWidgetRefreshCoordinatorTest()
    {
        // The second callback stands in for the data watches: it records the day asked for, keeps
        // the latest change callback for the tests to call, and returns one handle whose end
        // raises cancelledWatches. One subscription therefore equals one cancelled watch.
        coordinator = std::make_shared<HomeWidgetRefreshCoordinator>(
            builder, bridge, timersHeld, [this] { return localNow; },
            [this](DateTime todayStart, std::function<void()> onChange) {
                subscribedDays << todayStart;
                changed = std::move(onChange);
                std::vector<WatchHandle> watches;
                watches.emplace_back([this] { ++cancelledWatches; });
                return watches;
            });
    }
    ~HomeWidgetRefreshCoordinatorTest() override
    {
        coordinator->dispose();
        // Lets every started build end.
        timers.advance(10min);
    }

    std::shared_ptr<testing::FakeTimerSource> timersHeld = std::make_shared<testing::FakeTimerSource>();
    // The order of these members matters: the reference needs timersHeld, and the builder needs
    // the reference.
    testing::FakeTimerSource &timers = *timersHeld;
    std::shared_ptr<CoordinatorTestBuilder> builder = std::make_shared<CoordinatorTestBuilder>(timers);
    std::shared_ptr<CoordinatorTestBridge> bridge = std::make_shared<CoordinatorTestBridge>();
    // Advancing the timers does not move this clock, so a test that crosses midnight has to set it
    // by hand.
    DateTime localNow = DateTime::local(2025, 3, 21, 10);
    QList<DateTime> subscribedDays;
    std::function<void()> changed;
    int cancelledWatches = 0;
    std::shared_ptr<HomeWidgetRefreshCoordinator> coordinator;
};

// The changes come at 0, 100 and 200 ms and the loop ends at 300 ms. Another 159 ms reach 459,
// still too early, and 1 ms more reaches 460 = 200 + 260, counted from the last change.
TEST_F(HomeWidgetRefreshCoordinatorTest, ChangesWithinTheDebounceGiveOneBuild_260MsAfterTheLast)
{
    testing::waitFor(coordinator->activate(u"u1"_s));
    ASSERT_EQ(builder->builds, 1);
    for (int i = 0; i < 3; ++i) {
        changed();
        timers.advance(100ms);
    }
    timers.advance(159ms);
    EXPECT_EQ(builder->builds, 1);
    timers.advance(1ms);
    EXPECT_EQ(builder->builds, 2);
    EXPECT_EQ(bridge->log, (QStringList{u"publish u1"_s, u"publish u1"_s}));
}

TEST_F(HomeWidgetRefreshCoordinatorTest, WhileNothingReadsTheSnapshot_ChangesBuildNoneAndOnlyClear)
{
    // Without a reader, activating and the later change each lead to a clear, hence two in the
    // log. Once a reader appears, the next change is enough to build, with no new activation.
    bridge->reader = false;
    testing::waitFor(coordinator->activate(u"u1"_s));
    changed();
    timers.advance(260ms);
    EXPECT_EQ(builder->builds, 0);
    EXPECT_EQ(bridge->log, (QStringList{u"clear"_s, u"clear"_s}));

    bridge->reader = true;
    changed();
    timers.advance(260ms);
    EXPECT_EQ(builder->builds, 1);
    EXPECT_EQ(bridge->log.back(), u"publish u1"_s);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, RequestsDuringABuildGiveExactlyOneMoreBuild)
{
    builder->buildTime = 500ms;
    // The task is kept and not waited for yet, because the build can end only when the clock is
    // advanced.
    QCoro::Task<void> activating = coordinator->activate(u"u1"_s);
    timers.advance(100ms);
    coordinator->requestRefresh(true);
    coordinator->requestRefresh(true);
    changed();
    // This reaches 500 ms, when the first build ends and the rerun starts. The debounce of
    // changed() ran out at 360 ms, during the first build, so it joins the two direct requests in
    // that single rerun.
    timers.advance(400ms);
    EXPECT_EQ(builder->builds, 2);
    timers.advance(2s);
    EXPECT_EQ(builder->builds, 2);
    EXPECT_EQ(bridge->log.size(), 2);
    testing::waitFor(std::move(activating));
}

// The first build plus one for each step of the ladder make seven, so the final count also fixes
// the ladder at six steps. Each step is checked 1 ms early and then on time.
TEST_F(HomeWidgetRefreshCoordinatorTest, AnIncompleteSnapshotIsRetriedOnTheLadder_ThenNoMore)
{
    builder->pending = true;
    testing::waitFor(coordinator->activate(u"u1"_s));
    int expected = 1;
    for (Duration step : HomeWidgetRefreshCoordinator::retryLadder) {
        timers.advance(step - 1ms);
        EXPECT_EQ(builder->builds, expected) << step.count();
        timers.advance(1ms);
        EXPECT_EQ(builder->builds, ++expected) << step.count();
    }
    timers.advance(1h);
    EXPECT_EQ(builder->builds, 7);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, ACompleteSnapshotStopsTheLadder_AndAFailureStartsItAgain)
{
    builder->failing = true;
    testing::waitFor(coordinator->activate(u"u1"_s));
    // The first three steps are 1, 3 and 8 seconds. The builds after 1 and 3 seconds fail as well,
    // and the one after 8 succeeds, which sets the index back to 0 and leaves no retry waiting.
    timers.advance(1s);
    timers.advance(3s);
    EXPECT_EQ(builder->builds, 3);
    builder->failing = false;
    timers.advance(8s);
    EXPECT_EQ(builder->builds, 4);
    EXPECT_EQ(coordinator->retryIndex(), 0);
    timers.advance(1h);
    EXPECT_EQ(builder->builds, 4);

    builder->pending = true;
    // Build 5 starts at once and build 6 is its retry after 1 second, the first step again. With
    // the 260 ms debounce in between, the retry would come after the second that is advanced here.
    coordinator->requestRefresh(true);
    timers.advance(1s);
    EXPECT_EQ(builder->builds, 6);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, AnotherAccountIsClearedFirst_AndABuildOfTheFirstIsDropped)
{
    builder->buildTime = 500ms;
    QCoro::Task<void> first = coordinator->activate(u"a"_s);
    timers.advance(100ms);
    // The switch happens 100 ms into the build for "a". That build still runs to its end at 500
    // ms, but its result must not be published, so the log holds the clear and then "b" alone.
    QCoro::Task<void> second = coordinator->activate(u"b"_s);
    timers.advance(2s);
    testing::waitFor(std::move(first));
    testing::waitFor(std::move(second));
    EXPECT_EQ(bridge->log, (QStringList{u"clear"_s, u"publish b"_s}));
    EXPECT_EQ(cancelledWatches, 1);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, ABlankIdDeactivates_AndNothingRefreshesWithoutAnAccount)
{
    // Before any activation both ways of asking for a refresh must do nothing, and refresh() must
    // still complete.
    coordinator->requestRefresh(true);
    testing::waitFor(coordinator->refresh());
    EXPECT_EQ(builder->builds, 0);

    testing::waitFor(coordinator->activate(u"u1"_s));
    testing::waitFor(coordinator->activate(u"  "_s));
    EXPECT_FALSE(coordinator->activeUserId().has_value());
    EXPECT_EQ(bridge->log, (QStringList{u"publish u1"_s, u"clear"_s}));
    // Zero timers means that the midnight timer has gone too, not just a waiting debounce or
    // retry.
    EXPECT_EQ(timers.activeTimerCount(), 0);
    // This still calls the callback given out for "u1", as a late change would, and it must have
    // no effect after the watch has ended.
    changed();
    coordinator->requestRefresh(true);
    timers.advance(1h);
    EXPECT_EQ(builder->builds, 1);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, TwoSecondsAfterMidnight_TheNewDayIsWatchedAndBuilt)
{
    // From 23:59:58 to two seconds past midnight is 4 seconds, checked as 3999 ms and 1 ms more.
    // The clock is set to the new day before the timer fires, since the coordinator reads it to
    // find which day to watch.
    localNow = DateTime::local(2025, 3, 21, 23, 59, 58);
    testing::waitFor(coordinator->activate(u"u1"_s));
    localNow = DateTime::local(2025, 3, 22, 0, 0, 2);
    timers.advance(3999ms);
    EXPECT_EQ(builder->builds, 1);
    timers.advance(1ms);
    EXPECT_EQ(builder->builds, 2);
    EXPECT_EQ(subscribedDays, (QList<DateTime>{DateTime::local(2025, 3, 21), DateTime::local(2025, 3, 22)}));
    EXPECT_EQ(cancelledWatches, 1);
}

TEST_F(HomeWidgetRefreshCoordinatorTest, AfterDisposalNoTimerRunsAndNoWatchIsLeft)
{
    // An incomplete snapshot leaves a retry waiting and changed() adds a debounce, next to the
    // midnight timer. Disposal has to stop all of them, and an hour later there is still just the
    // first build.
    builder->pending = true;
    testing::waitFor(coordinator->activate(u"u1"_s));
    changed();
    coordinator->dispose();
    EXPECT_EQ(timers.activeTimerCount(), 0);
    EXPECT_EQ(cancelledWatches, 1);
    timers.advance(1h);
    EXPECT_EQ(builder->builds, 1);
}

} // namespace
} // namespace vevuvi
