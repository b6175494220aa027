/*
 * Drives the live refresh of partner data with hand-sent signals and simulated time, then checks
 * how the partner types answer without a space and how habits and share items derive their days
 * and titles. In the refresh tests a signal reaches the refresher inside the `signal` call and
 * timers fire inside `advance`, so the counter can be read straight after either. `hold` blocks a
 * refresh midway, which lets a test pile up signals behind it. The later tests share no fixture
 * and wait for each answer in place.
 */
#include "features/partner/domain/partner_invalidation_source.h"
#include "features/partner/domain/partner_live_refresh.h"
#include "features/partner/domain/partner_repository.h"
#include "features/partner/shared/domain/partner_shared_life_repository.h"
#include "features/partner/sharing/domain/partner_sharing_repository.h"

#include "core/errors/core_error.h"
#include "core/shared/shared_future.h"
#include "support/fake_timer_source.h"
#include "support/wait_for.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::wait;

class ScriptedInvalidationSource final : public PartnerInvalidationSource {
public:
    // Sync delivery runs the listener within `add`, so no event loop turn is needed between a
    // signal and the timer it starts.
    Broadcast<PartnerInvalidation> changes{BroadcastDelivery::sync};
    Subscription listen(OnChange onChange, OnError) override { return changes.listen(std::move(onChange)); }
    void signal(std::initializer_list<QString> topics) { changes.add(PartnerInvalidation{QSet<QString>(topics)}); }
};

class PartnerLiveRefreshTest : public ::testing::Test {
protected:
    std::shared_ptr<ScriptedInvalidationSource> source = std::make_shared<ScriptedInvalidationSource>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    int refreshes = 0;
    // While set, a refresh waits for it.
    std::optional<SharedFuture<void>> hold;
    // Declared last, so the source, timers, counter and `hold` that it uses are built before it
    // and destroyed after it.
    PartnerLiveRefresh live{source,
                            {u"tasks"_s},
                            [this]() -> QCoro::Task<void> {
                                ++refreshes;
                                // The future is copied out first, as a test may reset `hold` while
                                // this refresh is still waiting on it.
                                if (const std::optional<SharedFuture<void>> gate = hold)
                                    co_await *gate;
                            },
                            timers};
};

TEST_F(PartnerLiveRefreshTest, SignalsOnItsTopicsAreDebounced)
{
    live.start();
    source->signal({u"tasks"_s});
    // The quiet time is 350 ms: nothing at 349, the refresh at 350.
    timers->advance(349ms);
    EXPECT_EQ(refreshes, 0);
    timers->advance(1ms);
    EXPECT_EQ(refreshes, 1);

    source->signal({u"tasks"_s});
    timers->advance(300ms);
    // This signal restarts the wait. Counted from the first signal, the refresh would fall due at
    // 350 ms, inside the next step; it comes 300 + 50 ms after the second instead. One matching
    // topic in the set is enough.
    source->signal({u"habits"_s, u"tasks"_s});
    timers->advance(300ms);
    EXPECT_EQ(refreshes, 1);
    timers->advance(50ms);
    EXPECT_EQ(refreshes, 2);

    source->signal({u"habits"_s});
    timers->advance(1s);
    EXPECT_EQ(refreshes, 2);
    // `connection` and `sharing_all` refresh too, although the constructor was given just `tasks`,
    // so the count goes from 2 to 4.
    source->signal({u"connection"_s});
    timers->advance(350ms);
    source->signal({u"sharing_all"_s});
    timers->advance(350ms);
    EXPECT_EQ(refreshes, 4);
}

