/*
 * Runs the goal partner cubit against fakes that share one PartnerServer, so a test shapes the
 * remote side by writing to server and reads back the calls and decisions recorded there. The
 * fixture builds the cubit and counts its changed signals, and loadReady brings it to ready and
 * resets the call log and the counter, so later checks see just what the test itself caused. Work
 * is either awaited with wait or left in flight and moved along by runLoop.
 */
#include "features/goals/presentation/goal_partner_cubit.h"

#include "core/errors/network_exception.h"
#include "features/tasks/presentation/partner/partner_service_fakes.h"
#include "support/fake_timer_source.h"
#include "support/persian_text.h"
#include "support/wait_for.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

using testing::FakeInvalidations;
using testing::FakePartners;
using testing::FakeSharedLife;
using testing::FakeSharing;
using testing::PartnerServer;
using testing::wait;

// Several rounds, because work finished in one pass can queue more for the next; nothing here
// blocks or waits for a condition.
void runLoop()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

PartnerShareItem item(const QString &id, bool shared)
{
    return PartnerShareItem{.featureId = u"goals"_s, .recordId = id, .effectiveShared = shared};
}

class GoalPartnerCubitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.sharedGoals = {PartnerSharedGoal{.id = u"s1"_s, .title = u"سفر"_s}};
        // One item each way, so a toggle can be tried in both directions; another id stands for a
        // goal the server has no item for.
        server.items = {item(u"hidden"_s, false), item(u"shown"_s, true)};
        cubit = std::make_shared<GoalPartnerCubit>(std::make_shared<FakePartners>(&server),
                                                   std::make_shared<FakeSharedLife>(&server),
                                                   std::make_shared<FakeSharing>(&server), invalidations, timers);
        QObject::connect(cubit.get(), &StateMachineBase::changed, [this] { ++emits; });
    }
    void TearDown() override
    {
        // Closed and drained while server is still alive, since the fakes hold a plain pointer to
        // it.
        cubit->close();
        runLoop();
    }
    // An ASSERT in a helper leaves the helper alone, not the calling test, so after a failed load
    // the resets below are skipped and the test body still goes on.
    void loadReady()
    {
        wait(cubit->load());
        ASSERT_EQ(cubit->state().status, GoalPartnerStatus::ready);
        server.calls.clear();
        emits = 0;
    }

    PartnerServer server;
    std::shared_ptr<FakeInvalidations> invalidations = std::make_shared<FakeInvalidations>();
    std::shared_ptr<testing::FakeTimerSource> timers = std::make_shared<testing::FakeTimerSource>();
    std::shared_ptr<GoalPartnerCubit> cubit;
    int emits = 0;
};

TEST_F(GoalPartnerCubitTest, Load_ReadsGoalsOwnItemsAndThePolicy_WithoutSpaceDisconnected)
{
    server.overview.policies = {PartnerSharePolicy{.feature = {.id = u"goals"_s}, .mode = PartnerShareMode::all}};
    wait(cubit->load());
    const GoalPartnerState &s = cubit->state();
    EXPECT_EQ(s.status, GoalPartnerStatus::ready);
    EXPECT_EQ(s.sharedGoals.size(), 1);
    EXPECT_TRUE(s.isPersonalGoalShared(u"shown"_s));
    EXPECT_FALSE(s.isPersonalGoalShared(u"unknown"_s));
    ASSERT_TRUE(s.goalPolicy);
    EXPECT_TRUE(server.calls.contains(u"items goals 1"_s)) << server.calls.join(u',').toStdString();

    // The same cubit goes from ready to disconnected, which shows that the goals and the policy of
    // the earlier load are dropped and not left standing.
    server.space = std::nullopt;
    wait(cubit->load());
    EXPECT_EQ(cubit->state().status, GoalPartnerStatus::disconnected);
    EXPECT_TRUE(cubit->state().sharedGoals.isEmpty());
    EXPECT_FALSE(cubit->state().goalPolicy);
    EXPECT_FALSE(cubit->state().isPaused());
}

TEST_F(GoalPartnerCubitTest, Visibility_InheritUnderAnAllPolicy_SharedOtherwise_PrivateWhenHiding)
{
    // The decision depends on the goal's present visibility and the policy. Hidden under an all
    // policy sends inherit, as the policy already shares it; under selected or no policy it needs
    // an explicit shared. A shown goal sends private_ even though the policy is all.
    const struct {
        std::optional<PartnerShareMode> mode;
        QString goal;
        PartnerShareDecision sent;
        QString notice;
    } cases[] = {
        {PartnerShareMode::all, u"hidden"_s, PartnerShareDecision::inherit, u"این هدف برای همراهت قابل مشاهده شد."_s},
        {PartnerShareMode::selected, u"hidden"_s, PartnerShareDecision::shared,
         u"این هدف برای همراهت قابل مشاهده شد."_s},
        {std::nullopt, u"hidden"_s, PartnerShareDecision::shared, u"این هدف برای همراهت قابل مشاهده شد."_s},
        {PartnerShareMode::all, u"shown"_s, PartnerShareDecision::private_, u"این هدف فقط برای خودت ماند."_s},
    };
    for (const auto &c : cases) {
        // The rows share one server, so the policy of the row before must go: the nullopt row
        // relies on an empty list.
        server.overview.policies.clear();
        if (c.mode)
            server.overview.policies = {PartnerSharePolicy{.feature = {.id = u"goals"_s}, .mode = *c.mode}};
        server.decisions.clear();
        loadReady();
        // The result is false for the unknown id further down as well, so it is the recorded
        // decision that tells a sent toggle from an ignored one.
        EXPECT_FALSE(wait(cubit->togglePersonalGoalVisibility(c.goal)));
        ASSERT_EQ(server.decisions.size(), 1);
        EXPECT_EQ(server.decisions.first(), c.sent);
        EXPECT_PERSIAN_EQ(cubit->state().noticeMessage.value_or(QString()), c.notice);
    }
    server.decisions.clear();
    EXPECT_FALSE(wait(cubit->togglePersonalGoalVisibility(u"unknown"_s)));
    EXPECT_TRUE(server.decisions.isEmpty());
}

TEST_F(GoalPartnerCubitTest, ASilentFailureWhileReadyEmitsNothing_ACreateDuringASilentLoadEndsListed)
{
    loadReady();
    server.failures[u"space"_s] =
        std::make_exception_ptr(NetworkException(u"down"_s, u"server_error"_s, NetworkFailureKind::server, 503, true));
    // A silent load that fails keeps the ready state as it was, so listeners hear nothing.
    wait(cubit->load(true));
    EXPECT_EQ(emits, 0);

    SharedFuture<> slow;
    // The gate holds the goals read open until slow is completed below, which lets the create
    // start in the middle of the load.
    server.gates[u"goals"_s] = slow;
    auto silent = cubit->load(true);
    runLoop();
    auto creating = cubit->createSharedGoal(u"خانه"_s, {}, std::nullopt);
    runLoop();
    slow.complete();
    EXPECT_FALSE(wait(std::move(creating)));
    wait(std::move(silent));
    // s1 and the new goal. A load that finished by putting its own older list in place would leave
    // one.
    ASSERT_EQ(cubit->state().sharedGoals.size(), 2);
    EXPECT_EQ(cubit->state().sharedGoals.last().id, u"new goal"_s);
    EXPECT_PERSIAN_EQ(cubit->state().noticeMessage.value_or(QString()), u"هدف مشترک اضافه شد."_s);
}

} // namespace
} // namespace vevuvi
