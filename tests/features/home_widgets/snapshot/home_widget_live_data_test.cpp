// The records the widgets follow: a change of any of them, or any event on the bus, gives one
// build after the debounce; the lists the watches tell as they start add none, and deactivating
// ends every watch.
#include "features/home_widgets/snapshot/home_widget_live_data.h"

#include "core/events/event_bus.h"
#include "core/events/wellness_data_changed_event.h"
#include "features/home_widgets/domain/home_widget_platform_bridge.h"
#include "features/home_widgets/snapshot/home_widget_snapshot_builder.h"
#include "features/nightly_review/domain/nightly_review_repository.h"
#include "support/book_repository_stub.h"
#include "support/budget_repository_stub.h"
#include "support/event_pump.h"
#include "support/fake_timer_source.h"
#include "support/travel_repository_stub.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

// Counts the watches still open; each tells its list at once, as the stores' watches do.
struct LiveWatchCount {
    int open = 0;
    // The handle's callback holds a pointer to this counter, so the counter must stay in place and
    // outlive the handles it gave out.
    WatchHandle handle()
    {
        ++open;
        return WatchHandle([this] { --open; });
    }
};

class LiveDataBooks final : public testing::BookRepositoryStub {
public:
    WatchHandle watchBooks(BooksListener onData, BookWatchErrorListener) override
    {
        // The first list is told before the listener is moved into the member, because the
        // parameter can no longer be relied on after the move. The caller therefore hears a list
        // before it has the handle. The other list watches in these fakes do the same.
        onData({});
        booksListener = std::move(onData);
        return watches.handle();
    }
    WatchHandle watchProgressEntries(ProgressEntriesListener onData, BookWatchErrorListener) override
    {
        onData({});
        progressListener = std::move(onData);
        return watches.handle();
    }
    BooksListener booksListener;
    ProgressEntriesListener progressListener;
    // Both watches of this repository share one counter, so it stands at 2 while books and
    // progress are followed.
    LiveWatchCount watches;
};

class LiveDataTravel final : public testing::TravelRepositoryStub {
public:
    // One empty list is already on the stream before anyone can subscribe to it.
    LiveDataTravel() { trips->add({}); }
    std::shared_ptr<TravelTripsStream> watchTrips() override { return trips; }
    std::shared_ptr<TravelTripsStream> trips = std::make_shared<TravelTripsStream>();
};

class LiveDataBudget final : public testing::BudgetRepositoryStub {
public:
    // This watch passes no data and tells nothing at the start. The callback stays in `changed`
    // after the handle ends, and a second watch replaces it.
    WatchHandle watchChanges(std::function<void()> onChange) override
    {
        changed = std::move(onChange);
        return watches.handle();
    }
    std::function<void()> changed;
    LiveWatchCount watches;
};

class LiveDataReviews final : public NightlyReviewRepository {
public:
    QCoro::Task<QList<NightlyReview>> getReviews(std::optional<DateTime>, std::optional<DateTime>) override
    {
        co_return QList<NightlyReview>{};
    }
    QCoro::Task<std::optional<NightlyReview>> getForDate(DateTime, QString) override { co_return std::nullopt; }
    WatchHandle watchReviews(ReviewsListener onData, ErrorListener) override
    {
        onData({});
        listener = std::move(onData);
        return watches.handle();
    }
    QCoro::Task<NightlyReview> save(NightlyReview review) override { co_return review; }
    ReviewsListener listener;
    LiveWatchCount watches;
};

// Counts builds and returns a snapshot without sections. Nothing in it is marked as not ready, so
// no retries mix with the builds that changes cause.
class LiveDataTestBuilder final : public HomeWidgetSnapshotBuilder {
public:
    LiveDataTestBuilder() : HomeWidgetSnapshotBuilder({}) {}
    QCoro::Task<HomeWidgetSnapshot> build(QString userId) override
    {
        ++builds;
        co_return HomeWidgetSnapshot(userId, DateTime::utc(2025, 1, 1), {}, ValueMap{});
    }
    int builds = 0;
};

class LiveDataTestBridge final : public HomeWidgetPlatformBridge {
public:
    // A reader has to be present: without one the coordinator clears the snapshot and builds
    // nothing, and the counts below would stay at 0.
    bool hasReader() const override { return true; }
    QCoro::Task<void> publishSnapshot(QString) override { co_return; }
    QCoro::Task<void> clearSnapshot() override { co_return; }
};

// Declared ahead because LiveDataChange takes the fixture by reference, while the fixture's base
// class needs LiveDataChange as its parameter type.
class HomeWidgetLiveDataTest;

// One way to cause a change. The name becomes part of the test name, so it must be unique and made
// of letters, digits or underscores.
struct LiveDataChange {
    const char *name;
    std::function<void(HomeWidgetLiveDataTest &)> tell;
};

class HomeWidgetLiveDataTest : public ::testing::TestWithParam<LiveDataChange> {
protected:
    // The members with initializers exist before this body runs, so the coordinator can be given
    // them. Its clock always answers 10:00, however far the fake timers are advanced.
    HomeWidgetLiveDataTest()
    {
        HomeWidgetLiveDataSources sources;
        sources.books = books;
        sources.travel = travel;
        sources.budget = budget;
        sources.reviews = reviews;
        sources.bus = bus;
        coordinator = std::make_shared<HomeWidgetRefreshCoordinator>(
            builder, std::make_shared<LiveDataTestBridge>(), timersHeld,
            [] { return DateTime::local(2025, 3, 21, 10); }, homeWidgetLiveData(std::move(sources)));
    }
    // Disposing here ends the watches while the fakes and their counters are still alive.
    ~HomeWidgetLiveDataTest() override { coordinator->dispose(); }

