/*
 * Drives the partner cubit against fakes that all work on one PartnerServer, which holds the data
 * to return, logs the calls made, and can fail or hold back a call by name. A test fills the
 * server, runs a cubit operation to its end with wait, then compares the call log and the cubit's
 * state. Time comes from a fake timer source, so the delay before a live refresh is checked to the
 * millisecond. Loading comes first in each test, because toggles, changes and refreshes work on a
 * loaded state.
 */
#include "features/habit_tracker/presentation/partner/habit_partner_cubit.h"

#include "features/tasks/presentation/partner/partner_service_fakes.h"

#include "support/fake_clock.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace vevuvi {
namespace {

using testing::FakeInvalidations;
using testing::FakePartners;
using testing::FakeSharedLife;
using testing::FakeSharing;
using testing::PartnerServer;
using testing::wait;

// The calls of one full load, in order. Tests compare the whole log with this list, so an extra,
// missing or reordered call fails them.
const QStringList loadCalls{u"space"_s, u"habits"_s, u"overview"_s, u"items habits 1"_s, u"feed habits 1"_s};

// Several passes, because handling one event can post another that a single pass might leave
// behind.
void runLoop()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

PartnerShareItem item(const QString &id, bool shared)
{
    return PartnerShareItem{.featureId = u"habits"_s, .recordId = id, .effectiveShared = shared};
}

// The fakes keep a plain pointer to server, so it is declared first and is destroyed after the
// cubit and the fakes that use it.
class HabitPartnerCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tasks policy stands first and has another mode, so a cubit that took the first
        // policy instead of looking for the habits one would be caught.
        server.overview.policies = {
            PartnerSharePolicy{.feature = {.id = u"tasks"_s}, .mode = PartnerShareMode::all},
            PartnerSharePolicy{.feature = {.id = u"habits"_s}, .mode = PartnerShareMode::selected}};
        server.sharedHabits = {PartnerSharedHabit{.id = u"s1"_s, .title = u"پیاده‌روی"_s}};
        server.items = {item(u"own1"_s, false), item(u"own2"_s, true)};
        server.feed = {item(u"theirs"_s, true)};
        clock->setNow(DateTime::local(2025, 6, 15, 10));
        make();
    }
    // Closes the cubit and drains the loop while server and states still exist, since late work
    // could reach both.
    void TearDown() override
    {
        cubit->close();
        runLoop();
    }
    void make()
    {
        cubit = std::make_shared<HabitPartnerCubit>(
            std::make_shared<FakePartners>(&server), std::make_shared<FakeSharedLife>(&server),
            std::make_shared<FakeSharing>(&server), invalidations, timers, clock);
        // Keeps a copy of the state at each change, which lets a test prove that nothing was
        // emitted.
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { states << cubit->state(); });
    }
    // Clears the log and the recorded states after loading, so a test sees only what its own
    // action causes.
    void loadReady()
    {
        wait(cubit->load());
        ASSERT_EQ(cubit->state().status, HabitPartnerStatus::ready);
        server.calls.clear();
        states.clear();
    }

    PartnerServer server;
    std::shared_ptr<FakeInvalidations> invalidations = std::make_shared<FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<testing::FakeClockService> clock = std::make_shared<testing::FakeClockService>();
    std::shared_ptr<HabitPartnerCubit> cubit;
    QList<HabitPartnerState> states;
};

TEST_F(HabitPartnerCubitTest, Load_ReadyWithTheHabitsPolicyAndShareLookups)
{
    wait(cubit->load());
    const HabitPartnerState &s = cubit->state();
    EXPECT_EQ(server.calls, loadCalls);
    EXPECT_EQ(s.status, HabitPartnerStatus::ready);
    ASSERT_TRUE(s.habitPolicy);
    EXPECT_EQ(s.habitPolicy->mode, PartnerShareMode::selected);
    EXPECT_EQ(s.sharedHabits.size(), 1);
    EXPECT_EQ(s.receivedHabits.size(), 1);
    EXPECT_FALSE(s.isPersonalHabitShared(u"own1"_s));
    EXPECT_TRUE(s.isPersonalHabitShared(u"own2"_s));
    // An id that is not among the items reads as not shared.
    EXPECT_FALSE(s.isPersonalHabitShared(u"none"_s));

    // A second load while one runs returns at once.
    server.calls.clear();
    // Holds the first load at its first call. The second load must then finish while the gate is
    // still shut, and the log must show the calls of one load, not two.
    server.gates.insert(u"space"_s, SharedFuture<void>());
    SharedFuture<void> gate = server.gates.value(u"space"_s);
    QCoro::Task<void> first = cubit->load();
    wait(cubit->load());
    gate.complete();
    wait(std::move(first));
    EXPECT_EQ(server.calls, loadCalls);

    // No space: everything emptied.
    server.space.reset();
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, HabitPartnerStatus::disconnected);
    EXPECT_TRUE(cubit->state().sharedHabits.isEmpty());
    EXPECT_TRUE(cubit->state().ownHabitItems.isEmpty());
    EXPECT_FALSE(cubit->state().habitPolicy);
}

