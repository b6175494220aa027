/*
 * Covers looking up goal and milestone labels in a GoalReferenceState, and the life of the cubit
 * that fills such a state from the goal store. The lookups run on a state built by hand. The cubit
 * tests use a repository double that counts reads and exposes the registered listener and error
 * callback, so a test plays the store by calling them. Together they fix when a start or restart
 * reads again and what survives a failure.
 */
#include "features/goals/presentation/goal_reference_cubit.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/goal_test_support.h"
#include "support/goal_doubles.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Each goal carries the milestone m1, so an unknown milestone id can be told from a goal without
// milestones.
Goal goal(const QString &id, const QString &title, GoalStatus status = GoalStatus::active)
{
    GoalFields fields = testing::goalFields(id, title);
    fields.status = status;
    fields.milestones = {testing::milestone(u"m1"_s)};
    return Goal::create(std::move(fields));
}

GoalReferenceState stateWith(QList<Goal> goals)
{
    return GoalReferenceState{GoalReferenceStatus::ready, std::move(goals), std::nullopt};
}

struct LookupCase {
    const char *name;
    std::optional<QString> goalId;
    std::optional<QString> milestoneId;
    std::optional<QString> label;
};

class GoalReferenceLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(GoalReferenceLookupTest, LabelForTrimsIdsAndLeavesOutUnknownParts)
{
    // The archived g2 is in the list on purpose: a reference to it still has to find its title.
    const GoalReferenceState state =
        stateWith({goal(u"g1"_s, u"Run"_s), goal(u"g2"_s, u"Old"_s, GoalStatus::archived)});
    EXPECT_EQ(state.labelFor(GetParam().goalId, GetParam().milestoneId), GetParam().label);
}

// The goal decides whether there is a label at all; the milestone only adds to it. So g1 with m9
// gives Run, while g9 with m1 gives nothing although g1 has an m1. Blank ids count as absent after
// trimming.
INSTANTIATE_TEST_SUITE_P(Cases, GoalReferenceLookupTest,
                         ::testing::Values(LookupCase{"padded", u" g1 "_s, std::nullopt, u"Run"_s},
                                           LookupCase{"blank", u"  "_s, std::nullopt, std::nullopt},
                                           LookupCase{"none", std::nullopt, u"m1"_s, std::nullopt},
                                           LookupCase{"archived", u"g2"_s, std::nullopt, u"Old"_s},
                                           LookupCase{"milestone", u"g1"_s, u" m1 "_s, u"Run · Step m1"_s},
                                           LookupCase{"unknownMilestone", u"g1"_s, u"m9"_s, u"Run"_s},
                                           LookupCase{"unknownGoalWithMilestone", u"g9"_s, u"m1"_s, std::nullopt}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(GoalReferenceCubitTest, Start_LoadsThenFollowsTheStore_ASecondStartDoesNothing)
{
    auto store = std::make_shared<testing::FeedableGoalRepository>();
    store->goals = {goal(u"g1"_s, u"Run"_s)};
    GoalReferenceCubit cubit(store);
    QList<GoalReferenceStatus> seen;
    // Connected before start, because loading is emitted during that call and would be missed
    // afterwards.
    QObject::connect(&cubit, &StateMachineBase::changed, [&] { seen.append(cubit.state().status); });

    cubit.start();
    cubit.start();

    // The extra parentheses keep the comma in the braces from splitting the macro's arguments. Two
    // entries and one read prove that the second start added nothing.
    EXPECT_EQ(seen, (QList<GoalReferenceStatus>{GoalReferenceStatus::loading, GoalReferenceStatus::ready}));
    EXPECT_EQ(store->reads, 1);
    ASSERT_TRUE(store->listener);
    store->listener({goal(u"g1"_s, u"Run far"_s)});
    EXPECT_EQ(cubit.state().goalById(u"g1"_s)->title(), u"Run far"_s);

    // An error after a good load changes the status and the message but keeps the last goals, so
    // labels can still be shown.
    store->onError(std::make_exception_ptr(CacheException(u"read failed"_s)));
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::failure);
    EXPECT_EQ(cubit.state().errorMessage, u"read failed"_s);
    EXPECT_EQ(cubit.state().goals.size(), 1);

    cubit.close();
    EXPECT_FALSE(store->listener);
}

TEST(GoalReferenceCubitTest, AFailedFirstLoad_KeepsTheGoalsAndLetsALaterStartLoad)
{
    auto store = std::make_shared<testing::FeedableGoalRepository>();
    store->goals = {goal(u"g1"_s, u"Run"_s)};
    // Just the first read fails, which lets the second start succeed on the same store.
    store->failingReads = 1;
    GoalReferenceCubit cubit(store);

    cubit.start();
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::failure);
    EXPECT_EQ(cubit.state().errorMessage, u"store closed"_s);
    // Must be false again after the failure, or the guard against a second start would block the
    // retry below.
    EXPECT_FALSE(cubit.isStarted());

    cubit.start();
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::ready);
    EXPECT_EQ(cubit.state().goals.size(), 1);
    EXPECT_FALSE(cubit.state().errorMessage);
}

TEST(GoalReferenceCubitTest, AFailedReadEndsTheWatch_ARestartFollowsTheStoreAgain_ARunningWatchIsKept)
{
    auto store = std::make_shared<testing::FeedableGoalRepository>();
    store->goals = {goal(u"g1"_s, u"Run"_s)};
    GoalReferenceCubit cubit(store);
    cubit.start();
    cubit.restartIfStopped();
    EXPECT_EQ(store->reads, 1) << "a running watch is kept";

    store->onError(std::make_exception_ptr(CacheException(u"read failed"_s)));
    EXPECT_TRUE(cubit.isWatchLost());
    // Changed while nothing follows the store, so g2 can reach the state only through a new read.
    store->goals = {goal(u"g1"_s, u"Run"_s), goal(u"g2"_s, u"Swim"_s)};
    cubit.restartIfStopped();
    EXPECT_EQ(store->reads, 2);
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::ready);
    EXPECT_EQ(cubit.state().labelFor(u"g2"_s, std::nullopt), u"Swim"_s);
    ASSERT_TRUE(store->listener) << "the store is followed again";
    // The fed list replaces the whole state, and the label changes without another read.
    store->listener({goal(u"g2"_s, u"Swim far"_s)});
    EXPECT_EQ(cubit.state().labelFor(u"g2"_s, std::nullopt), u"Swim far"_s);

    cubit.close();
    // Closing is final: the count stays at 2, unlike after a lost watch.
    cubit.restartIfStopped();
    EXPECT_EQ(store->reads, 2) << "a closed cubit stays closed";
}

} // namespace
} // namespace vevuvi