    int openWatches() const
    {
        // The trip stream has no counter, so its owners are counted instead: one reference is the
        // fake's own, and each further one is taken as an open watch. Bus subscriptions are not
        // part of the sum.
        return books->watches.open + budget->watches.open + reviews->watches.open + int(travel->trips.use_count() - 1);
    }

public:
    // These members are public because publishWellness and the parameter lambdas use them from
    // outside the fixture. timersHeld must come before `timers`, which is bound to the object it
    // holds.
    std::shared_ptr<testing::FakeTimerSource> timersHeld = std::make_shared<testing::FakeTimerSource>();
    testing::FakeTimerSource &timers = *timersHeld;
    std::shared_ptr<LiveDataTestBuilder> builder = std::make_shared<LiveDataTestBuilder>();
    std::shared_ptr<LiveDataBooks> books = std::make_shared<LiveDataBooks>();
    std::shared_ptr<LiveDataTravel> travel = std::make_shared<LiveDataTravel>();
    std::shared_ptr<LiveDataBudget> budget = std::make_shared<LiveDataBudget>();
    std::shared_ptr<LiveDataReviews> reviews = std::make_shared<LiveDataReviews>();
    std::shared_ptr<EventBus> bus = std::make_shared<EventBus>();
    std::shared_ptr<HomeWidgetRefreshCoordinator> coordinator;
};

void publishWellness(HomeWidgetLiveDataTest &test, WellnessDataKind kind)
{
    test.bus->publish(
        WellnessDataChangedEvent({.changeType = u"created"_s, .entityId = u"r1"_s, .kind = kind, .effectiveAt = {}}));
}

TEST_P(HomeWidgetLiveDataTest, OneChange_GivesOneBuild_260MsLater)
{
    testing::waitFor(coordinator->activate(u"u1"_s));
    // One second is well past the 260 ms debounce, so a refresh set off by the starting lists
    // would have shown up as a second build.
    timers.advance(1s);
    ASSERT_EQ(builder->builds, 1) << "the lists told as the watches start give no build of their own";

    // The count is compared with an earlier value and not with zero, since other timers, such as
    // the one for midnight, may already be running. One more timer means the change has reached
    // the coordinator and its debounce has begun.
    const int timersBefore = timers.activeTimerCount();
    GetParam().tell(*this);
    // The bus tells its listeners on a later turn of the event loop.
    ASSERT_TRUE(testing::pumpUntil([&] { return timers.activeTimerCount() > timersBefore; }));
    // 259 ms must not be enough and the next 1 ms must be. The 10 seconds after that show that one
    // change does not lead to a further build.
    timers.advance(259ms);
    EXPECT_EQ(builder->builds, 1);
    timers.advance(1ms);
    EXPECT_EQ(builder->builds, 2);
    timers.advance(10s);
    EXPECT_EQ(builder->builds, 2);
}

// Each entry sets off a single source, so a source that is not wired up fails under its own name.
// The two bus entries differ in the kind of data alone.
INSTANTIATE_TEST_SUITE_P(
    Streams, HomeWidgetLiveDataTest,
    ::testing::Values(
        LiveDataChange{"books", [](HomeWidgetLiveDataTest &t) { t.books->booksListener({}); }},
        LiveDataChange{"readingProgress", [](HomeWidgetLiveDataTest &t) { t.books->progressListener({}); }},
        LiveDataChange{"trips", [](HomeWidgetLiveDataTest &t) { t.travel->trips->add({}); }},
        LiveDataChange{"budget", [](HomeWidgetLiveDataTest &t) { t.budget->changed(); }},
        LiveDataChange{"nightlyReviews", [](HomeWidgetLiveDataTest &t) { t.reviews->listener({}); }},
        LiveDataChange{"busWater", [](HomeWidgetLiveDataTest &t) { publishWellness(t, WellnessDataKind::hydration); }},
        LiveDataChange{"busCycle", [](HomeWidgetLiveDataTest &t) { publishWellness(t, WellnessDataKind::cycle); }}),
    [](const ::testing::TestParamInfo<LiveDataChange> &info) { return std::string(info.param.name); });

using HomeWidgetLiveDataEndTest = HomeWidgetLiveDataTest;

// Runs on the parameterized fixture without a parameter, so GetParam() must not be called here.
TEST_F(HomeWidgetLiveDataEndTest, Deactivating_EndsEveryWatch_AndLaterChangesBuildNothing)
{
    testing::waitFor(coordinator->activate(u"u1"_s));
    // Two for books, and one each for budget, reviews and trips.
    EXPECT_EQ(openWatches(), 5);
    testing::waitFor(coordinator->deactivate());
    EXPECT_EQ(openWatches(), 0);

    travel->trips->add({});
    publishWellness(*this, WellnessDataKind::weight);
    // The bus delivers on a later turn of the event loop, so the loop has to run before the clock
    // moves. Otherwise a late event would go unnoticed and the unchanged count would prove
    // nothing.
    testing::waitForEvents(20);
    timers.advance(1s);
    EXPECT_EQ(builder->builds, 1);
}

TEST_F(HomeWidgetLiveDataEndTest, AtMidnight_TheWatchesStartAgain_WithOneRefresh)
{
    testing::waitFor(coordinator->activate(u"u1"_s));
    // 10:00 to two seconds past midnight.
    timers.advance(14h + 2s);
    // One build from activating and one from midnight. Still five open watches means the old ones
    // were ended: had they been kept, there would be ten.
    EXPECT_EQ(builder->builds, 2);
    EXPECT_EQ(openWatches(), 5);
    // `changed` now holds the callback of the second round of watches, so a third build shows that
    // the new watch really is connected.
    budget->changed();
    timers.advance(260ms);
    EXPECT_EQ(builder->builds, 3);
}

} // namespace
} // namespace vevuvi