// An empty policy means the server has none for habits; an empty sent means no decision may go
// out, and then notice is not looked at.
struct ToggleCase {
    std::optional<PartnerShareMode> policy;
    QString habitId;
    std::optional<PartnerShareDecision> sent;
    const char16_t *notice;
};

class HabitPartnerToggleTest : public HabitPartnerCubitTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(HabitPartnerToggleTest, SendsTheDecision)
{
    const ToggleCase c = GetParam();
    // SetUp has already put in a selected policy, which would hide the case without one.
    server.overview.policies.clear();
    if (c.policy)
        server.overview.policies = {PartnerSharePolicy{.feature = {.id = u"habits"_s}, .mode = *c.policy}};
    loadReady();
    const std::optional<QString> error = wait(cubit->togglePersonalHabitVisibility(c.habitId));
    EXPECT_FALSE(error);
    // An unknown habit is ignored quietly: no error, no decision and no state change.
    if (!c.sent) {
        EXPECT_TRUE(server.decisions.isEmpty());
        EXPECT_TRUE(states.isEmpty());
        return;
    }
    EXPECT_EQ(server.decisions, QList<PartnerShareDecision>{*c.sent});
    EXPECT_PERSIAN_EQ(cubit->state().noticeMessage.value_or(QString()), QString::fromUtf16(c.notice));
}

// own1 starts hidden and own2 shared. Showing own1 needs an explicit shared decision when there is
// no policy, but under all it is enough to inherit. Hiding own2 under all takes an explicit
// private_.
INSTANTIATE_TEST_SUITE_P(Policies, HabitPartnerToggleTest,
                         ::testing::Values(ToggleCase{std::nullopt, u"own1"_s, PartnerShareDecision::shared,
                                                      u"این عادت برای همراهت قابل مشاهده شد."},
                                           ToggleCase{PartnerShareMode::all, u"own1"_s, PartnerShareDecision::inherit,
                                                      u"این عادت برای همراهت قابل مشاهده شد."},
                                           ToggleCase{PartnerShareMode::all, u"own2"_s, PartnerShareDecision::private_,
                                                      u"این عادت فقط برای خودت ماند."},
                                           ToggleCase{std::nullopt, u"missing"_s, std::nullopt, u""}));

TEST_F(HabitPartnerCubitTest, Changes_NoticesReloadFailureAndErrors)
{
    loadReady();
    // A copy, so the habit stays usable after the delete, whatever happens to the server's list.
    const PartnerSharedHabit habit = server.sharedHabits.front();
    EXPECT_FALSE(wait(cubit->deleteSharedHabit(habit)));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"عادت مشترک حذف شد."_s);
    EXPECT_TRUE(server.calls.contains(u"delete habit s1"_s));

    // One's own check-in of today, at the clock's time.
    EXPECT_FALSE(wait(cubit->toggleSharedHabitToday(habit)));
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"ثبت امروز عادت مشترک به‌روز شد."_s);

    // The server call succeeds, the reload fails: ready, the notice and the error both set.
    server.failures.insert(u"space"_s, testing::partnerNetworkError());
    EXPECT_FALSE(wait(cubit->createSharedHabit(u"آب"_s, {}, PartnerSharedHabitMode::together, {1, 2})));
    EXPECT_EQ(cubit->state().status, HabitPartnerStatus::ready);
    EXPECT_PERSIAN_EQ(*cubit->state().noticeMessage, u"عادت مشترک اضافه شد."_s);
    EXPECT_TRUE(cubit->state().errorMessage);

    // A failed change returns its text; anything not ours reads the habit fallback.
    server.failures.insert(u"update habit s1"_s, std::make_exception_ptr(std::runtime_error("boom")));
    const std::optional<QString> error =
        wait(cubit->updateSharedHabit(habit, u"x"_s, {}, PartnerSharedHabitMode::anyone, {1}));
    ASSERT_TRUE(error);
    EXPECT_PERSIAN_EQ(*error, u"عادت‌های همراه تازه نشد. دوباره تلاش کن."_s);
    EXPECT_EQ(cubit->state().status, HabitPartnerStatus::ready);
    cubit->clearMessages();
    EXPECT_FALSE(cubit->state().errorMessage);
    EXPECT_FALSE(cubit->state().noticeMessage);
}

TEST_F(HabitPartnerCubitTest, LiveRefresh_OnHabitTopicsOnly)
{
    loadReady();
    cubit->startAutoRefresh();
    invalidations->stream.add(PartnerInvalidation{{u"shared_tasks"_s}});
    // Longer than the 350 ms a habit topic needs, so the empty log shows that the topic was
    // ignored and not merely delayed.
    timers->advance(400ms);
    runLoop();
    EXPECT_TRUE(server.calls.isEmpty());
    invalidations->stream.add(PartnerInvalidation{{u"sharing_habits"_s}});
    // One millisecond short of the delay: 349 does nothing, and the next one, making 350, starts a
    // full load.
    timers->advance(349ms);
    EXPECT_TRUE(server.calls.isEmpty());
    timers->advance(1ms);
    runLoop();
    EXPECT_EQ(server.calls, loadCalls);
    // Closing must also stop the refresh timers. TearDown closes again, so a second close has to
    // be harmless.
    cubit->close();
    EXPECT_EQ(timers->activeTimerCount(), 0);
}

} // namespace
} // namespace vevuvi