TEST_F(PartnerLiveRefreshTest, FallbackPeriodRefreshesAnyway)
{
    live.start();
    // No signal is sent here: the 300 s period, counted from `start`, refreshes by itself and
    // repeats.
    timers->advance(299s);
    EXPECT_EQ(refreshes, 0);
    timers->advance(1s);
    EXPECT_EQ(refreshes, 1);
    timers->advance(300s);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(PartnerLiveRefreshTest, OneRefreshAtATimeWithOneQueued)
{
    SharedFuture<void> gate;
    hold = gate;
    live.start();
    source->signal({u"tasks"_s});
    timers->advance(350ms);
    EXPECT_EQ(refreshes, 1);
    // The blocked refresh keeps its own copy of the gate, so it stays blocked; clearing `hold`
    // lets the queued one run straight through.
    hold.reset();
    for (int i = 0; i < 3; ++i) {
        source->signal({u"tasks"_s});
        timers->advance(350ms);
    }
    EXPECT_EQ(refreshes, 1);
    // Three signals came due during the wait but collapse into one queued refresh, which starts as
    // soon as the first ends. The count becomes 2, not 4.
    gate.complete();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(PartnerLiveRefreshTest, StopCancelsTimersSubscriptionAndTheQueuedRefresh)
{
    SharedFuture<void> gate;
    hold = gate;
    live.start();
    EXPECT_TRUE(live.isRunning());
    source->signal({u"tasks"_s});
    timers->advance(350ms);
    source->signal({u"tasks"_s});
    timers->advance(350ms);
    // Now one refresh is blocked on the gate, one is queued behind it, and this signal has its
    // debounce running, so `stop` meets all three stages at once.
    source->signal({u"tasks"_s});
    live.stop();
    EXPECT_FALSE(live.isRunning());
    EXPECT_EQ(timers->activeTimerCount(), 0);
    EXPECT_FALSE(source->changes.hasListener());
    // The running refresh may finish, but the queued one is dropped. The 600 s would cover two
    // fallback periods.
    gate.complete();
    timers->advance(600s);
    EXPECT_EQ(refreshes, 1);

    // Started again, it listens afresh.
    hold.reset();
    live.start();
    // A second `start` while running adds nothing: one signal still gives one refresh.
    live.start();
    source->signal({u"tasks"_s});
    timers->advance(350ms);
    EXPECT_EQ(refreshes, 2);
}

TEST(PartnerWithoutSpace, NoSpaceNoItemsAndNoChanges)
{
    EXPECT_FALSE(wait(NoPartnerRepository().getCurrentSpace()).has_value());

    NoPartnerSharingRepository sharing;
    const PartnerSharingOverview overview = wait(sharing.getOverview());
    EXPECT_FALSE(overview.sharingPaused);
    EXPECT_TRUE(overview.policies.isEmpty());
    EXPECT_TRUE(wait(sharing.getItems(u"tasks"_s, true)).isEmpty());
    EXPECT_TRUE(wait(sharing.getFeed(u"tasks"_s, true)).isEmpty());
    EXPECT_THROW(wait(sharing.setItemDecision({}, PartnerShareDecision::shared)), StateError);

    NoPartnerSharedLifeRepository shared;
    EXPECT_TRUE(wait(shared.getTasks()).isEmpty());
    // Deletes finish without an error here, while creating, completing and toggling throw
    // StateError.
    EXPECT_NO_THROW(wait(shared.deleteTask({})));
    EXPECT_THROW(wait(shared.createTask(PartnerSharedTaskAssignment::me, u""_s, std::nullopt, u"t"_s)), StateError);
    EXPECT_THROW(wait(shared.completeTask({})), StateError);
    const DateTime day = DateTime::local(2024, 3, 20);
    EXPECT_TRUE(wait(shared.getHabits()).isEmpty());
    EXPECT_TRUE(wait(shared.getEvents(day, day.add(std::chrono::hours(24)))).isEmpty());
    EXPECT_NO_THROW(wait(shared.deleteHabit({})));
    EXPECT_NO_THROW(wait(shared.deleteEvent({})));
    EXPECT_THROW(wait(shared.createHabit(u"t"_s, u""_s, PartnerSharedHabitMode::anyone, {1})), StateError);
    EXPECT_THROW(wait(shared.toggleHabitDay({}, day)), StateError);
    EXPECT_THROW(wait(shared.createEvent(u"t"_s, u""_s, day, day, false, std::nullopt)), StateError);

    SilentPartnerInvalidationSource silent;
    bool heard = false;
    const Subscription subscription = silent.listen([&](const PartnerInvalidation &) { heard = true; });
    EXPECT_FALSE(heard);
}

TEST(PartnerSharedHabit, DueOnItsWeekdays_ADayWithoutCheckInsIsNeitherPartners)
{
    // Monday's number is in this set and Tuesday's is not, which the two checks below rely on.
    PartnerSharedHabit habit{.daysOfWeek = {1, 3}};
    // 2024-03-18 is a Monday.
    EXPECT_TRUE(habit.isScheduledFor(DateTime::local(2024, 3, 18, 23)));
    EXPECT_FALSE(habit.isScheduledFor(DateTime::local(2024, 3, 19)));
    habit.completionDays.insert(u"2024-03-18"_s, {.me = false, .partner = true});
    // The entry is stored under the day's text and found from 09:00, so the time of day plays no
    // part in the lookup.
    EXPECT_TRUE(habit.completionFor(DateTime::local(2024, 3, 18, 9)).partner);
    EXPECT_EQ(habit.completionFor(DateTime::local(2024, 3, 20)), PartnerSharedHabitDayCompletion{});
    // The key is the local day, zero-padded. One minute before midnight must not roll over to 3
    // March, as a conversion to UTC would do in zones behind it.
    EXPECT_EQ(PartnerSharedHabit::dayKey(DateTime::local(2024, 3, 2, 23, 59)), u"2024-03-02"_s);
}

TEST(PartnerShareItem, TitleFromProjectionElseFeatureLabel)
{
    PartnerShareItem item{.featureId = u"tasks"_s, .featureLabel = u"کارها"_s};
    EXPECT_EQ(item.title(), u"کارها"_s);
    item.projection = ValueMap{{u"title"_s, u"  Walk  "_s}};
    EXPECT_EQ(item.title(), u"Walk"_s);
    // A title of spaces trims to nothing and counts as missing, so the label is used.
    item.projection = ValueMap{{u"title"_s, u"   "_s}};
    EXPECT_EQ(item.title(), u"کارها"_s);
    // The underscore avoids the C++ keyword and must not show in the name.
    EXPECT_EQ(enumName(PartnerShareDecision::private_), u"private"_s);
}

} // namespace
} // namespace vevuvi
