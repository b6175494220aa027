#include "features/goals/presentation/goal_reference_cubit.h"

#include "core/errors/app_exception.h"
#include "features/goals/domain/repositories/goal_repository.h"
#include "features/goals/goal_test_support.h"
#include "support/persian_text.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vevuvi {
namespace {

// Goals in memory whose watch can be fed by the test; the next listing may be made to fail.
class FeedableGoals final : public GoalRepository {
public:
    QList<Goal> goals;
    int failingReads = 0;
    int reads = 0;
    GoalsListener listener;
    ErrorListener onError;

    std::optional<Goal> getById(const QString &) override { return std::nullopt; }
    QList<Goal> getGoals(bool) override
    {
        ++reads;
        if (failingReads > 0) {
            --failingReads;
            throw CacheException(u"store closed"_s);
        }
        return goals;
    }
    WatchHandle watchGoals(bool, GoalsListener onData, ErrorListener error) override
    {
        listener = std::move(onData);
        onError = std::move(error);
        return WatchHandle([this] { listener = {}; });
    }
    Goal create(const Goal &goal) override { return goal; }
    Goal update(const Goal &goal) override { return goal; }
    void deleteGoal(const QString &) override {}
};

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
    const GoalReferenceState state =
        stateWith({goal(u"g1"_s, u"Run"_s), goal(u"g2"_s, u"Old"_s, GoalStatus::archived)});
    EXPECT_EQ(state.labelFor(GetParam().goalId, GetParam().milestoneId), GetParam().label);
}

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
    auto store = std::make_shared<FeedableGoals>();
    store->goals = {goal(u"g1"_s, u"Run"_s)};
    GoalReferenceCubit cubit(store);
    QList<GoalReferenceStatus> seen;
    QObject::connect(&cubit, &StateMachineBase::changed, [&] { seen.append(cubit.state().status); });

    cubit.start();
    cubit.start();

    EXPECT_EQ(seen, (QList<GoalReferenceStatus>{GoalReferenceStatus::loading, GoalReferenceStatus::ready}));
    EXPECT_EQ(store->reads, 1);
    ASSERT_TRUE(store->listener);
    store->listener({goal(u"g1"_s, u"Run far"_s)});
    EXPECT_EQ(cubit.state().goalById(u"g1"_s)->title(), u"Run far"_s);

    store->onError(std::make_exception_ptr(CacheException(u"read failed"_s)));
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::failure);
    EXPECT_EQ(cubit.state().errorMessage, u"read failed"_s);
    EXPECT_EQ(cubit.state().goals.size(), 1);

    cubit.close();
    EXPECT_FALSE(store->listener);
}

TEST(GoalReferenceCubitTest, AFailedFirstLoad_KeepsTheGoalsAndLetsALaterStartLoad)
{
    auto store = std::make_shared<FeedableGoals>();
    store->goals = {goal(u"g1"_s, u"Run"_s)};
    store->failingReads = 1;
    GoalReferenceCubit cubit(store);

    cubit.start();
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::failure);
    EXPECT_EQ(cubit.state().errorMessage, u"store closed"_s);
    EXPECT_FALSE(cubit.isStarted());

    cubit.start();
    EXPECT_EQ(cubit.state().status, GoalReferenceStatus::ready);
    EXPECT_EQ(cubit.state().goals.size(), 1);
    EXPECT_FALSE(cubit.state().errorMessage);
}

} // namespace
} // namespace vevuvi
